// The order in which whole-stroke shapes are tried (line, circle,
// rectangle, arc), the segmentation when none fits, and the conversion of
// the shapes found into world curves.
#include "framework/strokes/recognize_stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/strokes/fit_line.h"
#include "framework/strokes/right_angle_snap.h"
#include "framework/strokes/segment_stroke.h"
#include "framework/strokes/stroke_extent.h"
#include "framework/strokes/stroke_shape.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

namespace {

// Pixel tolerances: a stroke is one straight line only when very straight,
// while the other shapes allow the wobble of a hand. For the whole-stroke
// tests and a chain of lines both grow with the stroke's size.
constexpr double kLineTolerance = 2.0;
constexpr double kShapeTolerance = 5.0;
constexpr double kFullCircleSweep = 350.0;
constexpr double kCompletedCircleSweep = 45.0;
// An arc that bulges less than this is a wobbly line, not an arc; a small
// arc only needs to bulge by this share of its chord.
constexpr double kLeastArcSagitta = 10.0;
constexpr double kLeastArcSagittaShare = 0.1;
// The segmentation's own limit on the points it is given.
constexpr int kMostSegmentedPoints = 15000;

class StrokeClassifier {
 public:
  StrokeClassifier(const ViewPoint points[], int n, int wanted, int options, const ViewMapping& mapping)
      : points_(points),
        n_(n),
        wanted_(wanted),
        options_(options),
        mapping_(mapping),
        lineTolerance_(GrownTolerance(kLineTolerance, StrokeSize(points, n))),
        shapeTolerance_(GrownTolerance(kShapeTolerance, StrokeSize(points, n))) {}

  std::vector<StrokeShape> Classify() {
    if (wanted_ == kStrokeBspline) return {};  // made as a curve directly
    if (wanted_ == kStrokeEllipse) return Maybe(FitEllipse(points_, n_, mapping_));
    if (Wants(kStrokeLine)) {
      if (IsStraightStroke(points_, n_, lineTolerance_)) return {StraightLine()};
      if (wanted_ == kStrokeLine) return Segment(kSegmentLines, lineTolerance_);
    }
    if (Wants(kStrokeCircle)) {
      if (std::vector<StrokeShape> circle = TryCircle(); !circle.empty()) return circle;
    }
    if (Wants(kStrokeRectangle)) {
      if (std::vector<StrokeShape> rectangle = TryRectangle(); !rectangle.empty()) return rectangle;
    }
    if (Wants(kStrokeArc)) {
      if (std::optional<StrokeShape> arc = WholeArc()) return {*arc};
      if (wanted_ == kStrokeArc) return Segment(kSegmentArcs, kShapeTolerance);
    }
    const int kinds = wanted_ & (kSegmentLines | kSegmentArcs);
    if (kinds == 0) return {};
    // A chain that may hold arcs keeps the pixel tolerance: a larger one lets
    // a flat arc run on round a corner and swallow it.
    return Segment(kinds, kinds == kSegmentLines ? lineTolerance_ : kShapeTolerance);
  }

 private:
  bool Wants(int kind) const { return (wanted_ & kind) != 0; }
  static std::vector<StrokeShape> Maybe(const std::optional<StrokeShape>& shape) {
    return shape ? std::vector<StrokeShape>{*shape} : std::vector<StrokeShape>{};
  }

  const std::optional<CircleFit>& StrokeCircle() {
    if (!circleDone_) {
      circle_ = n_ > 3 ? FitCircleByTriples(points_, n_) : std::nullopt;
      circleDone_ = true;
    }
    return circle_;
  }

  bool FitsCircle() {
    const std::optional<CircleFit>& circle = StrokeCircle();
    return circle && MeanRadialDeviation(points_, n_, circle->centre, circle->radius) <
                         std::max(kShapeTolerance, kRoundShare * circle->radius);
  }

  StrokeShape StraightLine() const {
    const Point2d start = ToPoint2d(points_[0]);
    Point2d end = ToPoint2d(points_[n_ - 1]);
    if (options_ & kStrokeRightAngles) end = SnapEndAbout(start, start, end, SnapGrid{});
    return StrokeShape{.kind = kStrokeLine, .first = start, .second = end};
  }

  int RectangleMinSides() const {
    if ((wanted_ & ~kStrokeCircle) == kStrokeRectangle) return 1;
    return Wants(kStrokeLine) ? 4 : 2;
  }

