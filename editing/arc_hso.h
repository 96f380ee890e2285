// HdlSvcObjectArc2D: the handle object of circular arcs ("Arc2d_HSO"). The
// mid point bulges the arc along its radial line, an end slides along the
// circle or stretches the arc by the way the pointer leaves it, and the
// inference moves those computed points as virtual key points of the arc.
#pragma once

#include "editing/drag_hso.h"
#include "framework/display/display_gtype2d.h"
#include "host/curves2d/curve_records.h"
#include "host/elements/iz_arc2d.h"

// The arc drag modes, which are also the ids of the virtual key points.
inline constexpr int kArcDragPlain = 0;
inline constexpr int kArcDragBulge = 10;
inline constexpr int kArcDragStretch = 12;
inline constexpr int kArcDragSlide = 13;

class HdlSvcObjectArc2D : public DragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectArc2D)

 public:
  HdlSvcObjectArc2D();

  HRESULT DrawHandles() override;
  HRESULT EraseHandles() override;
  HRESULT HideHandleMarks(LONG reserved) override;
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  // A step to the last view point answers S_FALSE.
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT ResetDrag() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;

  int arcDragMode() const { return arcDragMode_; }
  const ZDisplayGType2d& constructionLines() const { return construction_; }

 protected:
  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  HRESULT SetUpEndDrag();
  HRESULT SetUpBulgeDrag(IUnknown* element);
  // Slide or stretch, by where the dynamic point lies from the grabbed end.
  HRESULT DecideEndDrag();
  // The pointer's foot on the radial guide line, in world and view.
  HRESULT ProjectOnGuide(Point2d* world, ViewPoint* view);
  // The pointer (projected for the mid point) becomes the dynamic point,
  // and the inference locates there.
  HRESULT PlaceDynamicPoint(Point2d* world, ViewPoint* pointer, LONG deferred);
  // Moves the grabbed (or virtual) key point through the inference.
  HRESULT DriveInference(Point2d* world);
  HRESULT DrawConstructionLines(bool withZone);
  // The arc's interface, and its virtual key points, go with the held arc.
  void ForgetHeld() override;

  host::ComPtr<IZArc2d> arc_;
  ZDisplayGType2d construction_;
  Arc2d initialCurve_{};
  int arcDragMode_ = kArcDragPlain;
  Point2d grabbedEnd_{0.0, 0.0};
  Point2d otherEnd_{0.0, 0.0};
  Point2d initialMiddle_{0.0, 0.0};
  int initialSense_ = 1;
  Point2d tangentReference_{0.0, 0.0};
  int zoneFlag_ = 0;
  Line2d radialGuide_{};
  // The grabbed arc asks this object for its virtual key points.
  bool answersVirtualPoints_ = false;
};
