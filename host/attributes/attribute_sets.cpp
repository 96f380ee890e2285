// An element's attribute sets: their attributes laid out in the caller's
// buffer, added and removed, and saved with the element.
#include "host/attributes/attribute_sets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <span>

#include "host/attributes/attribute_values.h"
#include "host/elements/element_base.h"

namespace host {
namespace {

// Far above what a person attaches; refuses files made to exhaust memory.
constexpr std::size_t kMostSavedEntries = 100'000;

// Integer division drops the remainder, so adding alignment - 1 first rounds up: RoundUp(12, 8) is
// 19 / 8 * 8 = 16, and 16 stays 16.
constexpr std::size_t RoundUp(std::size_t size, std::size_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}
// The header is padded so that the first ZAttribute behind it is aligned whenever the buffer
// itself is.
constexpr std::size_t kListHeader = RoundUp(sizeof(ZAttributeList), alignof(ZAttribute));

// Must count exactly the bytes LayOut writes, since LayOut checks the buffer against this sum
// only. Each + 1 is a text's closing null: an integer attribute called "ab" adds
// sizeof(ZAttribute) + 3 bytes, and a text attribute adds its value and one more null.
std::size_t LaidOutSize(std::span<const StoredAttribute> attributes) {
  std::size_t size = kListHeader + attributes.size() * sizeof(ZAttribute);
  for (const StoredAttribute& each : attributes) {
    size += each.name.size() + 1;
    if (const auto* text = std::get_if<std::string>(&each.value)) size += text->size() + 1;
  }
  return size;
}

// The attributes as a list in buffer, their texts after the items.
HRESULT LayOut(std::span<const StoredAttribute> attributes, void* buffer, ULONG size, ULONG* needed,
               const ZAttributeList** list) {
  // list may be null, as AddAttribute passes it, but needed may not, because every answer about
  // size goes through it.
  if (needed == nullptr) return E_POINTER;
  // Cleared before anything can fail, so a caller never finds an old pointer after an error.
  if (list != nullptr) *list = nullptr;
  const std::size_t wanted = LaidOutSize(attributes);
  // Refused before the cast below, which would otherwise cut the size down to a smaller number
  // that a short buffer could meet.
  if (wanted > std::numeric_limits<ULONG>::max()) return E_OUTOFMEMORY;
  *needed = static_cast<ULONG>(wanted);
  // *needed is already set here, so a caller can ask with a null buffer, allocate that many bytes
  // and call again.
  if (buffer == nullptr || size < wanted) return TYPE_E_BUFFERTOOSMALL;
  // Tested after the size so that a null buffer still counts as a question about size. The header
  // and items are constructed in place below, which needs an aligned address.
  if (reinterpret_cast<std::uintptr_t>(buffer) % alignof(ZAttribute) != 0) return E_INVALIDARG;
  auto* bytes = static_cast<std::byte*>(buffer);
  // The items pointer starts null and stays so for an empty list, as the loop below then never
  // sets it.
  auto* header = new (bytes) ZAttributeList{static_cast<ULONG>(attributes.size()), nullptr};
  // Texts start right behind the last item. Characters need no alignment, so they are packed
  // without gaps.
  std::size_t textAt = kListHeader + attributes.size() * sizeof(ZAttribute);
  // Copies the text with its closing null and moves textAt past it, so each call returns the place
  // where the next free bytes were.
  const auto copyText = [&](const std::string& text) {
    char* at = reinterpret_cast<char*>(bytes + textAt);
    std::memcpy(at, text.c_str(), text.size() + 1);
    textAt += text.size() + 1;
    return at;
  };
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const StoredAttribute& each = attributes[i];
    // The name is copied before the value's text, and the members that do not belong to the
    // attribute's type keep null or zero.
    ZAttribute item{TypeOf(each), copyText(each.name), nullptr, 0, 0.0};
    if (const auto* text = std::get_if<std::string>(&each.value)) item.text = copyText(*text);
    if (const auto* integer = std::get_if<LONG>(&each.value)) item.integer = *integer;
    if (const auto* real = std::get_if<double>(&each.value)) item.real = *real;
    ZAttribute* placed = new (bytes + kListHeader + i * sizeof(ZAttribute)) ZAttribute(item);
    // The header takes the pointer that the construction returned for the first item; the others
    // follow it as an array.
    if (i == 0) header->attributes = placed;
  }
  if (list != nullptr) *list = header;
  return S_OK;
}

nlohmann::json SaveAttribute(const StoredAttribute& attribute) {
  nlohmann::json saved(nlohmann::json::value_t::object);
  saved["name"] = attribute.name;
  std::visit(
      [&saved](const auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          saved["text"] = value;
        } else if constexpr (std::is_same_v<Value, LONG>) {
          saved["integer"] = value;
        } else {
          saved["real"] = value;
        }
      },
      attribute.value);
  return saved;
}

