// The hole circle element: a centre and three sizes, drawn as the circle of
// its first size. Its automation part (position and circle measures) is
// the profile automation library's, aggregated when the element is made.
#pragma once

#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_hole_circle2d.h"

namespace host {

class HoleCircleElement final : public ElementObject<IZHoleCircle2d, IZCircleGeometry2d> {
 public:
  static constexpr CLSID kClassId = CLSID_HoleCircleElement;
  static ComPtr<HoleCircleElement> Create();

  // Interfaces the element does not answer itself go to its automation part.
  HRESULT QueryInterface(REFIID riid, void** object) override;

  const char* KindName() const override { return "holeCircle"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;

  HRESULT GetGeometry(HoleCircleData* data) override;
  HRESULT SetGeometry(const HoleCircleData* data) override;
  // The circle of the first size.
  HRESULT GetGeometry(Ellipse2d* circle) override;
  HRESULT SetGeometry(const Ellipse2d* circle) override;

 private:
  HoleCircleElement() = default;
  Ellipse2d Circle() const;

  // Usable before its first SetGeometry: diameter 1 at the origin.
  HoleCircleData data_{0.0, 0.0, 1.0, -1.0, -1.0};
  ComPtr<IUnknown> automation_;  // the aggregated part's non-delegating IUnknown
};

}  // namespace host
