// A line carried onto a plane: its ends, given in the plane's own axes,
// become points of the part's space.
#include "host/partdoc/ref_axis.h"

#include "host/elements/iz_line2d.h"
#include "host/partdoc/iz_profile_plane.h"
#include "host/partdoc/part_collection.h"

namespace host {
namespace {

// Carries a 2D line drawn on a profile plane into a pair of points in space, and serves the part's
// axes as a collection. RAThrough2dLine asks the plane for its placement and the line for its
// record, evaluates the line at both end parameters, maps the two points through the plane's axes
// and hands the new axis to the add_ callback. Reading goes through list_, which is built over the
// axes_ callback. Both classes answer interface queries themselves first and then through the
// dispatch part that Create attaches.
Point3d OnPlane(const Plane3d& plane, Point2d point) {
  return {plane.origin.x + point.x * plane.xAxis.x + point.y * plane.yAxis.x,
          plane.origin.y + point.x * plane.xAxis.y + point.y * plane.yAxis.y,
          plane.origin.z + point.x * plane.xAxis.z + point.y * plane.yAxis.z};
}

// The direction is used at its own length: origin (1, 2), direction (3, 0) and parameter 2 give
// (7, 2).
Point2d AtParameter(const Line2d& line, double parameter) {
  return {line.origin.x + parameter * line.direction.x, line.origin.y + parameter * line.direction.y};
}

}  // namespace

ComPtr<RefAxis> RefAxis::Create(const Point3d& start, const Point3d& end) {
  RegisterPartAutomation();
  auto axis = ComPtr<RefAxis>::Adopt(new RefAxis(start, end));
  // Attached only once the object exists and is held by a ComPtr, because the dispatch part is
  // given the object's own identity and interface pointer.
  axis->dispatch_.Attach(axis->Unknown(), kRefAxisDispatch, static_cast<IZRefAxis*>(axis.Get()));
  return axis;
}

HRESULT RefAxis::QueryInterface(REFIID riid, void** object) {
  // Only E_NOINTERFACE is passed on to the dispatch part; any other result, success or failure, is
  // returned as it came.
  const HRESULT own = ComObject::QueryInterface(riid, object);
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT RefAxis::GetAxis(Point3d* start, Point3d* end) {
  // Both pointers are checked before either is written, so a refused call leaves the caller's
  // points as they were.
  if (start == nullptr || end == nullptr) return E_POINTER;
  *start = start_;
  *end = end_;
  return S_OK;
}

ComPtr<RefAxisCollection> RefAxisCollection::Create(IUnknown* owner, Axes axes, AddAxis add) {
  RegisterPartAutomation();
  auto collection = ComPtr<RefAxisCollection>::Adopt(new RefAxisCollection(owner, std::move(axes), std::move(add)));
  collection->dispatch_.Attach(collection->Unknown(), kRefAxesDispatch, static_cast<IZRefAxes*>(collection.Get()));
  return collection;
}

RefAxisCollection::RefAxisCollection(IUnknown* owner, Axes axes, AddAxis add)
    : owner_(ComPtr<IUnknown>::Share(owner)), axes_(std::move(axes)), add_(std::move(add)) {
  // The parameter axes has been moved from by now, so the list must be built from the member
  // axes_.
  const ComPtr<PartCollection> list = PartCollection::Create(axes_);
  list_ = ComPtr<IZPartCollection>::Share(list.Get());
}

HRESULT RefAxisCollection::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = ComObject::QueryInterface(riid, object);
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT RefAxisCollection::Item(VARIANT index, IDispatch** item) { return list_->Item(index, item); }
HRESULT RefAxisCollection::_NewEnum(IUnknown** enumerator) { return list_->_NewEnum(enumerator); }
HRESULT RefAxisCollection::Count(LONG* count) { return list_->Count(count); }

HRESULT RefAxisCollection::RAThrough2dLine(IDispatch* plane, IDispatch* line, IDispatch** axis) {
  if (axis == nullptr) return E_POINTER;
  *axis = nullptr;
  const auto onPlane = QueryPtr<IZProfilePlane>(plane);
  const auto drawn = QueryPtr<IZLineGeometry2d>(line);
  if (!onPlane || !drawn) return E_INVALIDARG;
  Plane3d placement{};
  Line2d record{};
  HRESULT result = onPlane->GetPlane(&placement);
  // The line is read only once the plane has given its placement; the first failure is returned
  // before an axis is made or added.
  if (SUCCEEDED(result)) result = drawn->GetGeometry(&record);
  if (FAILED(result)) return result;
  const ComPtr<RefAxis> made = RefAxis::Create(OnPlane(placement, AtParameter(record, record.startParam)),
                                               OnPlane(placement, AtParameter(record, record.endParam)));
  add_(ComPtr<IUnknown>::Share(made->Unknown()));
  return made->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(axis));
}

// The copy's reference is detached to the caller, who must release it, while owner_ keeps its own.
HRESULT RefAxisCollection::GetOwner(IUnknown** owner) {
  if (owner == nullptr) return E_POINTER;
  *owner = ComPtr<IUnknown>(owner_).Detach();
  return S_OK;
}

}  // namespace host
