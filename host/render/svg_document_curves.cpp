// Curve records as SVG shapes. The view and any placement are affine, so an
// ellipse maps onto the ellipse of its mapped conjugate radii and a Bezier
// piece onto the piece of its mapped control points: the shapes are exact,
// save B-spline pieces above degree three, which SVG has no curve for.
#include "host/render/svg_document_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <numbers>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/typed_curve.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// An SVG arc command covers at most a quarter turn: near a half turn the
// centre it implies would hang on the last decimal of its ends.
constexpr double kMostArcSweep = std::numbers::pi / 2.0;
// Cubics standing in for a piece of higher degree stay this close to it.
constexpr double kCubicTolerancePixels = 0.01;
constexpr int kMostCubicHalvings = 10;

// The axes of the ellipse centre + cos t p + sin t q: the square roots of
// the eigenvalues of p p^T + q q^T, the first along the angle given.
struct PixelEllipse {
  double major;
  double minor;
  double degrees;  // from +x towards +y, as SVG rotates
};

PixelEllipse AxesOf(Vector2d p, Vector2d q) {
  const double xx = p.x * p.x + q.x * q.x;
  const double xy = p.x * p.y + q.x * q.y;
  const double yy = p.y * p.y + q.y * q.y;
  const double mean = (xx + yy) / 2.0;
  const double reach = std::hypot((xx - yy) / 2.0, xy);
  return {std::sqrt(mean + reach), std::sqrt(std::max(0.0, mean - reach)),
          0.5 * std::atan2(2.0 * xy, xx - yy) * 180.0 / std::numbers::pi};
}

// An ellipse of the record's kinds, mapped into pixels.
struct PixelConic {
  Point2d centre;
  Vector2d p;  // the image of the major radius
  Vector2d q;  // the image of the minor radius, a quarter turn on
  Point2d At(double angle) const { return centre + std::cos(angle) * p + std::sin(angle) * q; }
};

class PathWriter {
 public:
  PathWriter(const View& view, const Matrix2d* placement) : view_(view), placement_(placement) {}

  Point2d Pixel(Point2d world) const {
    return view_.ToPixelExact(placement_ != nullptr ? TransformPoint2d(*placement_, world) : world);
  }

  PixelConic Conic(Point2d centre, UnitVector2d major, double majorRadius, double minorRadius) const {
    const Vector2d along = ConvertUnitVector2dToVector2d(major);
    const Point2d at = Pixel(centre);
    return {at, Pixel(centre + majorRadius * along) - at,
            Pixel(centre + minorRadius * PerpendicularVector2d(along)) - at};
  }

  // The curve from a move to its start, or, when it continues the path,
  // from where the path stands.
  void Add(const TypedCurve2d& curve, bool continues) {
    if (curve.curve == nullptr) return;
    switch (curve.kind & 0xFF) {
      case kCurveKindLine: {
        Point2d start{};
        Point2d end{};
        GetTypedCurve2dEndPoints(&curve, &start, &end);
        Start(Pixel(start), continues);
        Command("L", {Pixel(end)});
        return;
      }
      case kCurveKindEllipse: {
        const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
        AddConic(Conic(ellipse->center, ellipse->majorAxis, ellipse->majorRadius, ellipse->minorRadius), 0.0,
                 2.0 * std::numbers::pi, continues);
        return;
      }
      case kCurveKindArc: {
        const auto* arc = static_cast<const Arc2d*>(curve.curve);
        AddConic(Conic(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius), arc->startAngle,
                 (arc->sense ? 1.0 : -1.0) * arc->sweepAngle, continues);
        return;
      }
      case kCurveKindBox: AddBox(curve, continues); return;
      case kCurveKindBspline: AddBspline(static_cast<const BspCurve2d*>(curve.curve), continues); return;
      case kCurveKindComplexString: {
        const auto* string = static_cast<const ComplexString2d*>(curve.curve);
        for (std::int32_t i = 0; i < string->count; ++i) Add(string->members[i], continues || i > 0);
        return;
      }
      case kCurveKindList: {
        const auto* list = static_cast<const TypedCurve2dList*>(curve.curve);
        for (std::int32_t i = 0; i < list->count; ++i) Add(list->curves[i], false);
        return;
      }
      default: return;  // points and opaque records have no run to draw
    }
  }

