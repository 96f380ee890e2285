// KeyPointCommand: the relationship commands that take key points (end
// points and centres) as well as whole elements: horizontal/vertical, fix,
// point-on and collinear. On every move the inference helper looks for a
// key point under the cursor and reports it, as a tentative key-point
// connection, in the collector of the current step; the click takes it.
#pragma once

#include <vector>

#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/relation_kind.h"
#include "relationships/constraint_target.h"

// An element held by its COM identity with one of its key points.
struct HeldKeyPoint {
  host::ComPtr<IUnknown> element;
  LONG keyPoint = -1;
};

class KeyPointCommand : public ConstraintTarget {
  DECLARE_DYNAMIC(KeyPointCommand)

 public:
  static constexpr int kMaxCollectors = 3;
  static constexpr RelationKind kPointOnKind = 0;
  static constexpr RelationKind kEndPointKind = 1;
  static constexpr RelationKind kCenterKind = 3;
  static constexpr RelationKind kCrossingKind = 4;

  HRESULT OnIdle(LONG count) override;
  HRESULT StartOver() override;

  // The elements the current collector's first relationship ties the
  // cursor to, with their key points (-1: the whole element), in order: the
  // key point under the cursor, the element it lies on, or the two that
  // cross there. The cursor's own side has no element and is left out.
  HRESULT InferredOperands(std::vector<HeldKeyPoint>* operands);
  // The first of them; an empty record when nothing is inferred.
  HeldKeyPoint InferredKeyPoint();
  // The first type code in the current collector (17: nothing inferred).
  LONG TypeCode();
  // Both slots of the current collector are empty.
  bool NothingInferred();

 protected:
  KeyPointCommand();

  // The engine offers only these kinds, each while the user infers it.
  void OfferKinds(std::initializer_list<RelationKind> kinds);
  // Whether the base's element hover runs on this move.
  virtual bool HoversElements() { return true; }
  // Highlights what a click would take; called after every move.
  virtual HRESULT ShowKeyPointCandidates() = 0;
  // Also locates at once at the click, so the inference is current even
  // when it waits for a pause.
  virtual bool LocatesAtClick() { return false; }

  void OnLButtonDown(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

  // Infers at the window point into the current collector.
  HRESULT InferAt(POINT pixel, LONG deferred);
  // Lights the elements a click would take (by COM identity) in place of
  // those lit before, then draws the indicators beside them.
  HRESULT ShowCandidates(const std::vector<IUnknown*>& elements);
  // Clears the collectors and the helper.
  void ResetInference();

  SkSMHelper helper_;
  SkConstraintCollector collectors_[kMaxCollectors];
  Point2d points_[kMaxCollectors] = {};
  int collectorIndex_ = 0;

 private:
  std::vector<host::ComPtr<IUnknown>> shownCandidates_;
};
