// How often recognition gives what a hand meant to draw: a fixed set of
// hand-like strokes (noise model in hand_strokes.h) of every kind and of
// sizes from 5 to 200 mm at 0.1 mm a pixel, recognised with the kinds each
// command asks for; a stroke counts when it gives one curve of the kind
// drawn whose radius, sides or ends lie within 10 % of the drawn shape's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/strokes/recognize_stroke.h"
#include "host/application/application.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "tests/framework/hand_strokes.h"

namespace {

constexpr double kScale = 0.1;  // world millimetres per pixel
// 320 mm a side, which leaves room around a 200 mm shape whose centre is moved by up to 10 mm.
constexpr int kViewPixels = 3200;
constexpr double kShare = 0.10;  // how far the result may be from the drawn shape
// With 200 strokes a cell this asks for 197, so three may miss.
constexpr double kLeastRecognised = 0.985;
constexpr int kStrokesPerBand = 200;

struct SizeBand {
  double least, most;  // millimetres
};
constexpr SizeBand kBands[] = {{5, 10}, {10, 20}, {20, 50}, {50, 100}, {100, 200}};

// The kinds and options a command asks for.
struct Asker {
  const char* name;
  DrawnKind kind;
  int wanted;
  int options;
};
constexpr int kFreeForm = kStrokeLine | kStrokeArc | kStrokeRectangle | kStrokeCircle;
// The place of a row sets the seeds of its strokes, so a new row belongs at the end: put in
// earlier, it would change the strokes of the rows after it.
constexpr Asker kAskers[] = {
    {"line, free-form", DrawnKind::kLine, kFreeForm, 1},
    {"line, line command", DrawnKind::kLine, kStrokeLine, 1},
    {"arc, free-form", DrawnKind::kArc, kFreeForm, 1},
    {"circle, free-form", DrawnKind::kCircle, kFreeForm, 1},
    {"circle, circle command", DrawnKind::kCircle, kStrokeCircle, 0},
    {"rectangle, free-form", DrawnKind::kRectangle, kFreeForm, 1},
    {"rectangle, rectangle command", DrawnKind::kRectangle, kStrokeRectangle, 1},
    {"ellipse", DrawnKind::kEllipse, kStrokeEllipse, 1},
    {"B-spline", DrawnKind::kBspline, kStrokeBspline, 4},
};

// Gives the kind expected in the result, which is one bit even where the asker wants several
// kinds.
constexpr int KindBitOf(DrawnKind kind) {
  switch (kind) {
    case DrawnKind::kLine:
      return kStrokeLine;
    case DrawnKind::kArc:
      return kStrokeArc;
    case DrawnKind::kCircle:
      return kStrokeCircle;
    case DrawnKind::kRectangle:
      return kStrokeRectangle;
    case DrawnKind::kEllipse:
      return kStrokeEllipse;
    case DrawnKind::kBspline:
      return kStrokeBspline;
  }
  return 0;
}

class StrokesAccuracyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{kViewPixels, kViewPixels, kScale, 0, 0});
  }
  void TearDown() override { application_->Shutdown(); }

  IZViewGraphics* Graphics() { return static_cast<IZViewGraphics*>(&application_->view()); }

  host::ComPtr<host::Application> application_;
};

// The world point of a view pixel.
Point2d World(Point2d pixel) { return Point2d{pixel.x * kScale, (kViewPixels - pixel.y) * kScale}; }

bool Near(double actual, double expected, double allowed) { return std::abs(actual - expected) <= allowed; }
bool Near(Point2d actual, Point2d expected, double allowed) {
  return GetDistancePoint2d(actual, expected) <= allowed;
}

