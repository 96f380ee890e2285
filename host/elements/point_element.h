// The point element: a single position, shown and located as a point mark.
// Key point 0 is the position itself, its only handle.
#pragma once

#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_point2d.h"

namespace host {

class PointElement final : public ElementObject<IZPoint2d, IZPointGeometry2d, IZPoint2dKind> {
 public:
  static constexpr CLSID kClassId = CLSID_PointElement;
  // The class a point is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_PointAutomation;
  static ComPtr<PointElement> Create() { return ComPtr<PointElement>::Adopt(new PointElement); }

  const char* KindName() const override { return "point"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Point2d* point) override { return GetPointLocation(point); }
  HRESULT SetGeometry(const Point2d* point) override;
  HRESULT GetPointLocation(Point2d* point) override;
  HRESULT GetXY(double* x, double* y) override;
  HRESULT GetX(double* x) override;
  HRESULT GetY(double* y) override;
  HRESULT SetX(double x) override { return SetXY(x, position_.y); }
  HRESULT SetY(double y) override { return SetXY(position_.x, y); }
  HRESULT SetXY(double x, double y) override;

  Point2d position() const { return position_; }

 private:
  PointElement() = default;

  Point2d position_{0.0, 0.0};
};

}  // namespace host
