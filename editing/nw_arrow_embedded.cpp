// What the select tool does with objects from other programs and with
// groups: a press closes the embedded object open for editing, a double
// click opens the embedded object or group pressed, and Esc leaves in-place
// activation of the tool's document.
#include "editing/nw_arrow_command.h"

#include "host/docsupport/member_roadmap.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_site_objects.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_view_objects.h"
#include "platform/com/dispatch.h"
#include "platform/com/ole_object.h"

namespace {

// The document method that starts a group's editing. It is named here, not
// in a resource a translator can replace, so no file chooses what is invoked.
constexpr const OLECHAR* kEditGroupMethod = u"EditGroup";

HRESULT CallDocumentMethod(IUnknown* document, const OLECHAR* name) {
  const auto dispatch = host::QueryPtr<IDispatch>(document);
  if (!dispatch) return E_NOINTERFACE;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  DISPID id = DISPID_UNKNOWN;
  HRESULT result = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id);
  if (FAILED(result)) return result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
}

// The application's active view shows the group alone and is opened on it.
HRESULT ShowGroupAlone(IUnknown* group) {
  host::ComPtr<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()));
  host::ComPtr<IUnknown> active;
  if (SUCCEEDED(result)) result = application ? application->GetActiveView(active.Out()) : E_FAIL;
  if (FAILED(result)) return result;
  const auto objects = host::QueryPtr<IZViewObjects>(active.Get());
  const auto view = host::QueryPtr<IZView>(active.Get());
  if (!objects || !view) return E_NOINTERFACE;
  host::ComPtr<IEnumUnknown> shown;
  result = objects->EnumObjects(shown.Out());
  IUnknown* next = nullptr;
  while (SUCCEEDED(result) && shown->Next(1, &next, nullptr) == S_OK) {
    const host::ComPtr<IUnknown> object = host::ComPtr<IUnknown>::Adopt(next);
    result = objects->RemoveObject(object.Get());
  }
  if (SUCCEEDED(result)) result = objects->AddObject(group);
  if (SUCCEEDED(result)) result = view->SetOpenGroup(group);
  return result;
}

}  // namespace

HRESULT NWArrowCmd2d::CloseOpenEmbeddedObject() {
  if (document_ == nullptr) return S_FALSE;
  host::ComPtr<IZGroup> root;
  if (FAILED(GetRootGroup(document_, IZGroup::iid, reinterpret_cast<void**>(root.Out()))) || !root) return S_FALSE;
  const ZMemberRoadmap path(u"SiteObjects");
  host::ComPtr<IZSiteObjects> sites;
  if (FAILED(root->GetMember(&path, IZSiteObjects::iid, reinterpret_cast<void**>(sites.Out()))) || !sites) {
    return S_FALSE;
  }
  host::ComPtr<IUnknown> active;
  if (sites->GetActiveItem(active.Out()) != S_OK || !active) return S_FALSE;
  const auto item = host::QueryPtr<IZSiteObject>(active.Get());
  host::ComPtr<IOleObject> ole;
  if (!item || FAILED(item->GetOleObject(IOleObject::iid, reinterpret_cast<void**>(ole.Out()))) || !ole) {
    return S_FALSE;
  }
  ole->Close(OLECLOSE_SAVEIFDIRTY);
  sites->SetActiveItem(nullptr);
  OleLockRunning(ole.Get(), FALSE, TRUE);
  state_ |= kEmbeddedClosedBit;
  return S_OK;
}

HRESULT NWArrowCmd2d::DoubleClick(WPARAM keyFlags, ViewPoint point) {
  const bool onElement = (pressState_ & kPressedBit) != 0 && (pressState_ & kEmptyBit) == 0 && pickedElement_;
  HRESULT result = S_FALSE;
  if (onElement) {
    if (const auto site = host::QueryPtr<IZSiteObject>(pickedElement_.Get())) {
      result = site->Activate(nullptr, 0);
      if (SUCCEEDED(result)) result = AddAssocObject(pickedElement_.Get());
      if (SUCCEEDED(result)) result = RecomputeAssociations();
      state_ |= kEmbeddedClosedBit;
    } else if (host::QueryPtr<IZGroup>(pickedElement_.Get())) {
      result = CallDocumentMethod(document_, kEditGroupMethod);
      if (SUCCEEDED(result)) result = ShowGroupAlone(pickedElement_.Get());
      expectedButtonUp_ = WM_LBUTTONUP;
      doubleClickHandled_ = 1;
    }
  }
  if (result == S_FALSE) return LeftButtonDown(keyFlags, point);
  LRESULT answer = 0;
  service_->WindowMessage(document_, view_, WM_LBUTTONDBLCLK, keyFlags, MAKELPARAM(point.x, point.y), &answer);
  return result;
}

void NWArrowCmd2d::LeaveInPlaceActivation() {
  if (const auto inPlace = host::QueryPtr<IOleInPlaceObject>(document_)) inPlace->InPlaceDeactivate();
}