// The drawn shape in world millimetres against the one curve recognised.
bool MatchesDrawn(const DrawnShape& drawn, const RecognizedCurve& curve) {
  const double size = drawn.size * kScale;
  // Ends and corners are held to a tenth of the whole size, so 5 mm for a 50 mm shape. Radii and
  // sides below are held to a tenth of their own length.
  const double allowed = kShare * size;
  switch (drawn.kind) {
    case DrawnKind::kLine: {
      Point2d start{}, end{};
      GetLine2dEndPoints(static_cast<const Line2d*>(curve.curve), &start, &end);
      // Start is compared with start, so a line has to keep the direction in which it was drawn,
      // unlike an arc.
      return Near(start, World(drawn.start), allowed) &&
             Near(end, World(drawn.end), allowed);
    }
    case DrawnKind::kArc: {
      const auto* arc = static_cast<const Arc2d*>(curve.curve);
      Point2d start{}, end{};
      GetArc2dEndPoints(arc, &start, &end);
      const Point2d first = World(drawn.start);
      const Point2d last = World(drawn.end);
      // An arc record may run either way round.
      const bool ends = (Near(start, first, allowed) && Near(end, last, allowed)) ||
                        (Near(start, last, allowed) && Near(end, first, allowed));
      // Arcs of different bulge can share the same two ends, so the radius is checked as well.
      return ends && Near(arc->majorRadius, drawn.radius * kScale, kShare * drawn.radius * kScale);
    }
    case DrawnKind::kCircle: {
      const auto* circle = static_cast<const Ellipse2d*>(curve.curve);
      const double radius = drawn.radius * kScale;
      // A circle comes back in an ellipse record. Both its radius and its centre may be off by a
      // tenth of the radius, 0.3 mm for a radius of 3 mm.
      return Near(GetRadiusEllipse2d(circle), radius, kShare * radius) &&
             Near(GetCenterEllipse2d(circle), World(drawn.centre), kShare * radius);
    }
    case DrawnKind::kEllipse: {
      const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
      const double major = drawn.radius * kScale;
      const double minor = drawn.minorRadius * kScale;
      // Each radius has its own allowance: radii of 40 and 20 mm may be off by 4 and 2 mm, and the
      // centre by 4 mm.
      return Near(ellipse->majorRadius, major, kShare * major) && Near(ellipse->minorRadius, minor, kShare * minor) &&
             Near(GetCenterEllipse2d(ellipse), World(drawn.centre), kShare * major);
    }
    case DrawnKind::kRectangle: {
      const auto* box = static_cast<const Box2d*>(curve.curve);
      double sides[2] = {std::abs(GetWidthRectangle2d(box)), std::abs(GetHeightRectangle2d(box))};
      double meant[2] = {drawn.width * kScale, drawn.height * kScale};
      // Sorted so that short meets short and long meets long: a box of 20 by 50 matches a drawn 50
      // by 20.
      std::sort(sides, sides + 2);
      std::sort(meant, meant + 2);
      if (!Near(sides[0], meant[0], kShare * meant[0]) || !Near(sides[1], meant[1], kShare * meant[1])) return false;
      Point2d corners[4];
      GetOriginRectangle2d(box, corners);
      // Each drawn corner looks for the nearest corner of the box, so it does not matter at which
      // corner the box starts or which way round it runs.
      for (const Point2d& want : drawn.corners) {
        double nearest = 1e300;
        for (const Point2d& corner : corners) {
          nearest = std::min(nearest, GetDistancePoint2d(corner, World(want)));
        }
        if (nearest > allowed) return false;
      }
      return true;
    }
    case DrawnKind::kBspline: {
      const auto* spline = static_cast<const BspCurve2d*>(curve.curve);
      Point2d start{}, end{};
      // The curve runs from knot order - 1 to knot poleCount; with order 4 and 6 poles these are
      // knots 3 and 6. A failed evaluation counts as no match.
      if (EvaluateBspCurve2d(spline, spline->knots[spline->order - 1], &start) != 0 ||
          EvaluateBspCurve2d(spline, spline->knots[spline->poleCount], &end) != 0) {
        return false;
      }
      return Near(start, World(drawn.start), allowed) &&
             Near(end, World(drawn.end), allowed);
    }
  }
  return false;
}