// One of "text", "integer" or "real", of its type.
std::string LoadAttribute(const nlohmann::json& saved, StoredAttribute* attribute) {
  // The tests run in this order because contains and the lookup by name only make sense on an
  // object, and get_ref throws when the value is not a string.
  if (!saved.is_object() || !saved.contains("name") || !saved["name"].is_string() ||
      saved["name"].get_ref<const std::string&>().empty()) {
    return "needs a 'name' that is a text";
  }
  attribute->name = saved["name"].get<std::string>();
  const auto text = saved.find("text");
  const auto integer = saved.find("integer");
  const auto real = saved.find("real");
  // Counts the value keys present. An entry with both "text" and "real" gives 2, matches no branch
  // below and is refused instead of one key silently winning.
  const int given = (text != saved.end()) + (integer != saved.end()) + (real != saved.end());
  // The integer branch compares as 64-bit before narrowing to LONG, so 2147483648 is refused and
  // not wrapped to a negative number.
  if (given == 1 && text != saved.end() && text->is_string()) {
    attribute->value = text->get<std::string>();
  } else if (given == 1 && integer != saved.end() && integer->is_number_integer() &&
             integer->get<std::int64_t>() >= std::numeric_limits<LONG>::min() &&
             integer->get<std::int64_t>() <= std::numeric_limits<LONG>::max()) {
    attribute->value = static_cast<LONG>(integer->get<std::int64_t>());
  } else if (given == 1 && real != saved.end() && real->is_number() && std::isfinite(real->get<double>())) {
    // A number written without a fraction is accepted here too, so "real": 3 becomes the double
    // 3.0.
    attribute->value = real->get<double>();
  } else {
    return "needs one 'text', 'integer' (32-bit) or finite 'real' value";
  }
  // An empty string means the attribute was read; any other answer is the reason for refusal,
  // which Load puts behind the attribute's place.
  return {};
}

}  // namespace

USHORT TypeOf(const StoredAttribute& attribute) {
  // Indexed by the variant's alternative, so the order must follow StoredAttribute::value: text 0,
  // integer 1, real 2. Reordering either one alone would mislabel values.
  static constexpr USHORT kTypes[] = {kAttributeText, kAttributeInteger, kAttributeReal};
  return kTypes[attribute.value.index()];
}

ComPtr<AttributeSet> AttributeSet::Create(std::string name) {
  return ComPtr<AttributeSet>::Adopt(new AttributeSet(std::move(name)));
}

HRESULT AttributeSet::GetName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = platform::BstrFromUtf8(name_);
  // A null string after the conversion is reported as lack of memory.
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT AttributeSet::GetAttributes(void* buffer, ULONG size, ULONG* needed, const ZAttributeList** list) {
  // LayOut would accept a null list and give nothing back, so it is refused here.
  if (list == nullptr) return E_POINTER;
  // The list's items and texts are copies in the caller's buffer, so later changes to the set do
  // not alter them.
  return LayOut(attributes_, buffer, size, needed, list);
}

HRESULT AttributeSet::AddAttribute(LONG, const ZAttributeDescriptor* descriptor, const char* name, LONG, void* buffer,
                                   ULONG size, ULONG* needed, const char* value) {
  // All pointers are checked before the value is read, as the lines below use them without further
  // tests.
  if (descriptor == nullptr || name == nullptr || value == nullptr || needed == nullptr) return E_POINTER;
  if (*name == '\0') return E_INVALIDARG;
  std::optional<StoredAttribute> added = ReadAttributeValue(descriptor->type, name, value);
  // No value has two causes. "12x" as an integer is a type mismatch, while a type that is none of
  // the three known ones is an invalid argument.
  if (!added) return IsAttributeType(descriptor->type) ? DISP_E_TYPEMISMATCH : E_INVALIDARG;
  // Nothing is kept until the caller's buffer takes it, so a repeat adds once.
  if (const HRESULT laid = LayOut(std::span(&*added, 1), buffer, size, needed, nullptr); FAILED(laid)) return laid;
  // An attribute of the same name is overwritten where it stands, so it keeps its place in the
  // list even if its type changes. This keeps names unique within the set.
  const auto same = std::ranges::find(attributes_, added->name, &StoredAttribute::name);
  if (same != attributes_.end()) {
    *same = std::move(*added);
  } else {
    attributes_.push_back(std::move(*added));
  }
  return S_OK;
}

