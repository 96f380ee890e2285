// The base planes and their extent.
#include "host/partdoc/profile_plane.h"

#include <algorithm>

#include "host/partdoc/part_automation.h"

namespace host {

// Makes the part's reference planes and answers for their name, placement, extent and part
// document. Create attaches the dispatch part, and QueryInterface turns to it for interfaces that
// the plane lacks. SetPartDocument must be called before GetObjectDocument can succeed.
ComPtr<ProfilePlane> ProfilePlane::Create(std::u16string name, const Plane3d& plane) {
  RegisterPartAutomation();
  auto made = ComPtr<ProfilePlane>::Adopt(new ProfilePlane(std::move(name), plane));
  made->dispatch_.Attach(made->Unknown(), kProfilePlaneDispatch, static_cast<IZProfilePlane*>(made.Get()));
  return made;
}

HRESULT ProfilePlane::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = ComObject::QueryInterface(riid, object);
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT ProfilePlane::GetName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = SysAllocString(name_.c_str());
  // SysAllocString gives null when memory runs out; otherwise the caller owns the string and frees
  // it with SysFreeString.
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ProfilePlane::GetPlane(Plane3d* plane) {
  if (plane == nullptr) return E_POINTER;
  *plane = plane_;
  return S_OK;
}

HRESULT ProfilePlane::GetRange(Range3d* range, void*) {
  if (range == nullptr) return E_POINTER;
  // Turns plane coordinates into space: u steps along xAxis and v along yAxis, starting from the
  // origin.
  const auto corner = [this](double u, double v) {
    return Point3d{plane_.origin.x + u * plane_.xAxis.x + v * plane_.yAxis.x,
                   plane_.origin.y + u * plane_.xAxis.y + v * plane_.yAxis.y,
                   plane_.origin.z + u * plane_.xAxis.z + v * plane_.yAxis.z};
  };
  const Point3d a = corner(-1.0, -1.0);
  const Point3d b = corner(1.0, 1.0);
  // Minimum and maximum are taken per coordinate because an axis may point in a negative
  // direction. For "Front" the corners are (-1, 0, -1) and (1, 0, 1), so the range is flat in y.
  range->low = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  range->high = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  return S_OK;
}

HRESULT ProfilePlane::GetObjectDocument(IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = part_;
  // The null has already been stored in *document, so a plane without a part document gives null
  // along with the failure.
  if (part_ == nullptr) return E_FAIL;
  part_->AddRef();
  return S_OK;
}

BasePlanes CreateBasePlanes() {
  const Point3d origin{0.0, 0.0, 0.0};
  const UnitVector3d x{1.0, 0.0, 0.0};
  const UnitVector3d y{0.0, 1.0, 0.0};
  const UnitVector3d z{0.0, 0.0, 1.0};
  // The order must match the fields of BasePlanes (top, front, right), since the braces fill them
  // by position.
  return {ProfilePlane::Create(u"Top", {origin, x, y}), ProfilePlane::Create(u"Front", {origin, x, z}),
          ProfilePlane::Create(u"Right", {origin, y, z})};
}

}  // namespace host
