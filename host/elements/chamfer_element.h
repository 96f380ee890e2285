// The chamfer element: a line across the corner of two legs (lines, arcs or
// circles), the legs that have ends ending on it. It holds its legs, its values and the corner's quadrant, so
// that it fits itself again when a leg changes. Key points are the line's:
// 0 and 1 its ends, 2 its mid point; they follow the legs. Key point 3 is
// not the chamfer's: moves of it go to the dynamic point source, the handle
// object that moves the chamfer through the dragged point.
#pragma once

#include "host/elements/chamfer_fit.h"
#include "host/elements/chamfer_interfaces.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/fillet_relation.h"
#include "host/elements/relation_value.h"

namespace host {

class ChamferElement final : public ElementObject<IZChamfer2d, IZChamfer2dKind, RelationValue>, public LegFollower {
 public:
  static constexpr CLSID kClassId = CLSID_ChamferElement;
  // The class a chamfer is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_ChamferAutomation;
  // The values a new chamfer starts from, for the ones it is not given.
  static constexpr ChamferValues kStartValues{0.7853981633974483, 5.0, 5.0};
  static ComPtr<ChamferElement> Create() { return ComPtr<ChamferElement>::Adopt(new ChamferElement); }

  const char* KindName() const override { return "chamfer"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  std::vector<NamedElement> NamedElements() const override { return legs_.Named(); }

  HRESULT SetAngle(double a) override { return RefitA(pick_.x, pick_.y, a); }
  HRESULT GetAngle(double* a) override;
  HRESULT SetFirstSetback(double b) override { return RefitB(pick_.x, pick_.y, b); }
  HRESULT GetFirstSetback(double* b) override;
  HRESULT SetSecondSetback(double c) override { return RefitC(pick_.x, pick_.y, c); }
  HRESULT GetSecondSetback(double* c) override;
  HRESULT GetCorner(double* x, double* y) override;
  HRESULT GetEndPoints(double* x1, double* y1, double* x2, double* y2) override;
  HRESULT GetLegs(IUnknown** first, IUnknown** second) override;
  HRESULT RefitBC(double x, double y, double b, double c) override {
    return Refit({x, y}, ChamferGiven::kFirstSecond, {values_.angle, b, c});
  }
  HRESULT RefitAB(double x, double y, double a, double b) override {
    return Refit({x, y}, ChamferGiven::kAngleFirst, {a, b, values_.second});
  }
  HRESULT RefitAC(double x, double y, double a, double c) override {
    return Refit({x, y}, ChamferGiven::kAngleSecond, {a, values_.first, c});
  }
  HRESULT RefitA(double x, double y, double a) override {
    return Refit({x, y}, ChamferGiven::kAngle, {a, values_.first, values_.second});
  }
  HRESULT RefitB(double x, double y, double b) override {
    return Refit({x, y}, ChamferGiven::kFirst, {values_.angle, b, values_.second});
  }
  HRESULT RefitC(double x, double y, double c) override {
    return Refit({x, y}, ChamferGiven::kSecond, {values_.angle, values_.first, c});
  }
  HRESULT GetLine(Line2d* line) override;
  HRESULT SetLine(const Line2d* line) override;
  HRESULT RefitThroughPoint(double x, double y, double a) override;

  HRESULT FollowLegs() override;

  // Fits the chamfer to new legs or values, cutting the legs; S_FALSE
  // changes nothing.
  HRESULT Fit(IUnknown* first, IUnknown* second, Point2d pick, ChamferGiven given, ChamferValues values);
  Point2d start() const { return ends_[0]; }
  Point2d end() const { return ends_[1]; }
  const ChamferValues& values() const { return values_; }

 private:
  ChamferElement() = default;
  HRESULT Refit(Point2d pick, ChamferGiven given, ChamferValues values);
  void Take(const ChamferFit& fit);

  Point2d ends_[2]{{0.0, 0.0}, {1.0, 0.0}};
  Point2d corner_{0.0, 0.0};
  ChamferValues values_ = kStartValues;
  Point2d pick_{0.0, 0.0};  // in the corner's quadrant, near the corner, after each fit
  LegPair legs_;
};

}  // namespace host
