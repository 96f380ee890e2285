// CornerHSO: what the fillet and chamfer handle objects share. A grab that
// re-fits the corner makes the grabbed element hand the moves of one key
// point it does not own to this object, which re-fits the corner through
// the point the relationship inference gives and undoes any re-fit that
// leaves the corner invalid; other grabs move the whole element.
#pragma once

#include "editing/drag_hso.h"
#include "editing/hso_body_hit.h"
#include "transform/geometry/corner_validity.h"

// The distance from the curve record that the corner's read gives.
template <class Corner, class Record, HRESULT (Corner::*read)(Record*)>
BodyDistance CornerCurveDistance(CurveKind kind) {
  return [kind](IUnknown* element, Point2d world, double* distance) {
    const auto corner = host::QueryPtr<Corner>(element);
    if (!corner) return E_NOINTERFACE;
    Record curve{};
    const HRESULT result = (corner.Get()->*read)(&curve);
    if (FAILED(result)) return result;
    return DistanceToCurve(&curve, kind, world, distance);
  };
}

class CornerHSO : public DragHSO {
  DECLARE_DYNAMIC(CornerHSO)

 public:
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;

 protected:
  // refitPoint: the key point id the corner's element hands over (the drag
  // code of a re-fit); kind: the corner's kind interface, which the locator
  // filters by; measure: how far a point lies from the corner's curve.
  CornerHSO(LONG refitPoint, const IID& kind, BodyDistance measure)
      : refitPoint_(refitPoint), kind_(kind), measure_(std::move(measure)) {}

  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;
  void ForgetHeld() override;

  // The drag code of a handle grab (its key point) or, for kBodyHit, of a
  // grab on the body away from the handles.
  static constexpr LONG kBodyHit = 100;
  virtual LONG DragCodeOf(LONG keyPoint) const = 0;
  // At the start of a re-fit drag: what the re-fits keep and test against.
  virtual HRESULT ReadCorner(IUnknown* element) = 0;
  virtual HRESULT RefitThrough(Point2d point) = 0;

  LegCurvePair legs_;

 private:
  HRESULT DriveInference(Point2d* world, ViewPoint* pointer, LONG deferred);

  LONG refitPoint_;
  const IID& kind_;
  BodyDistance measure_;
  bool answersRefitPoint_ = false;
};
