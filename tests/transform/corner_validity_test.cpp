// The fillet and chamfer validity tests against corners worked out by hand,
// and the legs read back from real fillets and chamfers.
#include "transform/geometry/corner_validity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "tests/host/elements_fillet_fixture.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Starts from an all-zero line, so a field that CreateLine2dFromPoints left unset would read as
// zero and not as garbage. Its result is not looked at here.
Line2d LineOf(Point2d start, Point2d end) {
  Line2d line{};
  CreateLine2dFromPoints(&line, start, end);
  return line;
}

// A circular arc written as an Arc2d: both radii are equal and the axis points along +x, so angles
// count from +x. Sense 1 sweeps counterclockwise and 0 clockwise, with the sweep itself given as a
// positive amount either way.
Arc2d ArcAbout(Point2d center, double radius, double start, double sweep, std::uint8_t sense = 1) {
  return Arc2d{center, {1.0, 0.0}, radius, radius, start, sweep, sense};
}

// The fillet of radius 2 in the corner of the axes: from (2, 0) round to (0, 2).
const Arc2d kCornerFillet = ArcAbout({2, 2}, 2, kPi, kPi / 2);

// The fillet's circle touches the x axis at (2, 0). That point has to lie strictly inside the leg:
// a leg starting at x = 3 misses it, and one starting exactly at x = 2 is refused as well. The
// crossing line x + y = 1.5 passes about 1.77 from the centre (2, 2), less than the radius of 2,
// so it cuts the circle instead of touching it.
TEST(CornerValidity, FilletOnALineLeg) {
  struct Case {
    const char* meaning;
    Line2d line;
    int expected;
  } cases[] = {
      {"touching inside the segment", LineOf({-1, 0}, {10, 0}), kCurveOk},
      {"touching where the segment has not reached", LineOf({3, 0}, {10, 0}), kCurveOutOfRange},
      {"touching at the segment's very end", LineOf({2, 0}, {10, 0}), kCurveOutOfRange},
      {"crossing the arc twice", LineOf({-1, 2.5}, {2.5, -1}), kCurveOutOfRange},
      {"far from the arc", LineOf({-1, -5}, {10, -5}), kCurveOutOfRange},
  };
  for (const Case& each : cases) EXPECT_EQ(CheckFilletLineLeg(kCornerFillet, each.line), each.expected) << each.meaning;
}

// The legs have radius 5 about the origin and the touching fillets radius 2. A centre at distance
// 7 = 5 + 2 touches from outside and one at 3 = 5 - 2 from inside. The contact angle must then
// fall within the leg's sweep: (-7, 0) touches at 180 degrees, past the quarter turn.
TEST(CornerValidity, FilletOnAnArcLegWithinItsSweep) {
  // The cosine and sine of 45 degrees, which puts a centre of 7 * diagonal on both axes at
  // distance 7, halfway round the quarter arc.
  const double diagonal = std::sqrt(0.5);
  const Arc2d counterClockwise = ArcAbout({0, 0}, 5, 0, kPi / 2);
  // Clockwise from angle 0 down to -pi/2.
  const Arc2d clockwise = ArcAbout({0, 0}, 5, 0, kPi / 2, 0);
  // The fillets start at angle 0 and sweep 1 radian, yet the first touches the leg at 225 degrees
  // seen from its own centre and still passes. What is tested is the fillet's whole circle against
  // the leg's sweep, not the fillet's own ends.
  struct Case {
    const char* meaning;
    Arc2d fillet;
    const Arc2d* leg;
    int expected;
  } cases[] = {
      {"outside, inside the sweep", ArcAbout({7 * diagonal, 7 * diagonal}, 2, 0, 1), &counterClockwise, kCurveOk},
      {"inside, inside the sweep", ArcAbout({3 * diagonal, 3 * diagonal}, 2, 0, 1), &counterClockwise, kCurveOk},
      {"outside, beyond the sweep", ArcAbout({-7, 0}, 2, 1, 1), &counterClockwise, kCurveOutOfRange},
      {"not touching", ArcAbout({9, 9}, 1, 0, 1), &counterClockwise, kCurveOutOfRange},
      {"a clockwise leg, within", ArcAbout({7 * diagonal, -7 * diagonal}, 2, 0, 1), &clockwise, kCurveOk},
      {"a clockwise leg, on the other side", ArcAbout({7 * diagonal, 7 * diagonal}, 2, 0, 1), &clockwise,
       kCurveOutOfRange},
  };
  for (const Case& each : cases) EXPECT_EQ(CheckFilletArcLeg(each.fillet, *each.leg), each.expected) << each.meaning;
}

// An ellipse leg is not tested for contact: the one about (0, 8) stays clear of the fillet and the
// pair still passes. The line leg beside it is tested all the same.
TEST(CornerValidity, FilletLegsOfOtherKindsPass) {
  Line2d across = LineOf({-1, 0}, {10, 0});
  Ellipse2d ellipse{{0, 8}, {1, 0}, 3, 1, 1};
  const TypedCurve2d line{&across, kCurveKindLine};
  const TypedCurve2d other{&ellipse, kCurveKindEllipse};
  LegCurvePair legs;
  ASSERT_EQ(legs.Prepare(line, kLegLine, other, kLegEllipse), kCurveOk);
  EXPECT_EQ(CheckFilletLegs(kCornerFillet, legs), kCurveOk);
  // This leg starts past the touching point (2, 0), so the pair fails through its line although
  // its ellipse is accepted.
  Line2d shortLine = LineOf({3, 0}, {10, 0});
  const TypedCurve2d shortLeg{&shortLine, kCurveKindLine};
  ASSERT_EQ(legs.Prepare(shortLeg, kLegLine, other, kLegEllipse), kCurveOk);
  EXPECT_EQ(CheckFilletLegs(kCornerFillet, legs), kCurveOutOfRange);
  // A pair that was never prepared is an invalid argument, which keeps it apart from a corner that
  // is merely out of range.
  EXPECT_EQ(CheckFilletLegs(kCornerFillet, LegCurvePair{}), kCurveInvalidArgument);
}

