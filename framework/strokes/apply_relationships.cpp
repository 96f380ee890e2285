// The relationships of an element placed from a stroke: those the pointer
// would have inferred at its start and end, and those that tie it to the
// element placed just before it (tangent or perpendicular, connected, and
// horizontal or vertical for a line).
#include <cmath>

#include "framework/inference/sk_sm_helper.h"
#include "framework/locate/view_conversions.h"
#include "framework/strokes/stroke_capture.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "host/vecmath/tolerance.h"

namespace {

// Relationship kinds made here (their classes come from the kinds' table).
constexpr RelationKind kConnectKind = 1;
constexpr RelationKind kHorizontalKind = 8;
constexpr RelationKind kVerticalKind = 10;
constexpr RelationKind kPerpendicularKind = 11;
constexpr RelationKind kTangentKind = 14;

// Option bits of the recognition that ask for relationships between the
// elements of one stroke.
constexpr int kOptionPerpendicular = 2;
constexpr int kOptionTangent = 4;
constexpr int kOptionRightAngles = 8;

struct EndKeyPoints {
  LONG start;
  LONG end;
};

// Key points of the ends of the curve kinds that have ends. The host
// numbers a B-spline's key points by its poles, so its end is the last.
bool EndKeyPointsOf(IUnknown* element, int kind, EndKeyPoints* keyPoints) {
  switch (kind) {
    case kStrokeLine:
      *keyPoints = {0, 1};
      return true;
    case kStrokeArc:
      *keyPoints = {1, 2};
      return true;
    case kStrokeBspline: {
      auto points = host::QueryPtr<IZKeyPoints>(element);
      LONG count = 0;
      if (!points || FAILED(points->GetCount(&count)) || count < 2) return false;
      *keyPoints = {0, count - 1};
      return true;
    }
    default:
      return false;
  }
}

HRESULT ReadEndPoints(IUnknown* element, int kind, Point2d* start, Point2d* end) {
  if (kind == kStrokeLine) {
    auto geometry = host::QueryPtr<IZLineGeometry2d>(element);
    Line2d line{};
    if (!geometry) return E_NOINTERFACE;
    if (const HRESULT result = geometry->GetGeometry(&line); FAILED(result)) return result;
    GetLine2dEndPoints(&line, start, end);
    return S_OK;
  }
  auto geometry = host::QueryPtr<IZArcGeometry2d>(element);
  Arc2d arc{};
  if (!geometry) return E_NOINTERFACE;
  if (const HRESULT result = geometry->GetGeometry(&arc); FAILED(result)) return result;
  GetArc2dEndPoints(&arc, start, end);
  return S_OK;
}

HRESULT ReadFirstPole(IUnknown* element, Point2d* pole) {
  auto geometry = host::QueryPtr<IZBSplineGeometry2d>(element);
  if (!geometry) return E_NOINTERFACE;
  BspCurve2d* curve = nullptr;
  if (const HRESULT result = geometry->GetGeometry(&curve); FAILED(result)) return result;
  const bool hasPole = curve != nullptr && curve->poleCount > 0;
  if (hasPole) *pole = curve->poles[0];
  FreeBspCurve2d(curve);
  return hasPole ? S_OK : E_FAIL;
}

}  // namespace

HRESULT SkStrokeCapture::ApplyRelationships(IUnknown* element, IUnknown*, int curveKind, IUnknown* owner,
                                            IUnknown* view, SkSMHelper* helper) {
  if (element == nullptr || owner == nullptr || view == nullptr || helper == nullptr) return E_FAIL;
  // The owner and the view are held for this call only.
  const auto keptOwner = host::ComPtr<IUnknown>::Share(owner);
  const auto keptView = host::ComPtr<IUnknown>::Share(view);
  owner_ = keptOwner.Get();
  relationView_ = keptView.Get();
  current_ = host::ComPtr<IUnknown>::Share(element);
  currentKind_ = curveKind;
  // Alt held while stroking keeps the stroke's ends free of relationships.
  if (helper->engine() != nullptr) helper->engine()->SetAltMode(1);
  HRESULT result = ApplyAtEnds(element, curveKind, helper);
  if (SUCCEEDED(result) && curveKind != kStrokeBspline) result = RelateToPrevious();
  if (SUCCEEDED(result)) {
    previous_ = current_;
    previousKind_ = currentKind_;
  }
  owner_ = nullptr;
  relationView_ = nullptr;
  return result;
}