  // One closed subpath: a list's members end to end, any other curve by
  // itself, closed back to where it started.
  void AddLoop(const TypedCurve2d& loop) {
    if (loop.curve == nullptr) return;
    const std::size_t before = text_.size();
    if ((loop.kind & 0xFF) == kCurveKindList) {
      const auto* list = static_cast<const TypedCurve2dList*>(loop.curve);
      for (std::int32_t i = 0; i < list->count; ++i) Add(list->curves[i], i > 0);
    } else {
      Add(loop, false);
    }
    if (text_.size() > before && !text_.ends_with("Z")) text_ += " Z";
  }

  const std::string& text() const { return text_; }

 private:
  void Start(Point2d at, bool continues) {
    if (!continues) Command("M", {at});
  }

  void Command(const char* name, std::initializer_list<Point2d> points) {
    text_ += (text_.empty() ? "" : " ") + std::string(name);
    for (const Point2d& point : points) text_ += " " + SvgNumber(point.x) + " " + SvgNumber(point.y);
  }

  // sweep is signed: positive runs the way the angle grows.
  void AddConic(const PixelConic& conic, double startAngle, double sweep, bool continues) {
    // A record beyond a whole turn (or not a number) is not an ellipse's.
    if (!(std::fabs(sweep) <= 2.0 * std::numbers::pi * (1.0 + 1e-12))) return;
    const PixelEllipse axes = AxesOf(conic.p, conic.q);
    // Where the angle grows the curve turns from p to q; SVG's sweep flag 1
    // turns from +x to +y.
    const bool positive = (CrossVector2d(conic.p, conic.q) > 0.0) == (sweep > 0.0);
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kMostArcSweep - 1e-9)));
    Start(conic.At(startAngle), continues);
    for (int i = 1; i <= pieces; ++i) {
      const Point2d end = conic.At(startAngle + sweep * i / pieces);
      text_ += " A " + SvgNumber(axes.major) + " " + SvgNumber(axes.minor) + " " + SvgNumber(axes.degrees) + " 0 " +
               (positive ? "1 " : "0 ") + SvgNumber(end.x) + " " + SvgNumber(end.y);
    }
  }

  void AddBox(const TypedCurve2d& curve, bool continues) {
    Point2d corners[4];
    for (int i = 0; i < 4; ++i) {
      EvaluateTypedCurve2d(&curve, i, &corners[i]);
      corners[i] = Pixel(corners[i]);
    }
    Start(corners[0], continues);
    Command("L", {corners[1]});
    Command("L", {corners[2]});
    Command("L", {corners[3]});
    // A box of its own closes on its start; one inside a string goes on from there.
    if (continues) {
      Command("L", {corners[0]});
    } else {
      text_ += " Z";
    }
  }

  void AddBspline(const BspCurve2d* curve, bool continues) {
    // A string's members are not checked with the string.
    if (!IsValidBspCurve2d(curve)) return;
    const int degree = curve->order - 1;
    bool first = true;
    for (const BezierSpan& span : GetBezierSpans(curve)) {
      // Pixels relative to the span's first one, as the piece operations take them.
      const Point2d base = Pixel(span.base + span.piece.points[0]);
      BezierPiece piece = span.piece;
      for (int i = 0; i <= degree; ++i) piece.points[i] = Pixel(span.base + span.piece.points[i]) - base;
      if (first) Start(base, continues);
      first = false;
      AddBezier(base, piece, degree, 0);
    }
  }

  void AddBezier(Point2d base, const BezierPiece& piece, int degree, int halvings) {
    const Vector2d* points = piece.points;
    switch (degree) {
      case 1: Command("L", {base + points[1]}); return;
      case 2: Command("Q", {base + points[1], base + points[2]}); return;
      case 3: Command("C", {base + points[1], base + points[2], base + points[3]}); return;
      default: break;
    }
    // The cubic that leaves and meets the ends as the piece does; halved
    // where it strays.
    const double share = degree / 3.0;
    const Vector2d cubic[4] = {points[0], points[0] + share * (points[1] - points[0]),
                               points[degree] - share * (points[degree] - points[degree - 1]), points[degree]};
    double strayed = 0.0;
    for (int i = 1; i < 8; ++i) {
      const Vector2d off = EvaluateBezier(points, degree, i / 8.0) - EvaluateBezier(cubic, 3, i / 8.0);
      strayed = std::max(strayed, GetLengthVector2d(off));
    }
    if (strayed <= kCubicTolerancePixels || halvings == kMostCubicHalvings) {
      Command("C", {base + cubic[1], base + cubic[2], base + cubic[3]});
      return;
    }
    BezierPiece left{};
    BezierPiece right{};
    SplitBezierPiece(piece, degree, &left, &right);
    AddBezier(base, left, degree, halvings + 1);
    AddBezier(base, right, degree, halvings + 1);
  }

  const View& view_;
  const Matrix2d* placement_;
  std::string text_;
};