// The corner is where the legs' lines cross, here (0, 0), even when a leg stops short of it. A
// chamfer end may lie anywhere from there to the leg's far end, so x = 2 is good for a leg
// starting at 3 and, unlike with a fillet, for one starting at 2. Legs that are parallel have no
// corner to measure from.
TEST(CornerValidity, ChamferAcrossTheCorner) {
  const Line2d across = LineOf({-1, 0}, {10, 0});
  const Line2d up = LineOf({0, -1}, {0, 10});
  struct Case {
    const char* meaning;
    Line2d chamfer;
    Line2d first;
    int expected;
  } cases[] = {
      {"on both legs", LineOf({2, 0}, {0, 3}), across, kCurveOk},
      {"an end at the corner", LineOf({0, 0}, {1, 3}), across, kCurveOutOfRange},
      {"beyond the first leg's near end", LineOf({-2, 0}, {0, 3}), across, kCurveOutOfRange},
      {"beyond the first leg's far end", LineOf({12, 0}, {0, 3}), across, kCurveOutOfRange},
      {"between the corner and a leg cut short of it", LineOf({2, 0}, {0, 3}), LineOf({3, 0}, {10, 0}), kCurveOk},
      {"at the end of a leg cut there", LineOf({2, 0}, {0, 3}), LineOf({2, 0}, {10, 0}), kCurveOk},
      {"parallel legs", LineOf({2, 0}, {0, 3}), LineOf({1, 1}, {1, 10}), kCurveOutOfRange},
      {"parallel to a leg", LineOf({2, 1}, {5, 1}), across, kCurveOutOfRange},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(CheckChamferLegs(each.chamfer, each.first, up), each.expected) << each.meaning;
  }
}

TEST(CornerValidity, ChamferLengthsOfLineLegs) {
  Line2d across = LineOf({-1, 0}, {10, 0});
  Line2d up = LineOf({0, -1}, {0, 10});
  const TypedCurve2d first{&across, kCurveKindLine};
  const TypedCurve2d second{&up, kCurveKindLine};
  LegCurvePair legs;
  ASSERT_EQ(legs.Prepare(first, kLegLine, second, kLegLine), kCurveOk);
  EXPECT_EQ(CheckChamferLengths(LineOf({2, 0}, {0, 3}), legs), kCurveOk);
  Line2d collapsed = LineOf({2, 0}, {3, 0});
  // Equal parameters give the chamfer no length although it was built from two distinct points, so
  // the length has to come from the parameters.
  collapsed.endParam = collapsed.startParam;
  EXPECT_EQ(CheckChamferLengths(collapsed, legs), kCurveOutOfRange);
}

using CornerLegs = corner_tests::CornerFactoryTest;

// The radius 1 fillet fits about (2.65, 1): 1 above the line and 4 = 3 + 1 from the arc's centre
// (0, 4).
TEST_F(CornerLegs, TheLegsOfFilletsAndChamfersReadBack) {
  auto across = AddLine({-1, 0}, {10, 0});
  auto arc = AddArc({0, 4}, 3, -kPi / 2, kPi);
  host::ComPtr<IUnknown> fillet;
  ASSERT_EQ(fillets_->CreateFillet(AsDispatch(across->Unknown()), AsDispatch(arc->Unknown()), 1.0, 3, 0.5, fillet.Out()),
            S_OK);
  const auto asFillet = host::QueryPtr<IZFillet2d>(fillet.Get());
  LegCurvePair legs;
  ASSERT_EQ(GetFilletLegCurves(asFillet.Get(), &legs), S_OK);
  // The legs come back in the order they were given to CreateFillet, the line first and the arc
  // second.
  EXPECT_EQ(legs.kind(0), kLegLine);
  EXPECT_EQ(legs.kind(1), kLegArc);

  // A fillet is no leg; a chamfer reads only line legs.
  CornerCurve curve;
  EXPECT_EQ(GetLegCurve(fillet.Get(), &curve), E_NOINTERFACE);
  auto up = AddLine({0, -1}, {0, 10});
  auto second = AddLine({-1, 5}, {10, 5});
  host::ComPtr<IUnknown> chamfer;
  ASSERT_EQ(chamfers_->CreateChamferBC(AsDispatch(second->Unknown()), AsDispatch(up->Unknown()), 1, 6, 2, 3,
                                       chamfer.Out()),
            S_OK);
  ASSERT_EQ(GetChamferLegCurves(host::QueryPtr<IZChamfer2d>(chamfer.Get()).Get(), &legs), S_OK);
  EXPECT_EQ(legs.kind(0), kLegLine);
  EXPECT_EQ(GetLegCurve(chamfer.Get(), &curve), E_NOINTERFACE);
  // The same call accepts a plain arc, so the refusals above come from the element being a corner
  // and not from its being curved.
  EXPECT_EQ(GetLegCurve(arc->Unknown(), &curve), S_OK);
  EXPECT_EQ(curve.elementKind, kLegArc);
}

}  // namespace
