// The ellipse element. Key points: 0 the centre; 1 to 4 the points at the
// ellipse angles 0, pi/2, pi and 3 pi/2 (the ends of the first axis, then of
// the second, then the opposite ends); 5 the point at angle pi/4. Moving an
// axis end turns that axis towards the point and makes its radius the
// point's distance, the other radius kept; moving 5 turns and scales the
// whole ellipse about its centre, so along its ray it only scales.
#pragma once

#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_ellipse2d.h"

namespace host {

class EllipseElement final
    : public ElementObject<IZEllipse2d, IZEllipseGeometry2d, IZEllipse2dKind, TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_EllipseElement;
  // The class an ellipse is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_EllipseAutomation;
  static ComPtr<EllipseElement> Create() { return ComPtr<EllipseElement>::Adopt(new EllipseElement); }

  const char* KindName() const override { return "ellipse"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Ellipse2d* ellipse) override { return GetCurve(ellipse); }
  HRESULT SetGeometry(const Ellipse2d* ellipse) override { return SetCurve(ellipse); }
  HRESULT GetCenter(double* x, double* y) override;
  HRESULT SetCenter(double x, double y) override;
  HRESULT GetPrimaryRadius(double* radius) override;
  HRESULT SetPrimaryRadius(double radius) override;
  HRESULT GetSecondaryRadius(double* radius) override;
  HRESULT SetSecondaryRadius(double radius) override;
  HRESULT GetOrientation(double* angle) override;
  HRESULT SetOrientation(double angle) override;
  HRESULT GetPerimeter(double* length) override;
  HRESULT GetArea(double* area) override;
  HRESULT GetCurve(Ellipse2d* ellipse) override;
  HRESULT SetCurve(const Ellipse2d* ellipse) override;

  const Ellipse2d& ellipse() const { return ellipse_; }

 private:
  EllipseElement() = default;

  // A new ellipse is usable before its first SetGeometry: radii 2 and 1 at the
  // origin.
  Ellipse2d ellipse_{{0.0, 0.0}, {1.0, 0.0}, 2.0, 1.0, 1};
};

}  // namespace host