// Fills one table cell for each asker and size band, 9 by 5 cells of 200 strokes, and checks each
// cell by itself. The checks do not stop the test, so the whole table is printed even when a cell
// falls short.
TEST_F(StrokesAccuracyTest, HandDrawnStrokesOfEverySizeComeOutAsDrawn) {
  // Pixel 1600 both ways, which is world (160, 160).
  const Point2d middle{kViewPixels / 2.0, kViewPixels / 2.0};
  std::string table = "kind and asker / band (mm):";
  for (const SizeBand& band : kBands) table += " " + std::to_string(static_cast<int>(band.least)) + "-" +
                                               std::to_string(static_cast<int>(band.most));
  table += "\n";
  int all = 0;
  int allRecognised = 0;
  for (std::size_t a = 0; a < std::size(kAskers); ++a) {
    const Asker& asker = kAskers[a];
    table += std::string(asker.name) + ":";
    // The seed is 1000 times the row number plus the band, so the first row has 1000 to 1004 and
    // the second 2000 to 2004, and no two cells share one.
    for (std::size_t b = 0; b < std::size(kBands); ++b) {
      const SizeBand& band = kBands[b];
      // One seed a cell: a cell's strokes do not change when another's do.
      HandStrokeMaker maker(1000 * (a + 1) + b);
      int recognised = 0;
      for (int i = 0; i < kStrokesPerBand; ++i) {
        // Sizes spread evenly over the band's ratio, as zooms spread.
        const double millimetres = band.least * std::pow(band.most / band.least, maker.random().Between(0.0, 1.0));
        // The braces fix the order of the two draws, x before y. Function arguments in parentheses
        // would not, and the strokes could then differ between compilers.
        const Point2d centre = middle + Vector2d{maker.random().Between(-100.0, 100.0),
                                                 maker.random().Between(-100.0, 100.0)};
        // The maker works in pixels: 10 mm is 100 pixels.
        const HandStroke stroke = maker.Make(asker.kind, millimetres / kScale, centre);
        RecognizedCurveList curves;
        RecognizeStroke(stroke.points.data(), static_cast<int>(stroke.points.size()), asker.wanted, asker.options,
                        &curves, Graphics());
        // The order of the tests matters. The count guards curves[0], and the kind must agree
        // before MatchesDrawn casts the curve to the record type of the drawn kind.
        const bool good =
            curves.size() == 1 && curves[0].kind == KindBitOf(asker.kind) && MatchesDrawn(stroke.shape, curves[0]);
        if (good) ++recognised;
      }
      all += kStrokesPerBand;
      allRecognised += recognised;
      // The longest cell is a space and 100.0, well within 16 characters.
      char cell[16];
      std::snprintf(cell, sizeof cell, " %5.1f", 100.0 * recognised / kStrokesPerBand);
      table += cell;
      EXPECT_GE(recognised, kLeastRecognised * kStrokesPerBand)
          << asker.name << ", " << band.least << " to " << band.most << " mm";
    }
    table += "\n";
  }
  std::printf("%s all: %.1f %%\n", table.c_str(), 100.0 * allRecognised / all);
}


// The free-form command's kinds and options: a small round stroke was cut
// into a few right-angled sides and taken for a rectangle.
TEST_F(StrokesAccuracyTest, ASixMillimetreRoundStrokeIsACircle) {
  // Twenty fixed seeds, each named in the failure message, so that a failing stroke can be drawn
  // again by itself.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    HandStrokeMaker maker(seed);
    // 6 mm is 60 pixels across, so the radius expected below is 3 mm, with a tenth of it allowed.
    const HandStroke stroke = maker.Make(DrawnKind::kCircle, 6.0 / kScale, Point2d{1600, 1600});
    RecognizedCurveList curves;
    RecognizeStroke(stroke.points.data(), static_cast<int>(stroke.points.size()), kFreeForm, 14, &curves, Graphics());
    ASSERT_EQ(curves.size(), 1u) << seed;
    // Must stop the test on a mismatch, since the next line reads the curve as an ellipse record.
    ASSERT_EQ(curves[0].kind, kStrokeCircle) << seed;
    EXPECT_NEAR(GetRadiusEllipse2d(static_cast<const Ellipse2d*>(curves[0].curve)), 3.0, 0.3) << seed;
  }
}

}  // namespace
