// The elliptical arc element. Key points: 0 the centre, 1 the start, 2 the
// end, 3 the mid point by length. Moving the centre moves the arc; moving an
// end turns and scales the arc about the other end; moving the mid point
// turns and scales it about the centre, so along the ray from the centre it
// only scales.
#pragma once

#include <numbers>

#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_elliptical_arc2d.h"

namespace host {

class EllipticalArcElement final : public ElementObject<IZEllipticalArc2d, IZArcGeometry2d, IZEllipticalArc2dKind,
                                                        TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_EllipticalArcElement;
  // The class an elliptical arc is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_EllipticalArcAutomation;
  static ComPtr<EllipticalArcElement> Create() { return ComPtr<EllipticalArcElement>::Adopt(new EllipticalArcElement); }

  const char* KindName() const override { return "elliptical-arc"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Arc2d* arc) override { return GetCurve(arc); }
  HRESULT SetGeometry(const Arc2d* arc) override;
  HRESULT GetStartPoint(double* x, double* y) override;
  HRESULT SetStartPoint(double x, double y) override { return SlideEnd(true, x, y); }
  HRESULT GetEndPoint(double* x, double* y) override;
  HRESULT SetEndPoint(double x, double y) override { return SlideEnd(false, x, y); }
  HRESULT GetCenter(double* x, double* y) override;
  HRESULT SetCenter(double x, double y) override;
  HRESULT GetOrientation(double* angle) override;
  HRESULT SetOrientation(double angle) override;
  HRESULT GetStartAngle(double* angle) override;
  HRESULT SetStartAngle(double angle) override;
  HRESULT GetSweepAngle(double* angle) override;
  HRESULT SetSweepAngle(double angle) override;
  HRESULT GetPrimaryRadius(double* radius) override;
  HRESULT SetPrimaryRadius(double radius) override;
  HRESULT GetSecondaryRadius(double* radius) override;
  HRESULT SetSecondaryRadius(double radius) override;
  HRESULT GetCurve(Arc2d* arc) override;

  const Arc2d& arc() const { return arc_; }

 private:
  EllipticalArcElement() = default;
  HRESULT SlideEnd(bool start, double x, double y);

  // A new arc is usable before its first SetGeometry: a quarter of the
  // ellipse of radii 2 and 1 at the origin.
  Arc2d arc_{{0.0, 0.0}, {1.0, 0.0}, 2.0, 1.0, 0.0, std::numbers::pi / 2, 1};
};

}  // namespace host