void WriteEllipse(std::ostream& svg, const PathWriter& path, const Ellipse2d& ellipse,
                  const std::string& attributes) {
  const PixelConic conic = path.Conic(ellipse.center, ellipse.majorAxis, ellipse.majorRadius, ellipse.minorRadius);
  const PixelEllipse axes = AxesOf(conic.p, conic.q);
  const std::string cx = SvgNumber(conic.centre.x);
  const std::string cy = SvgNumber(conic.centre.y);
  if (SvgNumber(axes.major) == SvgNumber(axes.minor)) {
    svg << "  <circle cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << SvgNumber(axes.major) << "\"" << attributes
        << "/>\n";
    return;
  }
  svg << "  <ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << SvgNumber(axes.major) << "\" ry=\""
      << SvgNumber(axes.minor) << "\"";
  if (const std::string degrees = SvgNumber(axes.degrees); degrees != "0.000") {
    svg << " transform=\"rotate(" << degrees << " " << cx << " " << cy << ")\"";
  }
  svg << attributes << "/>\n";
}

}  // namespace

std::string SvgNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", std::fabs(value) < 0.0005 ? 0.0 : value);
  return text;
}

void WriteCurveSvg(std::ostream& svg, const TypedCurve2d& curve, const std::string& attributes, const View& view,
                   const Matrix2d* placement) {
  if (curve.curve == nullptr) return;
  double start = 0.0;
  double end = 0.0;
  if (GetParameterRangeTypedCurve2d(&curve, &start, &end) != 0) return;
  PathWriter path(view, placement);
  switch (curve.kind & 0xFF) {
    case kCurveKindPoint: {
      const Point2d at = path.Pixel(*static_cast<const Point2d*>(curve.curve));
      svg << "  <circle cx=\"" << SvgNumber(at.x) << "\" cy=\"" << SvgNumber(at.y) << "\" r=\"2\"" << attributes
          << "/>\n";
      return;
    }
    case kCurveKindLine: {
      Point2d from{};
      Point2d to{};
      GetTypedCurve2dEndPoints(&curve, &from, &to);
      from = path.Pixel(from);
      to = path.Pixel(to);
      svg << "  <line x1=\"" << SvgNumber(from.x) << "\" y1=\"" << SvgNumber(from.y) << "\" x2=\"" << SvgNumber(to.x)
          << "\" y2=\"" << SvgNumber(to.y) << "\"" << attributes << "/>\n";
      return;
    }
    case kCurveKindEllipse: WriteEllipse(svg, path, *static_cast<const Ellipse2d*>(curve.curve), attributes); return;
    case kCurveKindList: {
      const auto* list = static_cast<const TypedCurve2dList*>(curve.curve);
      for (std::int32_t i = 0; i < list->count; ++i) WriteCurveSvg(svg, list->curves[i], attributes, view, placement);
      return;
    }
    default:
      path.Add(curve, false);
      if (!path.text().empty()) svg << "  <path d=\"" << path.text() << "\"" << attributes << "/>\n";
  }
}

void WriteFilledLoopsSvg(std::ostream& svg, std::span<const TypedCurve2d> loops, const std::string& attributes,
                         const View& view) {
  PathWriter path(view, nullptr);
  for (const TypedCurve2d& loop : loops) path.AddLoop(loop);
  if (!path.text().empty()) svg << "  <path d=\"" << path.text() << "\" fill-rule=\"evenodd\"" << attributes << "/>\n";
}

}  // namespace host
