// The order of the segmentation's steps, and the steps that turn lines into
// arcs and a closed single arc into a circle.
#include "framework/strokes/segment_stroke.h"

#include <algorithm>
#include <cmath>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/piece_merges.h"
#include "framework/strokes/plane_geometry.h"
#include "framework/strokes/tangency_repair.h"

namespace {

// A straight run this short is a flick of the pen in a stroke of arcs: it is
// absorbed by the piece before it.
constexpr double kShortestArcChord = 30.0;
// How far the arc made from a straight run bulges from its chord.
constexpr double kStraightArcBulge = 1.0;

bool SamePoint(Point2d a, Point2d b) { return a.x == b.x && a.y == b.y; }

// A hand-drawn closed stroke rarely ends on the very pixel it began at: an
// end within the tolerance of the start closes it.
bool IsClosedStroke(const ViewPoint points[], int n, double tolerance) {
  return n > 2 && GetDistancePoint2d(ToPoint2d(points[0]), ToPoint2d(points[n - 1])) <= tolerance;
}

void TakeEndPoints(const ViewPoint points[], std::vector<FitPiece>* pieces) {
  for (FitPiece& piece : *pieces) {
    piece.start = ToPoint2d(points[piece.firstIndex]);
    piece.end = ToPoint2d(points[piece.lastIndex]);
    if (piece.type == PieceType::kArc) piece.middle = ToPoint2d(points[(piece.firstIndex + piece.lastIndex) / 2]);
  }
}

void SetArcAngles(FitPiece& arc) {
  if (const std::optional<CircleFit> fit = ArcFromThreePoints(arc.start, arc.middle, arc.end)) {
    arc.centre = fit->centre;
    arc.radius = fit->radius;
    arc.startAngle = fit->startAngle;
    arc.sweep = fit->sweep;
  }
}

// An arc's ends are where the greedy cut stopped, often a little into the
// straight run beside it, so the circle through its ends strays. Its circle
// is fitted to all its points instead; the ends still give its direction.
void FitArcCircle(const ViewPoint points[], FitPiece& arc) {
  SetArcAngles(arc);
  if (const std::optional<CircleFit> fit = FitCircleByTriples(points + arc.firstIndex, arc.pointCount)) {
    arc.centre = fit->centre;
    arc.radius = fit->radius;
    arc.startAngle = AngleOfVector(fit->centre, arc.start);
  }
}

// A straight run in a stroke of arcs only: a flat arc over it, or, when it
// is short, nothing (the piece before it runs on to its end).
void LinesToArcs(std::vector<FitPiece>* pieces) {
  std::vector<FitPiece>& list = *pieces;
  for (std::size_t i = 0; i < list.size(); ++i) {
    FitPiece& piece = list[i];
    if (piece.type != PieceType::kLine) continue;
    if (GetDistancePoint2d(piece.start, piece.end) <= kShortestArcChord) {
      if (i > 0) list[i - 1].end = piece.end;
      piece.removed = true;
      continue;
    }
    const double across = AngleOfVector(piece.start, piece.end) * kDegreesToRadians + kPi / 2.0;
    const Point2d chordMiddle{(piece.start.x + piece.end.x) * 0.5, (piece.start.y + piece.end.y) * 0.5};
    piece.type = PieceType::kArc;
    piece.middle = PointAtDirection(chordMiddle, across, kStraightArcBulge);
  }
  std::erase_if(list, [](const FitPiece& piece) { return piece.removed; });
}

void ArcToCircle(const ViewPoint points[], int n, FitPiece& piece) {
  const std::optional<CircleFit> fit = FitCircleByTriples(points, n);
  if (!fit) return;
  piece.type = PieceType::kCircle;
  piece.centre = fit->centre;
  piece.radius = fit->radius;
  piece.startAngle = fit->startAngle;
  piece.sweep = std::clamp(fit->sweep, -360.0, 360.0);
  piece.middle = PointOppositeStart(piece);
}

void ShapeArcs(const ViewPoint points[], int n, bool arcsOnly, std::vector<FitPiece>* pieces) {
  if (arcsOnly) LinesToArcs(pieces);
  std::vector<FitPiece>& list = *pieces;
  if (list.size() == 1) {
    FitPiece& only = list.front();
    if (only.type == PieceType::kArc && SamePoint(only.start, only.end)) {
      ArcToCircle(points, n, only);
    } else if (only.type == PieceType::kArc) {
      SetArcAngles(only);
    }
    return;
  }
  for (FitPiece& piece : list) {
    if (piece.type == PieceType::kArc) FitArcCircle(points, piece);
  }
}

void MergeArcsUntilStable(const ViewPoint points[], double tolerance, std::vector<FitPiece>* pieces) {
  std::size_t before = 0;
  do {
    before = pieces->size();
    MergeArcs(points, tolerance, pieces);
  } while (pieces->size() != before);
}

}  // namespace

int SegmentStroke(const ViewPoint points[], int n, const SegmentOptions& options, std::vector<FitPiece>* pieces) {
  pieces->clear();
  if (n < 2) return 0;
  const bool arcsOnly = options.kinds == kSegmentArcs;
  // Lines take part in the cut even when only arcs are wanted: a straight
  // run is bent into an arc afterwards.
  const int splitKinds = options.kinds | kSegmentLines;
  if (const int result = SplitStroke(points, n, options.tolerance, splitKinds, pieces); result != 0) return result;
  ShiftArcLineBoundaries(points, n, options.tolerance, pieces);
  TakeEndPoints(points, pieces);
  const bool closed = IsClosedStroke(points, n, options.tolerance);
  if (closed && !pieces->empty()) pieces->back().end = pieces->front().start;
  const bool lines = (options.kinds & kSegmentLines) != 0;
  const bool arcs = (options.kinds & kSegmentArcs) != 0;
  if (!pieces->empty()) pieces->front().closed = closed;
  MergeCollinearLines(options.tolerance, pieces);
  if (options.snapRightAngles && lines) SnapRightAngles(options.grid, pieces);
  if (arcs) ShapeArcs(points, n, arcsOnly, pieces);
  if (lines) MergeCollinearLines(options.tolerance, pieces);
  if (arcs) MergeArcsUntilStable(points, options.tolerance, pieces);
  if (options.adjustTangency && arcs) AdjustTangency(pieces);
  if (arcs) {
    for (FitPiece& piece : *pieces) {
      if (piece.type == PieceType::kArc && SamePoint(piece.start, piece.end)) piece.middle = PointOppositeStart(piece);
    }
  }
  return 0;
}
