// Reading an element's attribute sets into the list, formatting their
// attributes for the grid and writing the grid's rows back.
#include "editing/attribute_set_list.h"

#include <cstring>

#include "editing/growing_buffer.h"
#include "framework/command/interface_holder.h"
#include "platform/com/bstr.h"

namespace {

// What the user's attributes are added and removed with.
constexpr BYTE kUserAttribute = 1;

// Adding and removing build the descriptor here from the record's type and the same flag, so a row
// is removed under the same kind of descriptor that it was added with.
ZAttributeDescriptor DescriptorOf(const AttributeRecord& record) { return {record.type, kUserAttribute, 0}; }

// The standard set is told from named sets by its name alone, exactly.
bool IsStandardSet(IZAttributeSet& set) {
  // A set that can't give its name counts as a named one. The name belongs to the caller, so it is
  // freed once the comparison, which works on a UTF-8 copy, is done.
  BSTR name = nullptr;
  if (FAILED(set.GetName(&name))) return false;
  const bool standard = platform::BstrToUtf8(name) == kStandardAttributeSetName;
  SysFreeString(name);
  return standard;
}

}  // namespace

// Fills the list by asking each enumerated object for the set interface first and the collection
// interface second; an object that has neither is passed over. A null element or a failed
// enumeration leaves the list empty and reports nothing, so callers can only look at count().
void AttributeSetList::Load(IUnknown* element) {
  Clear();
  element_ = element;
  InterfaceHolder<IEnumUnknown> sets;
  if (element == nullptr || FAILED(EnumAttributeSets(element, sets.Out()))) return;
  for (;;) {
    InterfaceHolder<IUnknown> item;
    // One item is asked for at a time, so any answer but S_OK, S_FALSE at the end included, ends
    // the loop.
    if (sets->Next(1, item.Out(), nullptr) != S_OK || !item) return;
    void* found = nullptr;
    if (SUCCEEDED(item->QueryInterface(IZAttributeSet::iid, &found))) {
      auto* set = static_cast<IZAttributeSet*>(found);
      // The reference QueryInterface added passes to the entry, and Clear gives it back. The kind
      // must match the pointer stored, because set() casts by kind alone.
      entries_.push_back({IsStandardSet(*set) ? AttributeSetKind::kStandard : AttributeSetKind::kNamed, set});
    } else if (SUCCEEDED(item->QueryInterface(IZAttributeCollection::iid, &found))) {
      entries_.push_back({AttributeSetKind::kCollection, static_cast<IZAttributeCollection*>(found)});
    }
  }
}

// Makes the new object first and replaces the list only once it exists, so a failure leaves the
// old entries in place. The entry handed back points into the vector and holds until the next
// Load, Create or Clear.
HRESULT AttributeSetList::Create(AttributeSetKind kind, ZAttributeSetCreation creation,
                                 const AttributeSetEntry** entry) {
  if (entry != nullptr) *entry = nullptr;
  IUnknown* made = nullptr;
  HRESULT result = S_OK;
  switch (kind) {
    case AttributeSetKind::kStandard: {
      IZAttributeSet* set = nullptr;
      result = OpenAttributeSets(element_, &set);
      made = set;
      break;
    }
    case AttributeSetKind::kNamed: {
      // creation is this method's own copy, so the caller's structure doesn't change.
      creation.element = element_;
      IZAttributeSet* set = nullptr;
      result = CreateAttributeSetA(0, &creation, &set);
      made = set;
      break;
    }
    case AttributeSetKind::kCollection:
      result = CreateAttributeSetB(0, &creation, &made);
      if (SUCCEEDED(result) && made != nullptr) {
        // The entry keeps the collection's own interface.
        void* collection = nullptr;
        const HRESULT queried = made->QueryInterface(IZAttributeCollection::iid, &collection);
        // The creation reference is given back whether or not the query worked. On success the
        // query's own reference is what the entry holds; on failure made becomes null and the
        // query's error is returned.
        made->Release();
        made = SUCCEEDED(queried) ? static_cast<IZAttributeCollection*>(collection) : nullptr;
        result = queried;
      }
      break;
  }
  // A call that succeeds without giving an object is turned into E_FAIL, so no null object gets
  // into the entries that Clear releases.
  if (FAILED(result) || made == nullptr) return FAILED(result) ? result : E_FAIL;
  // Clear sets element_ to null, so it is saved and put back for the next Create.
  IUnknown* element = element_;
  Clear();
  element_ = element;
  entries_.push_back({kind, made});
  if (entry != nullptr) *entry = &entries_.back();
  return S_OK;
}

