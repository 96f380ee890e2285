// SkDragAssist: when a line, B-spline, circle or arc starts on an existing
// element, the direction the user drags away in decides whether the new
// element continues that element tangentially or perpendicularly; the
// assist has the inference engine hold that while dragging and makes the
// real relationship when the element is finished.
#pragma once

#include "framework/inference/constraint_collector.h"
#include "host/comkit/com_object.h"
#include "host/vecmath/points_vectors.h"

class ZSMHelper2d;

class SkDragAssist {
 public:
  // The curve types of an anchor, indexing the enables.
  enum AnchorType { kAnchorLine, kAnchorEllipticalArc, kAnchorEllipse, kAnchorCircle, kAnchorBspline, kAnchorTypes };
  enum Direction { kTangent = 0, kPerpendicular = 1, kUndecided = 2, kNoRelation = 3 };

  SkDragAssist();
  SkDragAssist(const SkDragAssist&) = delete;
  SkDragAssist& operator=(const SkDragAssist&) = delete;

  void Reset();
  void ReleaseAnchor();
  // After the first data point: engages when the collector's first
  // relationship puts the start on an element that can be continued.
  HRESULT Begin(ConstraintCollector* collector, const Point2d& start);
  // E_FAIL when the anchor's curve cannot be continued.
  HRESULT SetStartPoint(const Point2d& start);
  // cursor and tolerance in world units; element: the one being placed, or null.
  HRESULT OnMouseMove(ZSMHelper2d* helper, double cursorX, double cursorY, IUnknown* element, double tolerance);
  HRESULT AddEngineRelations(ZSMHelper2d* helper, IUnknown* element);
  // *relationship null when none is to be made.
  HRESULT CreateRelationship(IUnknown* view, ZSMHelper2d* helper, IUnknown** relationship);

  bool IsEngaged() const { return engaged_ && direction_ != kNoRelation; }
  void GetTangentLine(Point2d* anchorPoint, Point2d* directionPoint) const;
  HRESULT GetAnchorElement(IUnknown** element) const;
  Direction direction() const { return direction_; }

  // The owning command narrows what may be continued.
  void SetTangentEnable(AnchorType type, bool on) { tangentEnables_[type] = on; }
  void SetPerpendicularEnable(AnchorType type, bool on) { perpendicularEnables_[type] = on; }
  // For a first relationship of type code 2 (key-point connection) or 3 (point on element).
  void SetEngageEnable(LONG typeCode, bool on);

 private:
  bool EngagesOn(LONG typeCode) const;
  HRESULT RemoveEngineRelations(ZSMHelper2d* helper);
  Direction DirectionTowards(Point2d cursor) const;

  bool tangentEnables_[kAnchorTypes] = {true, true, true, true, true};
  bool engageOnConnection_ = true;  // type code 2
  bool engageOnPointOn_ = true;     // type code 3
  bool engaged_ = false;
  bool relationsRegistered_ = false;
  LONG rememberTangent_ = 0;
  LONG rememberPerpendicular_ = 0;
  bool perpendicularEnables_[kAnchorTypes] = {true, true, true, true, true};
  bool perpendicularAllowed_ = true;
  Direction direction_ = kUndecided;
  LONG inferTangent_ = 0;
  LONG inferPerpendicular_ = 0;
  host::ComPtr<IUnknown> anchor_;
  LONG anchorKeyPoint_ = -1;
  LONG continuationRelation_ = 0;
  LONG anchorRelation_ = 0;
  Point2d directionPoint_{};
  Point2d anchorPoint_{};
  Point2d start_{};
};
