// The attributes library's entry points: an element's sets enumerated,
// opened and made, and attributes formatted into the caller's buffer.
#include "host/attributes/attributes.h"

#include <cstring>
#include <limits>

#include "host/attributes/attribute_values.h"
#include "host/comkit/object_enumerator.h"
#include "host/elements/element_base.h"

namespace {

using host::AttributeSets;

// Every container formats alike so far: the shortest text of each value.
constexpr int kShortestText = 0;

// Sets *element on the way, so MakeOnElement can use it after success. A name taken by a
// collection blocks a set and the other way round.
HRESULT CheckCreation(const ZAttributeSetCreation* creation, host::ElementBase** element) {
  if (creation == nullptr) return E_POINTER;
  *element = host::ElementOf(creation->element);
  if (*element == nullptr || creation->name == nullptr || *creation->name == '\0') return E_INVALIDARG;
  // This lookup gives the element an empty holder if it had none, even when the call goes no
  // further.
  return host::AttributeSetsOf(**element).Uses(creation->name) ? E_INVALIDARG : S_OK;
}

// A new set or collection of the creation's name, kept by its element and
// handed out through out.
template <class Made, class Out, class Entry>
HRESULT MakeOnElement(const ZAttributeSetCreation* creation, Out** out, Entry entry) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  host::ElementBase* element = nullptr;
  // *out is already null here, so a refused creation leaves the caller with no object.
  if (const HRESULT checked = CheckCreation(creation, &element); FAILED(checked)) return checked;
  host::ComPtr<Made> made = Made::Create(creation->name);
  // This reference is the caller's; the one in made goes to the element. *out must be set before
  // the Add below, because made is empty once it is moved.
  made->AddRef();
  // Out tells which kind of pointer the caller gets: CreateAttributeSetB asks for a plain
  // IUnknown, CreateAttributeSetA for the set's interface.
  if constexpr (std::is_same_v<Out, IUnknown>) {
    *out = made->Unknown();
  } else {
    *out = made.Get();
  }
  host::AttributeSetsOf(*element).Add(entry(std::move(made)));
  return S_OK;
}

}  // namespace

HRESULT EnumAttributeSets(IUnknown* element, IEnumUnknown** sets) {
  if (sets == nullptr) return E_POINTER;
  *sets = nullptr;
  // Looked up as const and read through attributeSetsIfAny, so enumerating does not create a
  // holder. An element without sets gives an empty enumerator, not an error.
  const host::ElementBase* found = host::ElementOf(element);
  if (found == nullptr) return E_INVALIDARG;
  // The enumerator gets its own list of the objects, so sets made afterwards do not turn up in it.
  std::vector<host::ComPtr<IUnknown>> objects;
  if (const AttributeSets* kept = found->attributeSetsIfAny()) {
    for (const AttributeSets::Entry& each : kept->entries()) objects.push_back(host::ComPtr<IUnknown>::Share(each.object()));
  }
  *sets = host::ObjectEnumerator::Create(std::move(objects)).Detach();
  return S_OK;
}

HRESULT OpenAttributeSets(IUnknown* element, IZAttributeSet** set) {
  if (set == nullptr) return E_POINTER;
  *set = nullptr;
  host::ElementBase* found = host::ElementOf(element);
  if (found == nullptr) return E_INVALIDARG;
  AttributeSets& kept = host::AttributeSetsOf(*found);
  // Find passes over collections, so a null answer can still mean the name is taken; the Uses test
  // below tells the two cases apart.
  host::AttributeSet* standard = kept.Find(kStandardAttributeSetName);
  if (standard == nullptr) {
    if (kept.Uses(kStandardAttributeSetName)) return E_INVALIDARG;  // a collection has the name
    host::ComPtr<host::AttributeSet> made = host::AttributeSet::Create(kStandardAttributeSetName);
    // The plain pointer is taken before made is moved away. The object lives on because the entry
    // in kept then holds it.
    standard = made.Get();
    kept.Add({std::move(made), {}});
  }
  // Adds the caller's reference to the one the element keeps, for a found set and a new one alike.
  standard->AddRef();
  *set = standard;
  return S_OK;
}

HRESULT CreateAttributeSetA(LONG, const ZAttributeSetCreation* creation, IZAttributeSet** set) {
  // The lambda puts the new object in the entry's first place, the set, and leaves the collection
  // empty.
  return MakeOnElement<host::AttributeSet>(creation, set, [](auto made) -> AttributeSets::Entry {
    return {std::move(made), {}};
  });
}

HRESULT CreateAttributeSetB(LONG, const ZAttributeSetCreation* creation, IUnknown** collection) {
  // Here the object goes in the second place, which marks the entry as a collection.
  return MakeOnElement<host::AttributeCollection>(creation, collection, [](auto made) -> AttributeSets::Entry {
    return {{}, std::move(made)};
  });
}

// The container is not consulted: the answer is the same with or without one.
HRESULT GetAttributeFormatContext(IUnknown*, ZAttributeFormatContext* context) {
  if (context == nullptr) return E_POINTER;
  context->significantDigits = kShortestText;
  return S_OK;
}

HRESULT FormatAttribute(const ZAttribute* attribute, const ZAttributeFormatContext* context, void* buffer, ULONG size,
                        ULONG* needed, const char** name, const char** value) {
  if (attribute == nullptr || context == nullptr || needed == nullptr || name == nullptr || value == nullptr) {
    return E_POINTER;
  }
  *name = nullptr;
  *value = nullptr;
  // Checked before formatting, because AttributeValueText treats an unknown type as text and the
  // name is measured below.
  if (attribute->name == nullptr || !host::IsAttributeType(attribute->type)) return E_INVALIDARG;
  const std::string text = host::AttributeValueText(*attribute, context->significantDigits);
  const std::size_t nameSize = std::strlen(attribute->name) + 1;
  // Both texts are counted with their closing nulls: "ab" and "12" need 3 + 3 = 6 bytes, with the
  // value starting at offset 3.
  const std::size_t wanted = nameSize + text.size() + 1;
  if (wanted > std::numeric_limits<ULONG>::max()) return E_OUTOFMEMORY;
  *needed = static_cast<ULONG>(wanted);
  // *name and *value are still null on this path, while *needed already holds the size to retry
  // with.
  if (buffer == nullptr || size < wanted) return TYPE_E_BUFFERTOOSMALL;
  char* out = static_cast<char*>(buffer);
  std::memcpy(out, attribute->name, nameSize);
  std::memcpy(out + nameSize, text.c_str(), text.size() + 1);
  *name = out;
  *value = out + nameSize;
  return S_OK;
}

bool AttributeTextFits(USHORT type, const char* text) {
  // Uses the same reader as AddAttribute, so the two cannot disagree on a value. The empty name
  // serves only to fill the parameter.
  return text != nullptr && host::ReadAttributeValue(type, "", text).has_value();
}
