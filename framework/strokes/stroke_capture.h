// SkStrokeCapture: the free-hand stroke a placement or trim command takes
// while the left button is held. It draws the stroke straight into the view
// window (R2_NOT, so drawing it again takes it away), hands the points to
// the recogniser on release and keeps the recognised curves until the
// command has placed them; then it relates each element placed from the
// stroke to what lies under its ends and to the element placed before it.
#pragma once

#include <vector>

#include "framework/inference/constraint_collector.h"
#include "framework/locate/view_point.h"
#include "framework/preferences/relation_prefs.h"
#include "framework/strokes/recognized_curve.h"
#include "host/comkit/com_object.h"
#include "host/vecmath/points_vectors.h"
#include "host/zengine/iz_view.h"

class SkSMHelper;

class SkStrokeCapture {
 public:
  SkStrokeCapture();
  ~SkStrokeCapture();
  SkStrokeCapture(const SkStrokeCapture&) = delete;
  SkStrokeCapture& operator=(const SkStrokeCapture&) = delete;

  // keyFlags are the message's and not read.
  HRESULT OnButtonDown(int keyFlags, int x, int y, IUnknown* view, IUnknown* document);
  HRESULT OnMouseMove(int keyFlags, int x, int y);
  // mode is the command's tolerance mode, which the recogniser no longer
  // needs; options are kept for the relationships of the placed elements.
  HRESULT OnButtonUp(int keyFlags, int x, int y, int wantedKinds, int mode, int options);

  // 1 when a recognised curve is large enough to place; ends the stroke.
  int HasSizeableCurve(IUnknown* view);
  HRESULT GetCurveCount(int* count);
  // The records stay owned by the capture.
  HRESULT GetCurves(int maxCount, RecognizedCurve out[], int* got, int first);
  void Reset();

  // Relates an element the owner placed from a curve of this stroke (or by
  // points) to the elements under its ends and to the element before it.
  HRESULT ApplyRelationships(IUnknown* element, IUnknown* reserved, int curveKind, IUnknown* owner, IUnknown* view,
                             SkSMHelper* helper);

  // Read by tests: the stroke's points in view pixels.
  const std::vector<ViewPoint>& points() const { return points_; }
  bool stroking() const { return stroking_; }

 private:
  // Relationship kinds whose infer flags the capture reads.
  enum InferFlag { kInferConnect, kInferTangent, kInferPerpendicular, kInferHorizontal, kInferVertical, kInferCount };

  HRESULT StorePoint(int x, int y);
  HWND ViewWindow() const;
  bool ViewHoldsCapture() const;
  // Draws the polyline through the first count points with R2_NOT.
  void InvertPolyline(std::size_t count) const;
  void Recognize(int wantedKinds);

  // The relationship steps of ApplyRelationships.
  HRESULT ApplyAtEnds(IUnknown* element, int curveKind, SkSMHelper* helper);
  // end: a world point of the current element, keyPoint: its key point.
  HRESULT InferAndCommitAt(Point2d end, LONG keyPoint, SkSMHelper* helper);
  HRESULT InferAtEnd(Point2d end, LONG keyPoint, SkSMHelper* helper);
  HRESULT KeepTiesToWhatLiesUnder();
  HRESULT BindToEndPoint();
  HRESULT FinishRelationships(SkSMHelper* helper);
  HRESULT RelateToPrevious();
  HRESULT MakeTangent(IUnknown* first, IUnknown* second);
  HRESULT MakePerpendicular(IUnknown* first, IUnknown* second);
  HRESULT MakeHorizontal(IUnknown* line);
  HRESULT MakeVertical(IUnknown* line);
  HRESULT ConnectToPrevious();
  HRESULT MakeRelationshipBetween(RelationKind kind, IUnknown* first, LONG firstKeyPoint, IUnknown* second,
                                  LONG secondKeyPoint);
  HRESULT MakeRelationshipOn(RelationKind kind, IUnknown* line);
  HRESULT CommitAndClear();
  bool Infers(InferFlag flag) const { return inferFlags_[flag] != 0; }

  std::vector<ViewPoint> points_;
  // Points [0, drawnCount_) are on the screen: the release point is stored
  // without being drawn, so the erase must stop before it.
  std::size_t drawnCount_ = 0;
  bool stroking_ = false;
  LONG inferFlags_[kInferCount] = {};
  ViewPoint last_ = kNoPoint;
  host::ComPtr<IZView> view_;
  RecognizedCurveList curves_;
  host::ComPtr<IUnknown> document_;
  SkConstraintCollector collector_;
  bool startPending_ = false;
  bool endPending_ = false;
  host::ComPtr<IUnknown> previous_;
  int previousKind_ = 0;
  host::ComPtr<IUnknown> current_;
  int currentKind_ = 0;
  SkRelationPrefs prefs_;
  int options_ = 0;

  // Held only while ApplyRelationships runs.
  IUnknown* owner_ = nullptr;
  IUnknown* relationView_ = nullptr;

  static constexpr ViewPoint kNoPoint{-500, -500};
};
