// Printed curves are sampled, not fitted: the pieces of a curve turn by at
// most an eighth of a turn, and a piece in this many steps stays within a
// hundredth of a millimetre of a 100 mm radius.
#include "host/render/printed_curves.h"

#include <cairo.h>

#include <cmath>

#include "host/curves2d/typed_curve.h"

namespace host {
namespace {

constexpr int kStepsPerPiece = 32;
// World millimetres each arm of a point's cross reaches.
constexpr double kPointMarkReach = 0.5;

// A point no number can place would put the page's drawing in error.
bool IsFinite(Point2d point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

void PrintedCurves::Add(cairo_t* page, const TypedCurve2d& curve) {
  ForEachDrawnCurve(curve, [&](const TypedCurve2d& run) { AddSimple(page, run); });
}

void PrintedCurves::AddSimple(cairo_t* page, const TypedCurve2d& curve) {
  switch (curve.kind & 0xFF) {
    case kCurveKindPoint: {
      const Point2d at = *static_cast<const Point2d*>(curve.curve);
      if (!IsFinite(at)) return;
      cairo_move_to(page, at.x - kPointMarkReach, at.y);
      cairo_line_to(page, at.x + kPointMarkReach, at.y);
      cairo_move_to(page, at.x, at.y - kPointMarkReach);
      cairo_line_to(page, at.x, at.y + kPointMarkReach);
      return;
    }
    case kCurveKindLine: {
      Point2d start{};
      Point2d end{};
      if (GetTypedCurve2dEndPoints(&curve, &start, &end) != 0 || !IsFinite(start) || !IsFinite(end)) return;
      cairo_move_to(page, start.x, start.y);
      cairo_line_to(page, end.x, end.y);
      return;
    }
    default:
      AddRun(page, curve);
  }
}

void PrintedCurves::AddRun(cairo_t* page, const TypedCurve2d& curve) {
  if (GetTypedCurve2dPieces(&curve, &breaks_) != 0 || breaks_.size() < 2) return;
  bool first = true;
  for (std::size_t piece = 0; piece + 1 < breaks_.size(); ++piece) {
    for (int i = piece == 0 ? 0 : 1; i <= kStepsPerPiece; ++i) {
      const double t = breaks_[piece] + (breaks_[piece + 1] - breaks_[piece]) * i / kStepsPerPiece;
      Point2d point{};
      if (EvaluateTypedCurve2d(&curve, t, &point) != 0 || !IsFinite(point)) continue;
      if (first) {
        cairo_move_to(page, point.x, point.y);
      } else {
        cairo_line_to(page, point.x, point.y);
      }
      first = false;
    }
  }
}

}  // namespace host