  std::vector<StrokeShape> TryCircle() {
    const bool circlesOnly = wanted_ == kStrokeCircle;
    bool fallback = circlesOnly;
    double leastSweep = kCompletedCircleSweep;
    const bool straight = IsStraightStroke(points_, n_, shapeTolerance_);
    if (!circlesOnly) {
      fallback = straight && !Wants(kStrokeLine);
      leastSweep = fallback || Wants(kStrokeLine | kStrokeArc) ? kFullCircleSweep : kCompletedCircleSweep;
    }
    if (!fallback && Wants(kStrokeRectangle)) {
      const int minSides = Wants(kStrokeLine) ? 4 : 2;
      // A rectangle is tried before a circle: a rounded rectangle fits both.
      if (FindRectangle(points_, n_, minSides, false, StrokeCircle(), mapping_)) return {};
    }
    const std::optional<CircleFit>& circle = StrokeCircle();
    if (FitsCircle() && std::abs(circle->sweep) >= leastSweep) {
      return {StrokeShape{.kind = kStrokeCircle, .first = circle->centre, .value = circle->radius}};
    }
    if (!fallback || n_ < 3) return {};
    const Point2d first = ToPoint2d(points_[0]);
    if (straight) {
      const Point2d last = ToPoint2d(points_[n_ - 1]);
      const Point2d centre{(first.x + last.x) * 0.5, (first.y + last.y) * 0.5};
      return {StrokeShape{.kind = kStrokeCircle, .first = centre, .value = GetDistancePoint2d(centre, first)}};
    }
    const StrokeExtent extent = ExtentOf(points_, n_);
    const Point2d centre{(extent.left + extent.right) * 0.5, (extent.top + extent.bottom) * 0.5};
    return {StrokeShape{.kind = kStrokeCircle, .first = centre, .value = MeanDistance(points_, n_, centre)}};
  }

  std::vector<StrokeShape> TryRectangle() {
    const int minSides = RectangleMinSides();
    if (Wants(kStrokeArc) && !Wants(kStrokeLine) && WholeArc()) return {};
    std::optional<StrokeShape> rectangle =
        FindRectangle(points_, n_, minSides, (options_ & kStrokeRightAngles) != 0, StrokeCircle(), mapping_);
    if (!rectangle && minSides == 1) rectangle = FallbackRectangle(points_, n_, mapping_);
    return Maybe(rectangle);
  }

  std::optional<StrokeShape> WholeArc() {
    if (!FitsCircle()) return std::nullopt;
    const Point2d first = ToPoint2d(points_[0]);
    const Point2d through = ToPoint2d(points_[n_ / 2]);
    const Point2d last = ToPoint2d(points_[n_ - 1]);
    const double leastSagitta = std::min(kLeastArcSagitta, kLeastArcSagittaShare * GetDistancePoint2d(first, last));
    if (ArcSagitta(first, last, through, PixelCircle{StrokeCircle()->centre, StrokeCircle()->radius}) <
        leastSagitta) {
      return std::nullopt;
    }
    // The circle through three drawn points strays with their wobble, and
    // so does the fit by triples on a flat arc; the least-squares circle of
    // all the points does not. The arc starts where the stroke starts,
    // with the fitted radius, its centre moved towards that start.
    const std::optional<PixelCircle> fit = FitCircleLeastSquares(points_, n_);
    if (!fit) return StrokeShape{.kind = kStrokeArc, .first = first, .second = through, .third = last};
    const Point2d centre = first + fit->radius * CreateUnitVector2d(fit->centre - first);
    const auto onCircle = [&](Point2d p) { return centre + fit->radius * CreateUnitVector2d(p - centre); };
    return StrokeShape{.kind = kStrokeArc, .first = first, .second = onCircle(through), .third = onCircle(last)};
  }

  std::vector<StrokeShape> Segment(int kinds, double tolerance) const {
    SegmentOptions options;
    options.tolerance = tolerance;
    options.kinds = kinds;
    options.adjustTangency = (options_ & kStrokeTangencyOptions) != 0;
    options.snapRightAngles = (options_ & kStrokeRightAngles) != 0;
    std::vector<FitPiece> pieces;
    if (SegmentStroke(points_, std::min(n_, kMostSegmentedPoints), options, &pieces) != 0) return {};
    std::vector<StrokeShape> shapes;
    for (const FitPiece& piece : pieces) {
      switch (piece.type) {
        case PieceType::kLine:
          shapes.push_back(StrokeShape{.kind = kStrokeLine, .first = piece.start, .second = piece.end});
          break;
        case PieceType::kArc:
          shapes.push_back(
              StrokeShape{.kind = kStrokeArc, .first = piece.start, .second = piece.middle, .third = piece.end});
          break;
        case PieceType::kCircle:
          shapes.push_back(StrokeShape{.kind = kStrokeCircle, .first = piece.centre, .value = piece.radius});
          break;
      }
    }
    return shapes;
  }

