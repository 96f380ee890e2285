// A committed chamfer's dimensions of its keyed values: made through the
// dimension creation routines, driven, so that they show the values the
// chamfer keeps rather than hold its legs.
#include "transform/chamfer_dimensions.h"

#include "framework/command/interface_holder.h"
#include "framework/create/create_dimension.h"
#include "framework/create/create_elements.h"
#include "host/dimensions/iz_dimension.h"
#include "host/helper/extension_object.h"

namespace {

// The factory's axis for what the chamfer's dimensions measure.
constexpr LONG kImplicitAxis = 2;

HRESULT SetFactoryAxis(IUnknown* document) {
  InterfaceHolder<IUnknown> extension;
  HRESULT result = GetExtensionObject(kDimensionFactoryExtensionId, document, extension.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZDimensionFactory> factory;
  result = extension->QueryInterface(IZDimensionFactory::iid, factory.OutVoid());
  if (SUCCEEDED(result)) result = factory->SetAxis(kImplicitAxis);
  return result;
}

DimPick PickAt(Point2d at) { return DimPick{at.x, at.y, 0, 0}; }

// From the corner's point to the leg, which is taken at its key point where
// the chamfer meets it: the distance along the leg.
HRESULT DimensionSetback(IUnknown* document, IUnknown* cornerPoint, Point2d corner, IUnknown* leg, Point2d meeting) {
  const DimPick cornerPick = PickAt(corner);
  const DimPick legPick = PickAt(meeting);
  return CreateDistanceDimension(document, cornerPoint, &cornerPick, 0, leg, &legPick, 1, 0, 0, nullptr, nullptr,
                                 nullptr);
}

}  // namespace

HRESULT DimensionKeyedChamfer(IUnknown* document, IUnknown* owner, IZChamfer2d* chamfer, Point2d corner,
                              const KeyedChamferValues& keyed) {
  if (document == nullptr || chamfer == nullptr) return E_POINTER;
  if (!keyed.angleLocked && !keyed.firstSetbackEntered && !keyed.secondSetbackEntered) return S_OK;
  HRESULT result = SetFactoryAxis(document);
  Point2d ends[2]{};
  if (SUCCEEDED(result)) result = chamfer->GetEndPoints(&ends[0].x, &ends[0].y, &ends[1].x, &ends[1].y);
  InterfaceHolder<IUnknown> legs[2];
  if (SUCCEEDED(result)) result = chamfer->GetLegs(legs[0].Out(), legs[1].Out());
  InterfaceHolder<IUnknown> cornerPoint;
  if (SUCCEEDED(result)) result = HCreatePoint2d(owner, &corner, nullptr, cornerPoint.Out(), 0);
  if (FAILED(result)) return result;
  if (keyed.angleLocked) {
    InterfaceHolder<IUnknown> endPoints[2];
    for (int i = 0; i < 2 && SUCCEEDED(result); ++i) result = HCreatePoint2d(owner, &ends[i], nullptr, endPoints[i].Out(), 0);
    // The angle at the first end, between its leg (towards the corner) and
    // the chamfer (towards the second end).
    const DimPick picks[3] = {PickAt(ends[0]), PickAt(corner), PickAt(ends[1])};
    if (SUCCEEDED(result)) {
      result = CreateThreeElementAngleDimension(document, endPoints[0].Get(), &picks[0], 0, cornerPoint.Get(), &picks[1],
                                                0, endPoints[1].Get(), &picks[2], 0, 0, 0, nullptr, nullptr, nullptr);
    }
  }
  if (SUCCEEDED(result) && keyed.firstSetbackEntered) {
    result = DimensionSetback(document, cornerPoint.Get(), corner, legs[0].Get(), ends[0]);
  }
  if (SUCCEEDED(result) && keyed.secondSetbackEntered) {
    result = DimensionSetback(document, cornerPoint.Get(), corner, legs[1].Get(), ends[1]);
  }
  return result;
}
