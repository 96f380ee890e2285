// Interface maps: per-class tables from interface identifier to the member
// object (interface part) that implements that COM interface, chained to the
// base class's table, and the part base that forwards IUnknown to its owner.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/com/unknown.h"

class CCmdTarget;

struct InterfaceMapEntry {
  const IID* iid;
  void* (*part)(CCmdTarget& owner);  // the part as a pointer to the interface
};

struct InterfaceMap {
  const InterfaceMap* base;  // null for the root
  std::span<const InterfaceMapEntry> (*entries)();
};

// An interface part: a member object of a command target that implements one
// interface; its IUnknown is the owner's (delegated to the controlling
// unknown when the owner is aggregated), so a part writes only its methods.
template <class Interface>
class InterfacePart : public Interface {
 public:
  using InterfaceType = Interface;

  explicit InterfacePart(CCmdTarget* owner) : owner_(owner) {}
  virtual ~InterfacePart() = default;
  InterfacePart(const InterfacePart&) = delete;
  InterfacePart& operator=(const InterfacePart&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

 protected:
  template <class Owner>
  Owner& OwnerAs() const {
    return static_cast<Owner&>(*owner_);
  }

 private:
  CCmdTarget* owner_;
};

namespace interface_map_detail {

template <class>
struct PartMember;
template <class C, class P>
struct PartMember<P C::*> {
  using Class = C;
  using Part = P;
};

}  // namespace interface_map_detail

// The entry of an interface part member: MapInterface<&Derived::m_xCommand>().
template <auto Member>
constexpr InterfaceMapEntry MapInterface() {
  using Traits = interface_map_detail::PartMember<decltype(Member)>;
  using Interface = typename Traits::Part::InterfaceType;
  return {&Interface::iid, [](CCmdTarget& owner) -> void* {
            auto& part = static_cast<typename Traits::Class&>(owner).*Member;
            return static_cast<Interface*>(&part);
          }};
}

// In the class: DECLARE_INTERFACE_MAP(). In its source file:
//   BEGIN_INTERFACE_MAP(Derived, Base)
//     MapInterface<&Derived::m_xCommand>(),
//   END_INTERFACE_MAP()
#define DECLARE_INTERFACE_MAP()                                    \
 protected:                                                        \
  static const InterfaceMap interfaceMap;                          \
  static std::span<const InterfaceMapEntry> InterfaceEntries();    \
  const InterfaceMap* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(class_name, base_name)                                                     \
  const InterfaceMap class_name::interfaceMap{&base_name::interfaceMap, &class_name::InterfaceEntries}; \
  const InterfaceMap* class_name::GetInterfaceMap() const { return &class_name::interfaceMap; }        \
  std::span<const InterfaceMapEntry> class_name::InterfaceEntries() {                                   \
    static const std::initializer_list<InterfaceMapEntry> entries = {

#define END_INTERFACE_MAP()                \
  };                                       \
  return {entries.begin(), entries.size()}; \
  }
