// Everything but the shown flag and the view set's former content is read
// from the profile element and its relations, so the part keeps no copy.
#include "profiledata/profiles/profile_object.h"

#include <new>

#include "host/elements/owner_or_group.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_objects.h"
#include "host/zengine/iz_view_set.h"
#include "profiledata/profiles/profile_plane_relation.h"

namespace profiledata {
namespace {

// Answers script calls on a profile by asking the host element behind Controlling(). Questions
// about the plane go through the profile's relation to it, while display calls look up the active
// view set afresh each time and walk its views. PutShown, Attach and Detach share the little state
// there is: the flag, whether the profile is attached, and the content to put back. Attach saves
// that content before replacing it and Detach returns it, and both finish through PutShown so that
// the flag follows the display.
HRESULT GetActiveViewSet(host::ComPtr<IZViewSet>* viewSet) {
  host::ComPtr<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()));
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> active;
  if (result = application->GetActiveView(active.Out()); FAILED(result)) return result;
  const auto view = host::QueryPtr<IZView>(active.Get());
  if (!view) return E_NOINTERFACE;
  host::ComPtr<IUnknown> set;
  if (result = view->GetViewSet(set.Out()); FAILED(result)) return result;
  *viewSet = host::QueryPtr<IZViewSet>(set.Get());
  return *viewSet ? S_OK : E_NOINTERFACE;
}

}  // namespace

// Gives null when memory runs out, instead of throwing.
AutomationObject* ProfileObject::Make(IUnknown* outer) { return new (std::nothrow) ProfileObject(outer); }

HRESULT ProfileObject::Initialize() {
  return AttachDispatch(kProfileObjectDispatch, static_cast<IZProfileObject*>(this));
}

IUnknown* ProfileObject::CustomPart(REFIID riid) {
  return riid == IZProfileObject::iid ? static_cast<IZProfileObject*>(this) : nullptr;
}

HRESULT ProfileObject::Application(IDispatch** application) {
  if (application == nullptr) return E_POINTER;
  *application = nullptr;
  // The result is not passed on: if the application cannot be had, the caller gets S_OK and
  // whatever the cleared pointer then holds.
  GetAppObject(IID_IDispatch, reinterpret_cast<void**>(application));
  return S_OK;
}

HRESULT ProfileObject::Parent(IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  host::ComPtr<IZGroup> group;
  // The group is asked first and the pointer, not the result, decides whether the owner is asked
  // next.
  GetOwnerOrGroup(Controlling(), kAskGroup, IZGroup::iid, reinterpret_cast<void**>(group.Out()));
  if (!group) {
    const HRESULT owned = GetOwnerOrGroup(Controlling(), kAskOwner, IZGroup::iid, reinterpret_cast<void**>(group.Out()));
    // A failing owner query is reported, but a profile with neither group nor owner is a normal
    // case: S_OK with a null parent.
    if (FAILED(owned) || !group) return FAILED(owned) ? owned : S_OK;
  }
  return QueryInterfaceOf(group.Get(), parent);
}

HRESULT ProfileObject::GetRelatedObject(IDispatch** plane) {
  if (plane == nullptr) return E_POINTER;
  *plane = nullptr;
  PlaneInput input;
  const HRESULT found = FindProfilePlane(Controlling(), &input);
  // S_FALSE counts as success for FAILED, so it is tested for by value and turned into
  // kProfileNoPlane; real failures pass through unchanged.
  if (found != S_OK) return FAILED(found) ? found : static_cast<HRESULT>(kProfileNoPlane);
  return QueryInterfaceOf(input.plane.Get(), plane);
}