HRESULT AttributeSet::RemoveAttribute(LONG, const ZAttributeDescriptor* descriptor, const char* name) {
  if (descriptor == nullptr || name == nullptr) return E_POINTER;
  // Only the name decides; the descriptor's type is not compared. S_FALSE is a success code, so
  // FAILED does not catch an absent name.
  return std::erase_if(attributes_, [name](const StoredAttribute& each) { return each.name == name; }) > 0 ? S_OK
                                                                                                           : S_FALSE;
}

ComPtr<AttributeCollection> AttributeCollection::Create(std::string name) {
  return ComPtr<AttributeCollection>::Adopt(new AttributeCollection(std::move(name)));
}

// Looks at sets and collections alike, since both share one range of names.
bool AttributeSets::Uses(const std::string& name) const {
  return std::ranges::any_of(entries_, [&name](const Entry& each) { return each.name() == name; });
}

// Skips collections, so a name that Uses reports but Find does not belongs to a collection. The
// pointer carries no reference of its own: a caller that hands it out must AddRef it.
AttributeSet* AttributeSets::Find(const std::string& name) const {
  const auto found = std::ranges::find_if(entries_, [&name](const Entry& each) { return each.set && each.name() == name; });
  return found != entries_.end() ? found->set.Get() : nullptr;
}

nlohmann::json AttributeSets::Save() const {
  nlohmann::json saved = nlohmann::json::array();
  for (const Entry& each : entries_) {
    nlohmann::json entry(nlohmann::json::value_t::object);
    entry["name"] = each.name();
    // A collection is saved with its name and this mark alone; Load refuses one that also has
    // "attributes".
    if (each.collection) {
      entry["collection"] = true;
    } else {
      nlohmann::json attributes = nlohmann::json::array();
      for (const StoredAttribute& attribute : each.set->attributes()) attributes.push_back(SaveAttribute(attribute));
      entry["attributes"] = std::move(attributes);
    }
    saved.push_back(std::move(entry));
  }
  return saved;
}

// Stops at the first refusal and answers the reason. Entries read before it stay in entries_.
std::string AttributeSets::Load(const nlohmann::json& saved) {
  if (!saved.is_array() || saved.size() > kMostSavedEntries) {
    return "'attributes' must be a list of at most 100000 sets";
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const nlohmann::json& entry = saved[i];
    // Places in messages count from 1, so the entry at index 0 is "attribute set 1".
    const std::string where = "attribute set " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get_ref<const std::string&>().empty()) {
      return where + "needs a 'name' that is a text";
    }
    std::string name = entry["name"].get<std::string>();
    // Earlier entries of the list are already added, so this finds repeats within the saved list.
    // It must run before name is moved from below.
    if (Uses(name)) return where + "the name '" + name + "' is used twice";
    if (const auto collection = entry.find("collection"); collection != entry.end()) {
      // The mark has to be exactly true: "collection": false is refused as well, not read as a
      // set.
      if (*collection != true || entry.contains("attributes")) return where + "a collection holds no 'attributes'";
      // Exactly one of the two pointers is filled. Entry::name() and object() rely on it, as they
      // use collection whenever set is empty.
      Add({{}, AttributeCollection::Create(std::move(name))});
      continue;
    }
    const auto attributes = entry.find("attributes");
    if (attributes == entry.end() || !attributes->is_array() || attributes->size() > kMostSavedEntries) {
      return where + "'attributes' must be a list of at most 100000 attributes";
    }
    ComPtr<AttributeSet> set = AttributeSet::Create(std::move(name));
    for (std::size_t k = 0; k < attributes->size(); ++k) {
      StoredAttribute attribute;
      if (std::string refused = LoadAttribute((*attributes)[k], &attribute); !refused.empty()) {
        return where + "attribute " + std::to_string(k + 1) + " " + refused;
      }
      // Unlike AddAttribute, which replaces, a repeated name in a file is an error.
      if (std::ranges::find(set->attributes(), attribute.name, &StoredAttribute::name) != set->attributes().end()) {
        return where + "the attribute '" + attribute.name + "' is given twice";
      }
      set->attributes().push_back(std::move(attribute));
    }
    // The set is added only once all its attributes are read, so a refused one never appears half
    // filled.
    Add({std::move(set), {}});
  }
  return {};
}

// Creates the holder if the element has none, so code that only reads should use
// attributeSetsIfAny, as SaveAttributeSetsOf does.
AttributeSets& AttributeSetsOf(ElementBase& element) {
  std::shared_ptr<AttributeSets>& slot = element.attributeSetsSlot();
  if (!slot) slot = std::make_shared<AttributeSets>();
  return *slot;
}

nlohmann::json SaveAttributeSetsOf(const ElementBase& element) {
  const AttributeSets* sets = element.attributeSetsIfAny();
  // A holder that was made but never filled counts as no sets; nullptr becomes a JSON null.
  if (sets == nullptr || sets->entries().empty()) return nullptr;
  return sets->Save();
}

}  // namespace host
