// ConicHSO: the handle objects of ellipses and elliptical arcs. Their handle
// drags run through relations registered with the inference engine for the
// length of the drag, some with a construction line: a real line element
// whose start is held at the centre and whose direction is held, tied at its
// end to the dragged key point. The engine moves the dragged element alone,
// so the line's end is put at the pointer's foot on its ray and the key point
// driven there. The line is withdrawn at every drop, also after a failure.
#pragma once

#include "editing/drag_hso.h"

class ConicHSO : public DragHSO {
  DECLARE_DYNAMIC(ConicHSO)

 public:
  HRESULT ReleaseOperandData() override;
  // The drag is the inference helper's from the press to the release.
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

  const host::ComPtr<IUnknown>& constructionLine() const { return constructionLine_; }

 protected:
  ConicHSO() = default;

  // The shared start: S_FALSE, or the drag started and the element held.
  HRESULT StartConicDrag(const HandleHit& grab, LONG flags, LONG x, LONG y);
  // The line from the centre through the point, held, with its end tied to
  // the edited element's key point, which the drag drives.
  HRESULT HoldConstructionLine(Point2d centre, Point2d through, LONG editedKeyPoint);

  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

  // The key point of the dynamic element that the pointer moves, or -1
  // when no handle of this object is grabbed.
  LONG drivenKeyPoint_ = kWholeElement;

 private:
  // The pointer's foot on the construction line's ray, where its end goes.
  HRESULT FollowRay(Point2d* world);
  HRESULT UpdateDriven(Point2d* world);
  // An inferred relationship to the construction line would outlive it.
  HRESULT DiscardLineRelationships();

  host::ComPtr<IUnknown> constructionLine_;
};