HRESULT SkStrokeCapture::ApplyAtEnds(IUnknown* element, int curveKind, SkSMHelper* helper) {
  if (curveKind == kStrokeBspline) {
    Point2d pole{};
    HRESULT result = ReadFirstPole(element, &pole);
    startPending_ = true;
    if (SUCCEEDED(result)) result = InferAndCommitAt(pole, 0, helper);
    if (SUCCEEDED(result)) startPending_ = false;
    return result;
  }
  EndKeyPoints keyPoints{};
  const bool hasEnds = curveKind == kStrokeLine || curveKind == kStrokeArc;
  if (!hasEnds || !EndKeyPointsOf(element, curveKind, &keyPoints)) return S_OK;
  Point2d ends[2]{};
  if (startPending_ || endPending_) {
    if (const HRESULT result = ReadEndPoints(element, curveKind, &ends[0], &ends[1]); FAILED(result)) return result;
  }
  if (startPending_) {
    if (const HRESULT result = InferAndCommitAt(ends[0], keyPoints.start, helper); FAILED(result)) return result;
    startPending_ = false;
  }
  if (endPending_) {
    if (const HRESULT result = InferAndCommitAt(ends[1], keyPoints.end, helper); FAILED(result)) return result;
    endPending_ = false;
  }
  return S_OK;
}

HRESULT SkStrokeCapture::InferAndCommitAt(Point2d end, LONG keyPoint, SkSMHelper* helper) {
  HRESULT result = InferAtEnd(end, keyPoint, helper);
  if (SUCCEEDED(result)) result = BindToEndPoint();
  if (SUCCEEDED(result)) result = FinishRelationships(helper);
  return result;
}

HRESULT SkStrokeCapture::InferAtEnd(Point2d end, LONG keyPoint, SkSMHelper* helper) {
  ViewPoint at{};
  HRESULT result = ConvertWorldToViewQI(relationView_, &end, &at);
  if (SUCCEEDED(result)) result = collector_.Clear();
  if (SUCCEEDED(result)) result = helper->LocateAt(relationView_, at.x, at.y, 0);
  // The element is filed already: as the dynamic element the engine leaves
  // it out, or its own end would be the key point found, and a snap moves
  // that end as it would have moved under the pointer.
  if (SUCCEEDED(result)) result = helper->SetDynamicElement(current_.Get());
  // The exact end, not its pixel: nothing moves unless something is found.
  if (SUCCEEDED(result)) result = helper->UpdateAtPoint(relationView_, owner_, &end, &collector_, keyPoint);
  if (SUCCEEDED(result)) result = KeepTiesToWhatLiesUnder();
  return result;
}

// The stroke gave the element its shape: at an end only what lies under it
// counts, never an alignment with a key point elsewhere.
HRESULT SkStrokeCapture::KeepTiesToWhatLiesUnder() {
  auto tiesDown = [](LONG code) {
    return code == kRelationKeyPointConnection || code == kRelationPointOnElement || code == kRelationCrossing ||
           code == ConstraintCollector::kNoRelationship;
  };
  LONG first = ConstraintCollector::kNoRelationship;
  LONG second = ConstraintCollector::kNoRelationship;
  HRESULT result = collector_.GetTypeCodes(&first, &second);
  if (SUCCEEDED(result) && !tiesDown(second)) result = collector_.DiscardSecond();
  if (SUCCEEDED(result) && !tiesDown(first)) result = collector_.DiscardFirst();
  return result;
}

HRESULT SkStrokeCapture::BindToEndPoint() {
  EndKeyPoints keyPoints{};
  if (!EndKeyPointsOf(current_.Get(), currentKind_, &keyPoints)) return S_FALSE;
  if (!startPending_ && !endPending_) return S_FALSE;
  return collector_.BindOperand(current_.Get(), startPending_ ? keyPoints.start : keyPoints.end);
}

HRESULT SkStrokeCapture::FinishRelationships(SkSMHelper* helper) {
  HRESULT result = helper->SetDynamicElement(current_.Get());
  if (SUCCEEDED(result)) result = collector_.Commit(relationView_, 0);
  if (SUCCEEDED(result)) result = collector_.Clear();
  if (SUCCEEDED(result)) result = helper->SetDynamicElement(nullptr);
  if (SUCCEEDED(result)) result = helper->Reset();
  return result;
}

