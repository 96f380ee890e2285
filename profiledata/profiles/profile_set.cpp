// The profiles collection is made for the profile-set element, which keeps
// it: the feature type and command one reader puts, the next one reads.
#include "profiledata/profiles/profile_set.h"

#include <new>

#include "catalogue/class_ids.h"
#include "host/elements/owner_or_group.h"
#include "host/comkit/object_for_owner.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_group.h"

namespace profiledata {

// Gives scripts the automation side of a profile set, using the host element behind Controlling()
// as its only source. It keeps no fields of its own: the application and the parent group are
// looked up on each call, and the profiles collection is requested with the element as its owner.
AutomationObject* ProfileSet::Make(IUnknown* outer) { return new (std::nothrow) ProfileSet(outer); }

HRESULT ProfileSet::Initialize() { return AttachDispatch(kProfileSetDispatch, static_cast<IZProfileSet*>(this)); }

IUnknown* ProfileSet::CustomPart(REFIID riid) {
  return riid == IZProfileSet::iid ? static_cast<IZProfileSet*>(this) : nullptr;
}

HRESULT ProfileSet::Application(IDispatch** application) {
  if (application == nullptr) return E_POINTER;
  *application = nullptr;
  // A failed lookup is not reported; the call still answers S_OK.
  GetAppObject(IID_IDispatch, reinterpret_cast<void**>(application));
  return S_OK;
}

HRESULT ProfileSet::Parent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  host::ComPtr<IZGroup> group;
  GetOwnerOrGroup(Controlling(), kAskGroup, IZGroup::iid, reinterpret_cast<void**>(group.Out()));
  // The group pointer alone decides, so a failed query and a missing group look the same to the
  // caller.
  return group ? QueryInterfaceOf(group.Get(), parent) : S_OK;
}

HRESULT ProfileSet::Profiles(IDispatch** profiles) {
  return CreateObjectForOwner(catalogue::CLSID_ProfilesCollection, Controlling(), profiles);
}

}  // namespace profiledata
