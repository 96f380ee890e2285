// ProfileObject: the automation part of a host profile element: its parent
// feature, the plane it is drawn on, its check, and its display in the
// views of the active window.
#pragma once

#include "host/comkit/com_object.h"
#include "profiledata/module/object_patterns.h"
#include "profiledata/profiles/profile_interfaces.h"

namespace profiledata {

class ProfileObject final : public PartObject<IZProfileObject> {
 public:
  static AutomationObject* Make(IUnknown* outer);
  HRESULT Initialize() override;

  HRESULT Application(IDispatch** application) override;
  HRESULT Parent(IDispatch** parent) override;
  HRESULT GetRelatedObject(IDispatch** plane) override;
  // A profile on no plane is placed on it as a new profile would be; a
  // plane that is no IZProfilePlane is refused (E_NOINTERFACE).
  HRESULT SetRelatedObject(IUnknown* plane) override;
  HRESULT SetDisplayState(LONG state) override;
  HRESULT SetEditState(LONG state) override;
  HRESULT GetShown(SHORT* shown) override;
  // A view that refuses leaves the views already changed and the flag as it was.
  HRESULT PutShown(SHORT shown) override;
  HRESULT Check(LONG kind, LONG* status) override;
  // A second Attach keeps what the view set showed before the first.
  HRESULT Attach() override;
  HRESULT Detach() override;

 private:
  using PartObject::PartObject;
  IUnknown* CustomPart(REFIID riid) override;

  SHORT shown_ = 0;
  bool attached_ = false;
  host::ComPtr<IUnknown> savedShown_;  // what the active view set showed before Attach
};

}  // namespace profiledata
