// The profile's placement comes from its plane through the recompute
// relation; the checks read its 2D content.
#include "host/partdoc/profile_element.h"

#include "catalogue/class_ids.h"
#include "host/basekit/failure_injection.h"
#include "host/docsupport/member_roadmap.h"
#include "host/partdoc/profile_check.h"
#include "host/zengine/document.h"

namespace host {

// Holds one profile's placement, display and edit states and latest check result, and finds its 2D
// content among its group members. SetPlacement has to run before CheckProfile looks at the
// content; until then the status is kProfileNoPlane.
ComPtr<ProfileElement> ProfileElement::Create() {
  auto profile = ComPtr<ProfileElement>::Adopt(new ProfileElement);
  profile->AggregateAutomation(profile->Unknown(), catalogue::CLSID_ProfileObject);
  return profile;
}

Document* ProfileElement::content() const {
  ComPtr<IZDocument> member;
  const ZMemberRoadmap path{std::u16string_view(kProfileContentName)};
  if (FAILED(members_.Get(&path, IZDocument::iid, reinterpret_cast<void**>(member.Out())))) return nullptr;
  // The pointer returned is not counted: the local reference is released on return, and the entry
  // in members_ keeps the content alive.
  return DocumentIfIdentity(member.Get());
}

HRESULT ProfileElement::CheckProfile(LONG kind, LONG* status) {
  if (status == nullptr) return E_POINTER;
  // An injected failure returns before status_ is written, so status() still gives the previous
  // result.
  if (const HRESULT injected = InjectedFailure("IZProfileCheck::CheckProfile"); FAILED(injected)) return injected;
  const Document* drawn = content();
  // A placed profile without content counts as usable; the kind matters once there is content to
  // check.
  status_ = !placed_ ? kProfileNoPlane : drawn == nullptr ? kProfileUsable : CheckProfileContent(*drawn, kind);
  *status = status_;
  return S_OK;
}

HRESULT ProfileElement::SetDisplayState(LONG state) {
  displayState_ = state;
  return S_OK;
}

HRESULT ProfileElement::SetEditState(LONG state) {
  editState_ = state;
  return S_OK;
}

HRESULT ProfileElement::SetPlacement(const Plane3d* plane) {
  if (plane == nullptr) return E_POINTER;
  placement_ = *plane;
  placed_ = true;
  return S_OK;
}

HRESULT ProfileElement::GetPlacement(Plane3d* plane) {
  if (plane == nullptr) return E_POINTER;
  *plane = placement_;
  // Before the first SetPlacement the caller gets the initial placement_ with S_FALSE, which
  // FAILED does not catch.
  return placed_ ? S_OK : S_FALSE;
}

}  // namespace host