  const ViewPoint* points_;
  int n_;
  int wanted_;
  int options_;
  const ViewMapping& mapping_;
  const double lineTolerance_;
  const double shapeTolerance_;
  bool circleDone_ = false;
  std::optional<CircleFit> circle_;
};

template <class Record>
Record* NewRecord() {
  return static_cast<Record*>(AllocGeom2dMemory(sizeof(Record)));
}

// The curve of a shape, or an empty record when it cannot be built.
RecognizedCurve CurveOf(const StrokeShape& shape, const ViewMapping& mapping) {
  RecognizedCurve result;
  result.kind = shape.kind;
  int failed = 1;
  switch (shape.kind) {
    case kStrokeLine:
      if (Line2d* line = NewRecord<Line2d>()) {
        result.curve = line;
        failed = CreateLine2dFromPoints(line, mapping.ToWorld(shape.first), mapping.ToWorld(shape.second));
      }
      break;
    case kStrokeArc:
      if (Arc2d* arc = NewRecord<Arc2d>()) {
        result.curve = arc;
        failed = CreateArc2dThroughPoints(arc, mapping.ToWorld(shape.first), mapping.ToWorld(shape.third),
                                          mapping.ToWorld(shape.second));
      }
      break;
    case kStrokeRectangle:
      if (Box2d* box = NewRecord<Box2d>()) {
        result.curve = box;
        failed =
            CreateRectangle2dFromCorners(box, mapping.ToWorld(shape.first), mapping.ToWorld(shape.second), shape.value);
      }
      break;
    case kStrokeCircle:
      if (Ellipse2d* circle = NewRecord<Ellipse2d>()) {
        result.curve = circle;
        const double radius = mapping.LengthToWorld(std::round(shape.value));
        failed = CreateEllipse2dFromAxis(circle, mapping.ToWorld(shape.first), Vector2d{radius, 0.0}, 1.0, 1);
      }
      break;
    case kStrokeEllipse:
      if (Ellipse2d* ellipse = NewRecord<Ellipse2d>()) {
        result.curve = ellipse;
        failed = CreateEllipse2dFromAxis(ellipse, mapping.ToWorld(shape.first), shape.axis, shape.value, 1);
      }
      break;
    default:
      break;
  }
  if (failed != 0) {
    // A record whose construction failed holds no data of its own.
    FreeGeom2dMemory(result.curve);
    result.curve = nullptr;
  }
  return result;
}

bool AddBspline(const ViewPoint points[], int n, int options, const ViewMapping& mapping,
                RecognizedCurveList* results) {
  std::optional<BspCurve2d> fitted = FitBspline(points, n, (options & kStrokeExtendedInterpolation) != 0, mapping);
  if (!fitted) return false;
  BspCurve2d* record = IsValidBspCurve2d(&*fitted) ? NewRecord<BspCurve2d>() : nullptr;
  if (record == nullptr) {
    FreeBspCurve2dData(&*fitted);
    return false;
  }
  *record = *fitted;
  results->Add(RecognizedCurve{record, kStrokeBspline});
  return true;
}

}  // namespace

int RecognizeStroke(const ViewPoint points[], int count, int wantedKinds, int options, RecognizedCurveList* results,
                    IZViewGraphics* view) {
  if (points == nullptr || results == nullptr || view == nullptr || count < 1) return 0;
  const std::optional<ViewMapping> mapping = ViewMapping::Of(view);
  if (!mapping || !StrokeStaysInView(view, points, count)) return 0;
  const std::vector<ViewPoint> stroke(points, points + count);
  if (wantedKinds == kStrokeBspline) return AddBspline(stroke.data(), count, options, *mapping, results) ? 1 : 0;
  const std::vector<StrokeShape> shapes =
      StrokeClassifier(stroke.data(), count, wantedKinds, options, *mapping).Classify();
  int added = 0;
  for (const StrokeShape& shape : shapes) {
    const RecognizedCurve curve = CurveOf(shape, *mapping);
    if (curve.curve == nullptr) continue;
    results->Add(curve);
    ++added;
  }
  return added > 0 ? 1 : 0;
}
