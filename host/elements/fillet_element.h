// The fillet element: an arc between two legs, tangent to both, the legs
// ending at its tangent points. It holds its legs and the radius and corner
// it was asked for, so that it fits itself again when a leg changes.
// Key points are the arc's: 0 the centre, 1 and 2 the tangent points, 3 the
// mid point; they follow the legs and are not moved on their own. Key point
// 4 is not the fillet's: moves of it go to the dynamic point source, the
// handle object that fits the fillet again through the dragged point.
#pragma once

#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/fillet_fit.h"
#include "host/elements/fillet_interfaces.h"
#include "host/elements/fillet_relation.h"
#include "host/elements/relation_value.h"

namespace host {

class FilletElement final : public ElementObject<IZFillet2d, IZFillet2dKind, RelationValue>, public LegFollower {
 public:
  static constexpr CLSID kClassId = CLSID_FilletElement;
  // The class a fillet is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_FilletAutomation;
  static ComPtr<FilletElement> Create() { return ComPtr<FilletElement>::Adopt(new FilletElement); }

  const char* KindName() const override { return "fillet"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  std::vector<NamedElement> NamedElements() const override { return legs_.Named(); }

  HRESULT SetRadius(double radius) override { return Refit(radius, pick_.x, pick_.y); }
  HRESULT GetRadius(double* radius) override;
  HRESULT RefitThroughPoint(double x, double y) override { return Refit(-1.0, x, y); }
  HRESULT GetLegs(IUnknown** first, IUnknown** second) override;
  HRESULT GetArc(Arc2d* arc) override;
  HRESULT SetArc(const Arc2d* arc) override;
  HRESULT Refit(double radius, double x, double y) override;

  HRESULT FollowLegs() override;

  // Fits the fillet to new legs, cutting them; S_FALSE changes nothing.
  HRESULT Fit(IUnknown* first, IUnknown* second, double radius, Point2d pick);
  const Arc2d& arc() const { return arc_; }

 private:
  FilletElement() = default;
  void Take(const FilletFit& fit);

  Arc2d arc_{{0.0, 0.0}, {1.0, 0.0}, 1.0, 1.0, 0.0, 1.0, 1};
  double radius_ = 1.0;
  // The corner the fillet sits in: a point on the legs' fillet side. After
  // each fit it is the arc's centre, a radius from each leg, so that a leg
  // moved by less than that still has it on the same side (the arc's mid
  // point may lie a hair from a leg).
  Point2d pick_{0.0, 0.0};
  LegPair legs_;
};

}  // namespace host
