// Groups made and filled for the pattern commands. An element changes group
// in two moves, given up by the group it is in and taken in by the new one,
// so that no group ever holds what another holds.
#include "transform/pattern_groups.h"

#include <vector>

#include "framework/command/interface_holder.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/owner_or_group.h"
#include "host/persist/persist.h"
#include "host/zengine/iz_container.h"
#include "host/zassoc/objects.h"
#include "platform/com/enum_unknown.h"

namespace {

// The line the fatal-error reporter names for a group that cannot be made.
constexpr int kGroupCreationLine = 45;

// The element leaves the group it is in for `group`.
HRESULT MoveIntoGroup(IUnknown* element, IZGroup* group) {
  InterfaceHolder<IZGroup> present;
  HRESULT result = GetOwnerOrGroup(element, kAskGroup, IZGroup::iid, reinterpret_cast<void**>(present.Out()));
  if (FAILED(result)) return result;
  // An element that is in no group comes back as success with a null pointer and has nothing to
  // leave.
  if (present.Get() != nullptr) {
    result = present->GiveUpMembers(1, &element);
    if (FAILED(result)) return result;
  }
  return group->TakeInMembers(1, &element);
}

// Nothing is converted: a VT_R8 of 5.0 gives 5.0, but a VT_I4 of 5 gives 0.0, without an error.
double OffsetOf(const VARIANT& value) { return value.vt == VT_R8 ? value.dblVal : 0.0; }

}  // namespace

// The group is made, filed in the document's container, taken in by the owner and then entered as
// an association object, each step only after the one before has succeeded. *object is cleared
// first and set last, so the caller finds a group there only together with S_OK.
HRESULT CreateSubGroup(const CLSID& groupClass, IZGroup* owner, IUnknown** object) {
  if (object != nullptr) *object = nullptr;
  if (owner == nullptr) return E_FAIL;
  host::ComPtr<IUnknown> group;
  HRESULT result = ZCoCreateInstance(groupClass, nullptr, 1, IID_IUnknown, reinterpret_cast<void**>(group.Out()), 1);
  if (FAILED(result)) {
    RCfatalerr(groupClass, 1, result, "HGROUP", kGroupCreationLine);
    return result;
  }
  // The owner is the document itself, or a group filed in it.
  auto container = host::QueryPtr<IZContainer>(owner);
  if (!container) {
    host::ComPtr<IUnknown> document;
    result = GetObjectDocument(owner, document.Out());
    if (FAILED(result)) return result;
    container = host::QueryPtr<IZContainer>(document.Get());
    if (!container) return E_FAIL;
  }
  result = container->AddObject(group.Get(), nullptr, kRootGroupOwner, nullptr);
  if (FAILED(result)) return result;
  // TakeInMembers takes an array, so the address of this one pointer serves as an array of one.
  IUnknown* member = group.Get();
  result = owner->TakeInMembers(1, &member);
  if (FAILED(result)) return result;
  result = AddAssocObject(group.Get());
  if (FAILED(result)) return result;
  // Detach passes the reference on to the caller; with a null object the local pointer releases it
  // on return.
  if (object != nullptr) *object = group.Detach();
  return S_OK;
}

HRESULT GroupSelection(const CLSID& groupClass, IZGroup* owner, IZSelectSet* selectSet, IUnknown** group) {
  if (group != nullptr) *group = nullptr;
  if (owner == nullptr || selectSet == nullptr) return E_FAIL;
  host::ComPtr<IUnknown> made;
  // The group is made before the selection is read, so an empty selection still yields a new,
  // empty group and S_OK.
  HRESULT result = CreateSubGroup(groupClass, owner, made.Out());
  if (FAILED(result)) return result;
  const auto target = host::QueryPtr<IZGroup>(made.Get());
  if (!target) return E_NOINTERFACE;
  host::ComPtr<IUnknown> enumerator;
  result = selectSet->Enumerate(enumerator.Out());
  if (FAILED(result)) return result;
  // The selection is listed in full before the first element moves, so that regrouping cannot
  // disturb the enumeration. The references in the list keep each element alive between leaving
  // one group and joining the next.
  std::vector<host::ComPtr<IUnknown>> selected;
  const auto walk = host::QueryPtr<IEnumUnknown>(enumerator.Get());
  IUnknown* next = nullptr;
  while (walk && walk->Next(1, &next, nullptr) == S_OK) selected.push_back(host::ComPtr<IUnknown>::Adopt(next));
  for (const host::ComPtr<IUnknown>& element : selected) {
    result = MoveIntoGroup(element.Get(), target.Get());
    if (FAILED(result)) return result;
  }
  // Reached only when every listed element has moved; after an earlier failure the select set is
  // not emptied here and *group stays null.
  result = selectSet->RemoveAll();
  if (FAILED(result)) return result;
  if (group != nullptr) *group = made.Detach();
  return S_OK;
}

HRESULT CopyGroupTransformed(const CLSID& groupClass, IZGroup* owner, IUnknown* source, const VARIANT& dx,
                             const VARIANT& dy, IUnknown** group) {
  if (group != nullptr) *group = nullptr;
  const auto sourceGroup = host::QueryPtr<IZGroup>(source);
  // Checked before anything is made, so a source that is no group adds nothing to the document.
  if (!sourceGroup) return E_INVALIDARG;
  host::ComPtr<IUnknown> made;
  HRESULT result = CreateSubGroup(groupClass, owner, made.Out());
  if (FAILED(result)) return result;
  const auto target = host::QueryPtr<IZGroup>(made.Get());
  if (!target) return E_NOINTERFACE;
  host::ComPtr<IEnumUnknown> members;
  result = sourceGroup->EnumMembers(members.Out());
  if (FAILED(result)) return result;
  // The members are listed before any is copied, so a copy that first lands in the source group is
  // not met and copied again.
  std::vector<host::ComPtr<IUnknown>> originals;
  IUnknown* next = nullptr;
  while (members->Next(1, &next, nullptr) == S_OK) originals.push_back(host::ComPtr<IUnknown>::Adopt(next));
  const double offsetX = OffsetOf(dx), offsetY = OffsetOf(dy);
  for (const host::ComPtr<IUnknown>& original : originals) {
    const auto element = host::QueryPtr<IZElement2d>(original.Get());
    if (!element) return E_NOINTERFACE;
    host::ComPtr<IUnknown> copy;
    result = element->CopyMoved(offsetX, offsetY, copy.Out());
    if (FAILED(result)) return result;
    // The copy may already be in a group when CopyMoved returns, so it goes through MoveIntoGroup
    // instead of straight into the target.
    result = MoveIntoGroup(copy.Get(), target.Get());
    if (FAILED(result)) return result;
  }
  if (group != nullptr) *group = made.Detach();
  return S_OK;
}
