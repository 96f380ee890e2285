// The circular arc element. Key points: 0 the centre, 1 the start, 2 the
// end, 3 the mid point. Moving the centre moves the arc; moving an end turns
// and scales the arc about the other end; moving the mid point bends the arc
// through it with both ends kept. Ids the arc does not own (the handles'
// virtual points) go to the dynamic point source.
#pragma once

#include <numbers>

#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_arc2d.h"

namespace host {

class ArcElement final
    : public ElementObject<IZArc2d, IZArcGeometry2d, IZArc2dKind, TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_ArcElement;
  // The class an arc is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_ArcAutomation;
  static ComPtr<ArcElement> Create() { return ComPtr<ArcElement>::Adopt(new ArcElement); }

  const char* KindName() const override { return "arc"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Arc2d* arc) override { return GetCurve(arc); }
  HRESULT SetGeometry(const Arc2d* arc) override { return SetCurve(arc); }
  HRESULT GetCenter(double* x, double* y) override;
  HRESULT SetCenter(double x, double y) override;
  HRESULT GetRadius(double* radius) override;
  HRESULT SetRadius(double radius) override;
  HRESULT GetStartAngle(double* angle) override;
  HRESULT SetStartAngle(double angle) override;
  HRESULT GetSweepAngle(double* angle) override;
  HRESULT SetSweepAngle(double angle) override;
  HRESULT GetStartPoint(double* x, double* y) override;
  HRESULT SetStartPoint(double x, double y) override { return SlideEnd(true, x, y); }
  HRESULT GetEndPoint(double* x, double* y) override;
  HRESULT SetEndPoint(double x, double y) override { return SlideEnd(false, x, y); }
  HRESULT GetArcCenter(double* x, double* y) override { return GetCenter(x, y); }
  HRESULT GetArcStartPoint(double* x, double* y) override { return GetStartPoint(x, y); }
  HRESULT GetArcEndPoint(double* x, double* y) override { return GetEndPoint(x, y); }
  HRESULT SetArcStartPoint(double x, double y) override { return SetStartPoint(x, y); }
  HRESULT SetArcEndPoint(double x, double y) override { return SetEndPoint(x, y); }
  HRESULT GetCurve(Arc2d* arc) override;
  HRESULT SetCurve(const Arc2d* arc) override;

  const Arc2d& arc() const { return arc_; }

 private:
  ArcElement() = default;
  HRESULT SlideEnd(bool start, double x, double y);

  // Kept with its first axis along +x, so that the start angle is the start
  // point's direction. A new arc is usable before its first SetGeometry: a
  // quarter of the unit circle.
  Arc2d arc_{{0.0, 0.0}, {1.0, 0.0}, 1.0, 1.0, 0.0, std::numbers::pi / 2, 1};
};

}  // namespace host
