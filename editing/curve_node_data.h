// CurveNodeData: one B-spline element held in its piecewise Bezier form for
// editing. It says which control point belongs to which node, measures the
// continuity at each node, opens and closes the curve, and writes the form
// back to the element only when an edit changed it.
#pragma once

#include <vector>

#include "editing/curve_edit_state.h"
#include "framework/display/display_handles.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_records.h"
#include "host/elements/iz_bspline_curve2d.h"

// Every caller measures continuity against this bend.
inline constexpr double kContinuityThresholdDegrees = 0.5;

// A Bezier form larger than this is refused rather than allocated.
inline constexpr long long kLargestBezierPoleCount = 1LL << 22;

class CurveNodeData {
 public:
  CurveNodeData() = default;
  ~CurveNodeData();
  CurveNodeData(const CurveNodeData&) = delete;
  CurveNodeData& operator=(const CurveNodeData&) = delete;

  // Forgets the selection, the mode and the form without writing it.
  void Reset();
  // The element whose curve is edited (null: none); E_NOINTERFACE for one that is no B-spline.
  HRESULT Attach(IUnknown* element);
  // Writes a changed form back first, then holds the Bezier form of source.
  // E_INVALIDARG (nothing changes) for an order below 2 or above the pole
  // count, or a form too large; E_FAIL when the curve library refuses it.
  HRESULT Load(const BspCurve2d& source);
  // Loads the attached element's curve.
  HRESULT LoadFromElement();
  // Writes a changed form to the element and frees it.
  HRESULT Store();
  // Writes a changed form to the element (announced first) and keeps it.
  HRESULT WriteBack();
  // Frees the form without writing it.
  void Free();
  // Free, and lets go of the element.
  void Release();

  // Rebuilds the curve through its nodes, closed at its last node.
  HRESULT Close();
  // With an open request pending, turns the closed curve into an open one
  // that starts at node k and ends at p (where the user grabbed it).
  HRESULT OpenAt(int node, Point2d p);

  // kContinuity* of node i of the form.
  int ContinuityAt(int node, double thresholdDegrees) const;
  // One value per control point: each node's continuity, on it and its handles.
  void FillContinuity();
  void FreeContinuity();
  const std::vector<int>& continuity() const { return continuity_; }
  // Writes value at the node and its handles (both sides of a closed seam).
  void MarkNode(int node, int value);
  void MarkAll(int value);

  // Selects the node of control point i and tells the edit state which
  // neighbours exist; SyncSelected takes the selection back from it.
  void SelectNode(int index);
  void SyncSelected();

  // A record for every control point of the form, in view pixels: the
  // selected node and its handles as open marks with the handles linked to
  // it, other nodes as filled marks, other handles hidden.
  HRESULT BuildKeyPointRecords(IUnknown* view, std::vector<KeyPointRecord>* records) const;
  // E_INVALIDARG for an index outside the form; E_FAIL when the pole cannot be set.
  HRESULT SetPoleFromViewPoint(IUnknown* view, int index, ViewPoint point);
  // The element's node number (from 1) nearest to the world point; 0 without an element.
  HRESULT NodeOfPoint(Point2d world, LONG* node) const;
  // The control point index of the element's node number k (from 1).
  int NodeIndexOfNumber(LONG k) const;

  // Node arithmetic over the form: every (order - 1)-th control point is a node.
  int PieceStep() const;
  bool IsNode(int index) const;
  bool IsEndNode(int index) const;
  int NodeOf(int index) const;
  int NextNode(int node) const;
  int PreviousNode(int node) const;
  // Two indexes of one node: equal, or the two ends of a closed curve's seam.
  bool IsSameNode(int a, int b) const;

  bool loaded() const { return loaded_; }
  bool changed() const { return changed_; }
  // The element changed the curve itself: its Bezier form goes back too.
  void MarkChanged() { changed_ = loaded_; }
  int count() const { return loaded_ ? bezier_.poleCount : 0; }
  const BspCurve2d& bezier() const { return bezier_; }
  Point2d pole(int index) const { return bezier_.poles[index]; }
  IZBSplineCurve2d* curve() const { return curve_.Get(); }
  IUnknown* element() const { return element_.Get(); }

  // The closed flag the user set; IsCurveClosed is the curve's own closure.
  int closed() const { return closed_; }
  int IsCurveClosed() const;
  void SetClosed(int closed) { closed_ = closed; }
  int mode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  int selectedNode() const { return selectedNode_; }
  int rawIndex() const { return rawIndex_; }
  void SetRawIndex(int index) { rawIndex_ = index; }
  int currentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = index; }
  int openRequest() const { return openRequest_; }
  void SetOpenRequest(int request) { openRequest_ = request; }

 private:
  // The curve through points replaces the element's, loaded and written back.
  HRESULT RebuildThrough(const std::vector<Point2d>& points, int order, bool open);
  // The order of a curve rebuilt through count points; low is the count
  // below which the element's order gives way.
  int RebuildOrder(int count, int low) const;

  BspCurve2d bezier_{};
  bool loaded_ = false;
  bool changed_ = false;
  host::ComPtr<IUnknown> element_;
  host::ComPtr<IZBSplineCurve2d> curve_;
  // The element the continuity values were measured for.
  host::ComPtr<IUnknown> continuityOf_;
  std::vector<int> continuity_;
  int closed_ = 0;
  int mode_ = kContinuityTangent;
  int selectedNode_ = kNoNode;
  int rawIndex_ = -1;
  int currentIndex_ = 0;
  int openRequest_ = 0;
};
