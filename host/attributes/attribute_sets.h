// What an element keeps of its attribute sets: the sets and collections in
// the order they were made, each a COM object the library hands out, and
// how they are written into and read back from the element's saved entry.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/attributes/iz_attribute_set.h"
#include "host/comkit/com_object.h"

namespace host {

class ElementBase;

struct StoredAttribute {
  std::string name;
  std::variant<std::string, LONG, double> value;  // text, integer, real
};

USHORT TypeOf(const StoredAttribute& attribute);

class AttributeSet : public ComObject<IZAttributeSet> {
 public:
  static ComPtr<AttributeSet> Create(std::string name);

  const std::string& name() const { return name_; }
  std::vector<StoredAttribute>& attributes() { return attributes_; }
  const std::vector<StoredAttribute>& attributes() const { return attributes_; }

  HRESULT GetName(BSTR* name) override;
  HRESULT GetAttributes(void* buffer, ULONG size, ULONG* needed, const ZAttributeList** list) override;
  HRESULT AddAttribute(LONG flags, const ZAttributeDescriptor* descriptor, const char* name, LONG reserved,
                       void* buffer, ULONG size, ULONG* needed, const char* value) override;
  HRESULT RemoveAttribute(LONG flags, const ZAttributeDescriptor* descriptor, const char* name) override;

 private:
  explicit AttributeSet(std::string name) : name_(std::move(name)) {}

  std::string name_;
  std::vector<StoredAttribute> attributes_;
};

class AttributeCollection : public ComObject<IZAttributeCollection> {
 public:
  static ComPtr<AttributeCollection> Create(std::string name);
  const std::string& name() const { return name_; }

 private:
  explicit AttributeCollection(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

class AttributeSets {
 public:
  // Either kind; each name is used once.
  struct Entry {
    ComPtr<AttributeSet> set;
    ComPtr<AttributeCollection> collection;
    const std::string& name() const { return set ? set->name() : collection->name(); }
    IUnknown* object() const { return set ? set->Unknown() : collection->Unknown(); }
  };

  const std::vector<Entry>& entries() const { return entries_; }
  bool Uses(const std::string& name) const;
  AttributeSet* Find(const std::string& name) const;
  void Add(Entry entry) { entries_.push_back(std::move(entry)); }

  // A list of sets, for the element's saved entry.
  nlohmann::json Save() const;
  // The saved list read into an empty AttributeSets, or why not.
  std::string Load(const nlohmann::json& saved);

 private:
  std::vector<Entry> entries_;
};

// The element's sets, made empty on first use.
AttributeSets& AttributeSetsOf(ElementBase& element);

// What the element's saved entry holds of its sets; null for an element
// without any, which saves no entry.
nlohmann::json SaveAttributeSetsOf(const ElementBase& element);

}  // namespace host
