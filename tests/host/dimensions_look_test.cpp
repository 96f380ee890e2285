// What a dimension's own parameters draw: the text height, the decimals the
// precision in force allows, and a terminator of its own at each end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "host/curves2d/curve_project.h"
#include "host/curves2d/line2d.h"
#include "host/dimensions/dimension_layout.h"
#include "host/dimensions/dimension_text.h"

namespace {

using host::DimensionLook;
using host::DimStyleBlock;

// Gives measurements, placements and looks straight to the layout and text functions, with no
// application or document running. DimensionLookOf turns a style block into a look, and the look
// then decides the decimals, the text height and the terminators that are drawn. Drawings are
// compared as strings made by Shapes, and the distance bound is checked against the real curves
// over a grid of points. The span shared by most tests is 30.123456 long, with enough digits to
// show where the text is rounded.
const host::Measurement kSpan{host::DimensionKind::kLength, {{0.0, 0.0}, {30.123456, 0.0}}};

DimStyleBlock With(std::initializer_list<std::pair<const char*, double>> fields) {
  DimStyleBlock block = host::NewDimStyleBlock();
  // Fields that are not listed keep the values of a new style. Each name must be one that
  // DimFieldNamed knows, because its result is dereferenced at once.
  for (const auto& [name, value] : fields) EXPECT_TRUE(host::WriteDimNumber(block, *host::DimFieldNamed(name), value));
  return block;
}

// Every curve as its kind and, for a line, its end points.
std::string Shapes(const std::vector<host::OwnedCurve>& curves) {
  std::string text;
  for (const host::OwnedCurve& curve : curves) {
    // The low byte of the kind tells the curve's type, and the casts below rely on it.
    text += static_cast<char>(curve.get().kind & 0xFF);
    if ((curve.get().kind & 0xFF) == kCurveKindLine) {
      const auto* line = static_cast<const Line2d*>(curve.get().curve);
      char ends[128];
      // Three decimals keep rounding noise from making two equal drawings look different.
      std::snprintf(ends, sizeof ends, "(%.3f %.3f %.3f %.3f %.3f %.3f)", line->origin.x, line->origin.y,
                    line->direction.x, line->direction.y, line->startParam, line->endParam);
      text += ends;
    } else if ((curve.get().kind & 0xFF) == kCurveKindArc) {
      // An arc adds only its radius and other kinds add only their letter, so two drawings that
      // differ in nothing but an arc's position give the same string.
      text += std::to_string(static_cast<const Arc2d*>(curve.get().curve)->majorRadius);
    }
  }
  return text;
}

TEST(DimensionLookTest, ANewStylesParametersDrawAsDimensionsAlwaysHave) {
  const DimensionLook look = host::DimensionLookOf(host::NewDimStyleBlock(), kSpan.kind);
  EXPECT_EQ(look.textHeight, 3.5);
  EXPECT_EQ(look.decimals, 2);
  EXPECT_EQ(look.terminators[0], host::kDefaultTerminator);
  EXPECT_EQ(look.terminators[1], host::kDefaultTerminator);
  EXPECT_EQ(host::DimensionMainText(kSpan, {}, look.decimals), "30.12");
}

TEST(DimensionLookTest, ThePrecisionInForceAllowsOneDecimalFewer) {
  struct Case {
    std::initializer_list<std::pair<const char*, double>> fields;
    const char* shown;
  };
  // A precision of n shows n - 1 decimals: 5 gives four, so 30.123456 becomes 30.1235, and 1 gives
  // none. A precision of 0 also gives none and does not go negative. With UnitMode at 2 the second
  // precision is in force, so 2 gives one decimal and the 9 in the first is ignored.
  const Case cases[] = {
      {{{"LinearPrecision1", 1}}, "30"},
      {{{"LinearPrecision1", 5}}, "30.1235"},
      {{{"UnitMode", 2}, {"LinearPrecision2", 2}, {"LinearPrecision1", 9}}, "30.1"},
      {{{"LinearPrecision1", 0}}, "30"},
  };
  for (const Case& each : cases) {
    const DimensionLook look = host::DimensionLookOf(With(each.fields), kSpan.kind);
    EXPECT_EQ(host::DimensionMainText(kSpan, {}, look.decimals), each.shown);
  }
  const host::Measurement whole{host::DimensionKind::kLength, {{0.0, 0.0}, {30.1, 0.0}}};
  EXPECT_EQ(host::DimensionMainText(whole, {}, 6), "30.1") << "trailing zeros are dropped";
  const host::Measurement angle{host::DimensionKind::kLineAngle, {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}};
  // The linear precision of 9 is there to be ignored; if an angle used it, the decimals would not
  // be 0.
  const DimensionLook angular = host::DimensionLookOf(With({{"AngularPrecision1", 1}, {"LinearPrecision1", 9}}), angle.kind);
  EXPECT_EQ(angular.decimals, 0) << "an angle takes the angular precision";
}

TEST(DimensionLookTest, TheTextStandsAtTheParametersHeight) {
  const DimensionLook look = host::DimensionLookOf(With({{"TextValue1", 5}}), kSpan.kind);
  // The height travels from the style through the look to the label, so this covers the whole
  // path.
  const auto labels = host::DimensionLabels(kSpan, {}, {}, look);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0].height, 5);
  EXPECT_EQ(host::DimensionLookOf(With({{"TextValue1", 0}}), kSpan.kind).textHeight, 3.5)
      << "a height that is not positive keeps the default";
}