// Gives back the one reference each entry holds. Emptying the vector makes a second call harmless,
// as when the destructor follows an explicit Clear.
void AttributeSetList::Clear() {
  for (const AttributeSetEntry& entry : entries_) entry.object->Release();
  entries_.clear();
  element_ = nullptr;
}

HRESULT AttributeSetList::Format(IUnknown* container, const AttributeSetEntry& entry,
                                 std::vector<AttributeRecord>* records) {
  // Emptied before anything can fail or return, so old rows never mix with new ones, and a
  // collection gives success with no rows.
  records->clear();
  IZAttributeSet* set = entry.set();
  if (set == nullptr) return S_OK;
  // One context, taken from the container, serves every attribute of the set.
  ZAttributeFormatContext context{};
  if (const HRESULT result = GetAttributeFormatContext(container, &context); FAILED(result)) return result;
  std::vector<std::byte> listBuffer;
  const ZAttributeList* list = nullptr;
  const HRESULT listed = CallWithGrowingBuffer(listBuffer, [set, &list](void* buffer, ULONG size, ULONG* needed) {
    return set->GetAttributes(buffer, size, needed, &list);
  });
  if (FAILED(listed) || list == nullptr) return FAILED(listed) ? listed : E_FAIL;
  std::vector<std::byte> textBuffer;
  for (ULONG i = 0; i < list->count; ++i) {
    const ZAttribute& attribute = list->attributes[i];
    const char* name = nullptr;
    const char* value = nullptr;
    const HRESULT formatted =
        CallWithGrowingBuffer(textBuffer, [&](void* buffer, ULONG size, ULONG* needed) {
          return FormatAttribute(&attribute, &context, buffer, size, needed, &name, &value);
        });
    if (FAILED(formatted)) return formatted;
    // The record's strings copy name and value here, before textBuffer is used again for the next
    // attribute.
    records->push_back({name, value, attribute.type});
  }
  return S_OK;
}

HRESULT AttributeSetList::AddAttribute(const AttributeSetEntry& entry, const AttributeRecord& record) {
  IZAttributeSet* set = entry.set();
  if (set == nullptr) return S_FALSE;
  const ZAttributeDescriptor descriptor = DescriptorOf(record);
  std::vector<std::byte> kept;
  return CallWithGrowingBuffer(kept, [&](void* buffer, ULONG size, ULONG* needed) {
    return set->AddAttribute(0, &descriptor, record.name.c_str(), 0, buffer, size, needed, record.value.c_str());
  });
}

// Takes a full copy of the attributes through Format, then removes them one by one by type and
// name, so the set isn't changed while it is being read. The first failure stops the loop: with
// three attributes and the second failing, the first is gone and the other two stay.
HRESULT AttributeSetList::RemoveAll(IUnknown* container, const AttributeSetEntry& entry) {
  IZAttributeSet* set = entry.set();
  if (set == nullptr) return S_FALSE;
  std::vector<AttributeRecord> records;
  if (const HRESULT result = Format(container, entry, &records); FAILED(result)) return result;
  for (const AttributeRecord& record : records) {
    const ZAttributeDescriptor descriptor = DescriptorOf(record);
    if (const HRESULT result = set->RemoveAttribute(0, &descriptor, record.name.c_str()); FAILED(result)) return result;
  }
  return S_OK;
}