HRESULT SkStrokeCapture::RelateToPrevious() {
  HRESULT result = S_OK;
  if (previous_) {
    const bool bothLines = previousKind_ == kStrokeLine && currentKind_ == kStrokeLine;
    const bool bothArcs = previousKind_ == kStrokeArc && currentKind_ == kStrokeArc;
    // Horizontal and vertical lines meet at right angles already.
    const bool rightAnglesInferred = Infers(kInferHorizontal) || Infers(kInferVertical);
    if (!bothLines && Infers(kInferTangent) && (options_ & kOptionTangent) != 0) {
      result = MakeTangent(previous_.Get(), current_.Get());
    } else if (!bothArcs && Infers(kInferPerpendicular) && (options_ & kOptionPerpendicular) != 0 &&
               !rightAnglesInferred) {
      result = MakePerpendicular(previous_.Get(), current_.Get());
    }
    if (SUCCEEDED(result) && Infers(kInferConnect)) result = ConnectToPrevious();
  }
  if (FAILED(result) || currentKind_ != kStrokeLine) return result;
  if (!(Infers(kInferHorizontal) || Infers(kInferVertical)) || (options_ & kOptionRightAngles) == 0) return result;
  Point2d start{};
  Point2d end{};
  result = ReadEndPoints(current_.Get(), kStrokeLine, &start, &end);
  if (FAILED(result)) return result;
  // Equal within the tolerance: the end relationships may have moved an end
  // by a rounding error.
  return std::abs(start.y - end.y) > GetDistanceTolerance() ? MakeVertical(current_.Get())
                                                            : MakeHorizontal(current_.Get());
}

HRESULT SkStrokeCapture::MakeTangent(IUnknown* first, IUnknown* second) {
  return MakeRelationshipBetween(kTangentKind, first, -1, second, -1);
}

HRESULT SkStrokeCapture::MakePerpendicular(IUnknown* first, IUnknown* second) {
  return MakeRelationshipBetween(kPerpendicularKind, first, -1, second, -1);
}

HRESULT SkStrokeCapture::MakeHorizontal(IUnknown* line) { return MakeRelationshipOn(kHorizontalKind, line); }

HRESULT SkStrokeCapture::MakeVertical(IUnknown* line) { return MakeRelationshipOn(kVerticalKind, line); }

HRESULT SkStrokeCapture::ConnectToPrevious() {
  EndKeyPoints previousKeys{};
  EndKeyPoints currentKeys{};
  if (!previous_ || !current_ || !EndKeyPointsOf(previous_.Get(), previousKind_, &previousKeys) ||
      !EndKeyPointsOf(current_.Get(), currentKind_, &currentKeys)) {
    return E_FAIL;
  }
  return MakeRelationshipBetween(kConnectKind, previous_.Get(), previousKeys.end, current_.Get(), currentKeys.start);
}

HRESULT SkStrokeCapture::MakeRelationshipBetween(RelationKind kind, IUnknown* first, LONG firstKeyPoint,
                                                 IUnknown* second, LONG secondKeyPoint) {
  if (first == nullptr || second == nullptr) return E_FAIL;
  HRESULT result = collector_.Clear();
  if (SUCCEEDED(result)) {
    result = collector_.CreateRelationshipBetween(RelationKindOf(kind)->classId, first, firstKeyPoint, second,
                                                  secondKeyPoint);
  }
  if (SUCCEEDED(result)) result = CommitAndClear();
  return result;
}

HRESULT SkStrokeCapture::MakeRelationshipOn(RelationKind kind, IUnknown* line) {
  if (line == nullptr) return E_FAIL;
  HRESULT result = collector_.Clear();
  if (SUCCEEDED(result)) result = collector_.CreateRelationshipOn(RelationKindOf(kind)->classId, line, -1);
  if (SUCCEEDED(result)) result = CommitAndClear();
  return result;
}

HRESULT SkStrokeCapture::CommitAndClear() {
  HRESULT result = collector_.Commit(relationView_, 0);
  if (SUCCEEDED(result)) result = collector_.Clear();
  return result;
}
