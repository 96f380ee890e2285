// The B-spline curve element: a free-form curve the user edits node by node.
//
// Key points are the curve's poles, 0 .. poleCount - 1, so that editors can
// address every control point of the piecewise Bezier form they write back.
// Every pole is an ordinary point the user drags by itself. Moving either pole
// of a closed curve's seam moves both.
#pragma once

#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_bspline_curve2d.h"

namespace host {

// A valid B-spline of finite poles and knots.
bool IsUsableBspCurve(const BspCurve2d* curve);
// The saved form of a curve record: its order, form, poles and knots.
nlohmann::json BsplineToJson(const BspCurve2d& curve);
// A usable curve read from its saved form into out, with data of its own;
// false (out untouched) with the reason otherwise.
bool BsplineFromJson(const nlohmann::json& saved, BspCurve2d* out, std::string* error);

class BsplineElement final : public ElementObject<IZBSplineCurve2d, IZBSplineGeometry2d, IZBSplineCurve2dKind,
                                                  TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_BsplineElement;
  // The class a B-spline curve is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_BsplineAutomation;
  static ComPtr<BsplineElement> Create() { return ComPtr<BsplineElement>::Adopt(new BsplineElement); }

  const char* KindName() const override { return "bspline"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const override;
  std::vector<KeyPoint> KeyPoints() const override;
  std::optional<KeyPoint> KeyPointAt(int index) const override;
  int KeyPointCount() const override { return HasCurve() ? curve_.poleCount : 0; }
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(BspCurve2d** curve) override { return GetCurve(curve); }
  HRESULT SetGeometry(const BspCurve2d* curve) override { return SetCurve(curve); }
  HRESULT GetCurve(BspCurve2d** curve) override;
  HRESULT SetCurve(const BspCurve2d* curve) override;
  HRESULT GetLength(double* length) override;
  HRESULT GetBspCurveOrder(LONG* order) override;
  HRESULT GetBspCurveNodeAtPoint(double x, double y, LONG* node) override;
  HRESULT InsertBspCurveNode(LONG times, double x, double y) override;
  HRESULT DeleteBspCurveNode(LONG node) override;

  // The curve the element holds; poles and knots are null before the first SetCurve.
  const BspCurve2d& curve() const { return curve_; }

 private:
  BsplineElement() = default;
  ~BsplineElement() override;

  bool HasCurve() const { return curve_.poles != nullptr; }
  bool IsClosed() const;
  // Takes over the data of a checked curve, freeing what was held.
  void Adopt(BspCurve2d* curve);

  BspCurve2d curve_{};  // its poles and knots come from the task allocator and belong to the element
};

}  // namespace host