TEST(DimensionLookTest, EachTerminatorCodeDrawsItsOwnMarkAtItsEnd) {
  std::set<std::string> drawn;
  for (int code = 1; code <= 9; ++code) {
    // A fresh look for each code, changed at the first end only, so that two strings can differ
    // only through that terminator.
    DimensionLook look;
    look.terminators[0] = code;
    drawn.insert(Shapes(host::DimensionCurves(kSpan, {}, look)));
  }
  // The set merges equal strings, so two codes that drew the same mark would leave fewer than
  // nine.
  EXPECT_EQ(drawn.size(), 9u);
  DimensionLook unknown;
  unknown.terminators[0] = 0;
  EXPECT_EQ(Shapes(host::DimensionCurves(kSpan, {}, unknown)), Shapes(host::DimensionCurves(kSpan, {}, DimensionLook{})))
      << "a code the host does not draw gets the arrowhead";
  DimensionLook second;
  second.terminators[1] = 3;
  // Changing only the second entry must change the drawing as well, which shows that each end
  // reads its own code.
  EXPECT_NE(Shapes(host::DimensionCurves(kSpan, {}, second)), Shapes(host::DimensionCurves(kSpan, {}, DimensionLook{})));
}

// The nearest any of the curves comes to the point.
double NearestCurve(const std::vector<host::OwnedCurve>& curves, Point2d point) {
  // Starts at infinity, so the first curve measured always replaces it.
  double nearest = HUGE_VAL;
  for (const host::OwnedCurve& curve : curves) {
    Point2d on{};
    // A curve whose nearest point cannot be found is left out of the minimum.
    if (GetNearestPointOnTypedCurve2d(&curve.get(), point, &on, nullptr) == 0) {
      nearest = std::min(nearest, GetDistancePoint2d(on, point));
    }
  }
  return nearest;
}

// A locate skips a span's dimension by this bound: it must never pass over
// a curve nearer than it says, whatever the terminators and the side.
TEST(DimensionLookTest, NoSpanCurveComesNearerThanItsDistanceFloor) {
  // The span rises 12 over 18, so the bound is tried on a slant and not only along an axis.
  const host::Measurement span{host::DimensionKind::kDistance, {{2.0, 1.0}, {20.0, 13.0}}};
  // The offsets cover an unplaced dimension, one on the other side of the span, and one whose
  // dimension line almost touches the measured points.
  for (const std::optional<double> offset : {std::optional<double>(), std::optional<double>(-6.0), std::optional<double>(0.5)}) {
    host::DimensionPlacement placement;
    placement.offset = offset;
    // Starts at 0 to take in the code that falls back to the arrowhead.
    for (int code = 0; code <= 9; ++code) {
      DimensionLook look;
      look.terminators[0] = look.terminators[1] = code;
      const std::vector<host::OwnedCurve> curves = host::DimensionCurves(span, placement, look);
      for (double x = -12.0; x <= 34.0; x += 0.7) {
        for (double y = -12.0; y <= 30.0; y += 0.9) {
          const double floor = host::DimensionCurvesDistanceFloor(span, placement, {x, y});
          // The floor may be lower than the true distance but not higher, as a locate would then
          // miss a curve. The 1e-12 only allows for rounding.
          EXPECT_LE(floor, NearestCurve(curves, {x, y}) + 1e-12) << "code " << code << " at " << x << ", " << y;
        }
      }
    }
  }
  // A floor of 0 everywhere would pass the loop above, so this asks for a useful one. The measured
  // end (20, 13) is about 66 away from this point.
  EXPECT_GT(host::DimensionCurvesDistanceFloor(span, {}, {60.0, -40.0}), 50.0) << "far away, the floor tells";
  const host::Measurement angle{host::DimensionKind::kAngleBetween, {{0.0, 0.0}, {10.0, 0.0}, {0.0, 10.0}}};
  // Zero holds for any set of curves, so a dimension of this kind is never skipped by the bound.
  EXPECT_EQ(host::DimensionCurvesDistanceFloor(angle, {}, {60.0, -40.0}), 0.0) << "other kinds are not bounded";
}

}  // namespace