HRESULT ProfileObject::SetRelatedObject(IUnknown* plane) {
  if (plane == nullptr) return E_INVALIDARG;
  // Tested before the relation is looked up, so a refused object leaves the present plane
  // untouched.
  if (!host::QueryPtr<IZProfilePlane>(plane)) return E_NOINTERFACE;
  PlaneInput input;
  HRESULT result = FindProfilePlane(Controlling(), &input);
  if (FAILED(result)) return result;
  if (result == S_FALSE) {
    result = RelateProfileToPlane(Controlling(), plane);
  } else {
    // The record holds a bare pointer, so this counted one must live until ReplaceArgument
    // returns.
    const host::ComPtr<IUnknown> replacement = host::IdentityOf(plane);
    // The flags are carried over from the old record. FindProfilePlane recognises a plane by its
    // flags and IID together, so other flags would hide the new plane from the next lookup.
    const RelationArgument record{replacement.Get(), IZProfilePlane::iid, input.record.flags};
    result = input.relation->ReplaceArgument(&input.record, &record);
  }
  if (FAILED(result)) return result;
  // The plane is the input of the relation, so it is marked modified before the recompute that is
  // to move the profile.
  if (result = MarkAssocObjectModified(plane, &IZProfilePlane::iid); FAILED(result)) return result;
  return RecomputeAssociations();
}

HRESULT ProfileObject::SetDisplayState(LONG state) {
  const auto element = host::QueryPtr<IZProfileElement>(Controlling());
  return element ? element->SetDisplayState(state) : E_NOINTERFACE;
}

HRESULT ProfileObject::SetEditState(LONG state) {
  const auto element = host::QueryPtr<IZProfileElement>(Controlling());
  return element ? element->SetEditState(state) : E_NOINTERFACE;
}

// Answers the value PutShown last stored, without asking the views; it is 0 until a PutShown
// succeeds.
HRESULT ProfileObject::GetShown(SHORT* shown) {
  if (shown == nullptr) return E_POINTER;
  *shown = shown_;
  return S_OK;
}

HRESULT ProfileObject::PutShown(SHORT shown) {
  host::ComPtr<IZViewSet> viewSet;
  HRESULT result = GetActiveViewSet(&viewSet);
  if (FAILED(result)) return result;
  host::ComPtr<IEnumUnknown> views;
  viewSet->GetViews(nullptr, views.Out());
  host::ComPtr<IUnknown> view;
  // Without an enumerator the loop is skipped and the flag is still stored.
  while (views && views->Next(1, view.Out(), nullptr) == S_OK) {
    if (!host::QueryPtr<IZView>(view.Get())) return E_NOINTERFACE;
    const auto objects = host::QueryPtr<IZViewObjects>(view.Get());
    if (!objects) return E_NOINTERFACE;
    // Any nonzero value shows the profile, so a script's True (-1) and the 1 from Attach do the
    // same. The flag is stored as given, and GetShown returns that same number.
    result = shown != 0 ? objects->AddObject(Controlling()) : objects->RemoveObject(Controlling());
    if (FAILED(result)) return result;
  }
  shown_ = shown;
  return S_OK;
}

HRESULT ProfileObject::Check(LONG kind, LONG* status) {
  const auto check = host::QueryPtr<IZProfileCheck>(Controlling());
  return check ? check->CheckProfile(kind, status) : E_NOINTERFACE;
}

HRESULT ProfileObject::Attach() {
  host::ComPtr<IZViewSet> viewSet;
  HRESULT result = GetActiveViewSet(&viewSet);
  if (FAILED(result)) return result;
  if (!attached_) {
    if (result = viewSet->GetShownObject(savedShown_.Out()); FAILED(result)) return result;
    // Set as soon as the old content is saved. If SetShownObject then fails, a repeated Attach
    // does not overwrite the saved content.
    attached_ = true;
  }
  if (result = viewSet->SetShownObject(Controlling()); FAILED(result)) return result;
  return PutShown(1);
}

HRESULT ProfileObject::Detach() {
  // The saved content and the flag are given up before any host call, so the attachment ends even
  // when a later step fails, and the next Attach saves afresh.
  host::ComPtr<IUnknown> saved = std::move(savedShown_);
  attached_ = false;
  host::ComPtr<IZViewSet> viewSet;
  HRESULT result = GetActiveViewSet(&viewSet);
  if (FAILED(result)) return result;
  if (result = viewSet->SetShownObject(saved.Get()); FAILED(result)) return result;
  return PutShown(0);
}

}  // namespace profiledata
