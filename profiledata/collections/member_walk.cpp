// A member's class is the class it is saved as (IZPersist).
#include "profiledata/collections/member_walk.h"

#include "host/comkit/iz_persist.h"
#include "platform/com/variant.h"
#include "host/zengine/iz_group.h"

namespace profiledata {
namespace {

// Finds an owner's members and steps through them one class at a time. OwnerMembers gets the
// enumerator from the owner's IZGroup, and NextMemberOfClass advances it, testing each member with
// IsOfClass. A member without IZPersist, or whose GetClassID fails, counts as another class and is
// passed over without an error.
bool IsOfClass(IUnknown* member, REFCLSID memberClass) {
  const auto persist = host::QueryPtr<IZPersist>(member);
  CLSID clsid;
  return persist && SUCCEEDED(persist->GetClassID(&clsid)) && clsid == memberClass;
}

}  // namespace

HRESULT OwnerMembers(IUnknown* owner, host::ComPtr<IEnumUnknown>* members) {
  if (owner == nullptr) return DISP_E_PARAMNOTFOUND;
  const auto group = host::QueryPtr<IZGroup>(owner);
  if (!group) return E_NOINTERFACE;
  return group->EnumMembers(members->Out());
}

HRESULT NextMemberOfClass(IEnumUnknown* members, REFCLSID memberClass, host::ComPtr<IUnknown>* member) {
  for (;;) {
    // Lets go of the member rejected in the previous round before Out() receives the next one.
    member->Reset();
    const HRESULT result = members->Next(1, member->Out(), nullptr);
    if (result != S_OK) return FAILED(result) ? result : S_FALSE;
    if (IsOfClass(member->Get(), memberClass)) return S_OK;
  }
}

}  // namespace profiledata
