// AttributeSetList: the attribute sets of one element as the user attribute
// page reads and rewrites them, and AttributeRecord, one attribute as a
// name and a value in the text the user reads, in full, with its type.
#pragma once

#include <string>
#include <vector>

#include "host/attributes/attributes.h"

struct AttributeRecord {
  std::string name;
  std::string value;
  USHORT type = kAttributeText;
};

enum class AttributeSetKind : SHORT { kNamed = 0, kStandard = 1, kCollection = 2 };

struct AttributeSetEntry {
  AttributeSetKind kind;
  IUnknown* object;  // counted: the IZAttributeSet, or the collection
  // Null for a collection, whose attributes are not the page's.
  IZAttributeSet* set() const {
    return kind != AttributeSetKind::kCollection ? static_cast<IZAttributeSet*>(object) : nullptr;
  }
};

class AttributeSetList {
 public:
  AttributeSetList() = default;
  ~AttributeSetList() { Clear(); }
  AttributeSetList(const AttributeSetList&) = delete;
  AttributeSetList& operator=(const AttributeSetList&) = delete;

  // The element's sets and collections, in the library's order, in place
  // of what the list held; the element is kept (not counted).
  void Load(IUnknown* element);
  // A new set on the list's element (kinds 1 and 0, the named set taking
  // creation->name) or a new collection (kind 2), which becomes the list's
  // only entry.
  HRESULT Create(AttributeSetKind kind, ZAttributeSetCreation creation, const AttributeSetEntry** entry);
  // Null past the entries.
  const AttributeSetEntry* Get(std::size_t index) const { return index < entries_.size() ? &entries_[index] : nullptr; }
  std::size_t count() const { return entries_.size(); }
  void Clear();

  // The entry's attributes, in the set's order; a failure keeps the records
  // made before it. A collection gives none.
  static HRESULT Format(IUnknown* container, const AttributeSetEntry& entry, std::vector<AttributeRecord>* records);
  // A collection is not written (S_FALSE).
  static HRESULT AddAttribute(const AttributeSetEntry& entry, const AttributeRecord& record);
  static HRESULT RemoveAll(IUnknown* container, const AttributeSetEntry& entry);

 private:
  IUnknown* element_ = nullptr;
  std::vector<AttributeSetEntry> entries_;
};
