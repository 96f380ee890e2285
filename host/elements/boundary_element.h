// The boundary element: a filled region, kept as copies of its loops and a
// fill point. It is filled where a point lies inside an odd number of loops.
//
// Handles (key points and dynamic points alike): 0 the fill point, which
// goes only where it fills the region; 1 the start of the first loop, which
// moves the whole boundary.
#pragma once

#include <vector>

#include "host/elements/boundary_recompute.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/handle_element_object.h"
#include "host/elements/iz_boundary2d.h"
#include "host/elements/relation_value.h"

namespace host {

class BoundaryElement final : public HandleElementObject<IZBoundary2d, IZBoundaryFillPoint, RelationValue> {
 public:
  static constexpr CLSID kClassId = CLSID_BoundaryElement;
  // The class a boundary is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_BoundaryAutomation;
  static ComPtr<BoundaryElement> Create() { return ComPtr<BoundaryElement>::Adopt(new BoundaryElement); }

  const char* KindName() const override { return "boundary"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;

  HRESULT SetGeometry(const Boundary2dGeometry* geometry) override;
  HRESULT GetBoundaryLoops(TypedCurve2dList** loops) override;
  HRESULT SetFillPoint(double x, double y) override;
  HRESULT GetFillPoint(double* x, double* y) override;
  HRESULT Recompute() override;

  Point2d fillPoint() const { return fill_; }
  // The bounding elements read with the boundary, handed over once to be related again.
  std::vector<SavedBound> TakeSavedBounds() { return std::move(savedBounds_); }

 private:
  BoundaryElement() = default;
  ~BoundaryElement() override;

  bool Fills(Point2d point) const;
  // Takes over checked loops, freeing what was held.
  void Adopt(TypedCurve2dList* loops, Point2d fill);

  TypedCurve2dList loops_{};  // curves of kind 'p', one per loop, owned with everything in them
  Point2d fill_{0.0, 0.0};
  std::vector<SavedBound> savedBounds_;
};

}  // namespace host
