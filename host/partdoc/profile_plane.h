// A reference plane of the part: the base planes "Top", "Front" and "Right"
// through the origin, on which profiles are drawn.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/dispatchkit/own_dispatch.h"
#include "host/elements/iz_graphic_object.h"
#include "host/partdoc/iz_profile_plane.h"
#include "host/persist/iz_object_document.h"

namespace host {

class ProfilePlane final : public ComObject<IZProfilePlane, IZGraphicObject, IZObjectDocument> {
 public:
  static ComPtr<ProfilePlane> Create(std::u16string name, const Plane3d& plane);
  // Scripts reach a plane's name through its dispatch part.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  HRESULT GetName(BSTR* name) override;
  HRESULT GetPlane(Plane3d* plane) override;
  // Planes are drawn by the part views, not the drawing's.
  HRESULT Draw(GraphicContext*) override { return S_OK; }
  // The square of side 2 about the origin that the plane's axes span.
  HRESULT GetRange(Range3d* range, void* margin) override;
  // The part document the plane belongs to.
  HRESULT GetObjectDocument(IUnknown** document) override;
  // Not counted: the part document owns its planes.
  void SetPartDocument(IUnknown* part) { part_ = part; }

  const std::u16string& name() const { return name_; }
  // The plane's placement changes; its profiles follow at the next recompute.
  void SetPlane(const Plane3d& plane) { plane_ = plane; }

 private:
  ProfilePlane(std::u16string name, const Plane3d& plane) : name_(std::move(name)), plane_(plane) {}
  std::u16string name_;
  Plane3d plane_;
  IUnknown* part_ = nullptr;
  dispatchkit::OwnDispatch dispatch_;
};

// "Top" (axes x, y), "Front" (x, z) and "Right" (y, z), each through the origin.
struct BasePlanes {
  ComPtr<ProfilePlane> top;
  ComPtr<ProfilePlane> front;
  ComPtr<ProfilePlane> right;
};
BasePlanes CreateBasePlanes();

}  // namespace host
