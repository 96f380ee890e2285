// The part's reference axes: the axis element, and the collection scripts
// and profile commands reach as the part document's "RefAxes", which makes
// an axis from a 2D line drawn on a plane.
#pragma once

#include <functional>

#include "host/comkit/com_object.h"
#include "host/dispatchkit/own_dispatch.h"
#include "host/elements/iz_owned_object.h"
#include "host/partdoc/iz_ref_axis.h"
#include "host/partdoc/part_automation.h"

namespace host {

class RefAxis final : public ComObject<IZRefAxis> {
 public:
  static ComPtr<RefAxis> Create(const Point3d& start, const Point3d& end);
  HRESULT QueryInterface(REFIID riid, void** object) override;
  HRESULT GetAxis(Point3d* start, Point3d* end) override;

  const Point3d& start() const { return start_; }
  const Point3d& end() const { return end_; }

 private:
  RefAxis(const Point3d& start, const Point3d& end) : start_(start), end_(end) {}
  Point3d start_;
  Point3d end_;
  dispatchkit::OwnDispatch dispatch_;
};

class RefAxisCollection final : public ComObject<IZRefAxes, IZOwnedObject> {
 public:
  // The axes as they are now, and where a new axis goes.
  using Axes = std::function<std::vector<ComPtr<IUnknown>>()>;
  using AddAxis = std::function<void(ComPtr<IUnknown>)>;
  static ComPtr<RefAxisCollection> Create(IUnknown* owner, Axes axes, AddAxis add);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  HRESULT Item(VARIANT index, IDispatch** item) override;
  HRESULT _NewEnum(IUnknown** enumerator) override;
  HRESULT Count(LONG* count) override;
  HRESULT RAThrough2dLine(IDispatch* plane, IDispatch* line, IDispatch** axis) override;
  HRESULT GetOwner(IUnknown** owner) override;
  // The collection stays its part document's.
  HRESULT SetOwner(IUnknown*) override { return E_NOTIMPL; }

 private:
  RefAxisCollection(IUnknown* owner, Axes axes, AddAxis add);
  ComPtr<IUnknown> owner_;
  Axes axes_;
  AddAxis add_;
  ComPtr<IZPartCollection> list_;
  dispatchkit::OwnDispatch dispatch_;
};

}  // namespace host
