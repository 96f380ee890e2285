// The circle element. Key points: 0 the centre, 1 the end of the first axis
// (angle 0); moving 1 turns that axis towards the point and makes the radius
// its distance from the centre.
#pragma once

#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_circle2d.h"

namespace host {

class CircleElement final
    : public ElementObject<IZCircle2d, IZCircleGeometry2d, IZCircle2dKind, TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_CircleElement;
  // The class a circle is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_CircleAutomation;
  static ComPtr<CircleElement> Create() { return ComPtr<CircleElement>::Adopt(new CircleElement); }

  const char* KindName() const override { return "circle"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Ellipse2d* circle) override { return GetCurve(circle); }
  HRESULT SetGeometry(const Ellipse2d* circle) override { return SetCurve(circle); }
  HRESULT GetRadius(double* radius) override;
  HRESULT SetRadius(double radius) override;
  HRESULT GetDiameter(double* diameter) override;
  HRESULT SetDiameter(double diameter) override { return SetRadius(diameter / 2.0); }
  HRESULT GetCircumference(double* length) override;
  HRESULT GetArea(double* area) override;
  HRESULT GetCenter(double* x, double* y) override;
  HRESULT SetCenter(double x, double y) override;
  HRESULT GetAxisPoint(double* x, double* y) override;
  HRESULT GetCurve(Ellipse2d* circle) override;
  HRESULT SetCurve(const Ellipse2d* circle) override;

  const Ellipse2d& circle() const { return circle_; }

 private:
  CircleElement() = default;

  // A new circle is usable before its first SetGeometry: radius 1 at the
  // origin.
  Ellipse2d circle_{{0.0, 0.0}, {1.0, 0.0}, 1.0, 1.0, 1};
};

}  // namespace host
