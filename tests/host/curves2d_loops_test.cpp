// Pieces of curves cut for loops, the joined-loop check and the test of a
// curve inside a loop.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_loops.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"

namespace {

// Cuts pieces from curves held on the stack, then checks their number, summed length, outer ends
// and whether they join into a closed string. The extracted curves are gathered in a Pieces
// object, which releases them when a case ends. A second group asks whether circles placed about a
// square lie inside it. Parameters run one unit per side on the box and the square B-spline, and
// in radians on the circle.
constexpr double kPi = std::numbers::pi;

// Owns the extracted curves, so a failed ASSERT that leaves the test early still releases them. A
// copy would hold the same pointers and release them a second time.
struct Pieces {
  ~Pieces() {
    for (TypedCurve2d& curve : curves) FreeTypedCurve2dPointer(&curve);
  }
  double Length() {
    double total = 0.0;
    for (const TypedCurve2d& curve : curves) {
      double length = 0.0;
      GetLengthTypedCurve2d(&curve, &length);
      total += length;
    }
    return total;
  }
  std::vector<TypedCurve2d> curves;
};

TEST(CurveLoopPieces, APieceRunsFromStartToEndTheWayTheProbeSays) {
  Box2d box{{0.0, 0.0}, {1.0, 0.0}, 10.0, 5.0};
  Ellipse2d circle{{0.0, 0.0}, {1.0, 0.0}, 2.0, 2.0, 1};
  Line2d line{};
  CreateLine2dFromPoints(&line, {0.0, 0.0}, {10.0, 0.0});
  // B-splines of degree one: a straight one, and a square closed at the origin.
  Point2d straightPoles[] = {{0.0, 0.0}, {10.0, 0.0}};
  double straightKnots[] = {0.0, 0.0, 1.0, 1.0};
  BspCurve2d straight{straightPoles, straightKnots, 2, 4, 2, 0};
  // Five poles and order 2 need 5 + 2 = 7 knots. Parameter 3.5 is half way down the last side, at
  // (0, 5), and 4 is the same point as 0.
  Point2d squarePoles[] = {{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}};
  double squareKnots[] = {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 4.0};
  BspCurve2d square{squarePoles, squareKnots, 5, 7, 2, 0};
  struct Case {
    const char* what;
    TypedCurve2d curve;
    // The probe lies just beside start and settles the direction where two ways lead to end. On
    // the box from 0.5 to 3.5, a probe of 0.49 goes back over corner 0 for 5 + 2.5 = 7.5, and 0.51
    // goes forward for 5 + 5 + 10 + 2.5 = 22.5.
    double start, probe, end;
    std::size_t count;
    double length;
    Point2d first;
    Point2d last;
  };
  // A full round of the box gives five pieces because the side it starts on is split in two. An
  // arc may run over the seam as one piece, but a B-spline is split there, hence a count of 2.
  const Case cases[] = {
      {"line backwards", {&line, kCurveKindLine}, 8.0, 7.9, 3.0, 1u, 5.0, {8.0, 0.0}, {3.0, 0.0}},
      // Half way along the bottom, round past corner 0 to half way up the left side.
      {"box backwards over a corner", {&box, kCurveKindBox}, 0.5, 0.49, 3.5, 2u, 7.5, {5.0, 0.0}, {0.0, 2.5}},
      {"box forwards over three corners", {&box, kCurveKindBox}, 0.5, 0.51, 3.5, 4u, 22.5, {5.0, 0.0}, {0.0, 2.5}},
      {"box all the way round", {&box, kCurveKindBox}, 0.5, 0.51, 0.5, 5u, 30.0, {5.0, 0.0}, {5.0, 0.0}},
      {"circle clockwise", {&circle, kCurveKindEllipse}, 0.0, -0.01, kPi / 2, 1u, 3 * kPi, {2.0, 0.0}, {0.0, 2.0}},
      {"circle counter-clockwise across the seam", {&circle, kCurveKindEllipse}, 3 * kPi / 2, 3 * kPi / 2 + 0.01,
       kPi / 2, 1u, 2 * kPi, {0.0, -2.0}, {0.0, 2.0}},
      {"B-spline forwards", {&straight, kCurveKindBspline}, 0.2, 0.21, 0.7, 1u, 5.0, {2.0, 0.0}, {7.0, 0.0}},
      {"B-spline backwards", {&straight, kCurveKindBspline}, 0.7, 0.69, 0.2, 1u, 5.0, {7.0, 0.0}, {2.0, 0.0}},
      {"closed B-spline forwards across the seam", {&square, kCurveKindBspline}, 3.5, 3.51, 0.5, 2u, 10.0,
       {0.0, 5.0}, {5.0, 0.0}},
      {"closed B-spline backwards across the seam", {&square, kCurveKindBspline}, 0.5, 0.49, 3.5, 2u, 10.0,
       {5.0, 0.0}, {0.0, 5.0}},
      {"closed B-spline all the way round", {&square, kCurveKindBspline}, 1.5, 1.51, 1.5, 2u, 40.0, {10.0, 5.0},
       {10.0, 5.0}},
  };
  for (const Case& c : cases) {
    Pieces pieces;
    ASSERT_EQ(ExtractTypedCurve2dPiece(&c.curve, c.start, c.probe, c.end, &pieces.curves), 0) << c.what;
    // This has to be fatal: front() and back() below are undefined on an empty vector.
    ASSERT_EQ(pieces.curves.size(), c.count) << c.what;
    EXPECT_NEAR(pieces.Length(), c.length, 1e-9) << c.what;
    Point2d first{}, last{}, ignored{};
    GetTypedCurve2dEndPoints(&pieces.curves.front(), &first, &ignored);
    GetTypedCurve2dEndPoints(&pieces.curves.back(), &ignored, &last);
    EXPECT_NEAR(first.x, c.first.x, 1e-9) << c.what;
    EXPECT_NEAR(first.y, c.first.y, 1e-9) << c.what;
    EXPECT_NEAR(last.x, c.last.x, 1e-9) << c.what;
    EXPECT_NEAR(last.y, c.last.y, 1e-9) << c.what;
    // 1 is expected for the two full rounds, whose last point is their first, and 0 for the open
    // pieces.
    EXPECT_EQ(IsValidComplexString2d(static_cast<int>(pieces.curves.size()), pieces.curves.data()),
              IsEqualPoint2d(c.first, c.last) ? 1 : 0)
        << c.what;
  }
}

TEST(CurveLoopPieces, AListIsNotCut) {
  Line2d line{};
  CreateLine2dFromPoints(&line, {0.0, 0.0}, {10.0, 0.0});
  TypedCurve2d member{&line, kCurveKindLine};
  TypedCurve2dList list{&member, 1, {0, 0}};
  const TypedCurve2d curve{&list, kCurveKindList};
  Pieces pieces;
  EXPECT_EQ(ExtractTypedCurve2dPiece(&curve, 0.0, 0.1, 1.0, &pieces.curves), kCurveUnsupportedKind);
  EXPECT_TRUE(pieces.curves.empty());
}

TEST(CurveInsideLoop, ACurveIsInsideWhenNoPartOfItIsOutside) {
  Box2d square{{0.0, 0.0}, {1.0, 0.0}, 10.0, 10.0};
  const TypedCurve2d loop{&square, kCurveKindBox};
  struct Case {
    const char* what;
    Ellipse2d circle;
    int inside;
  };
  // The last circle crosses no side: the corners are about 7.07 from the centre, within its radius
  // of 9. Finding no crossing is therefore not enough to call a curve inside.
  const Case cases[] = {
      {"well inside", {{5.0, 5.0}, {1.0, 0.0}, 2.0, 2.0, 1}, 1},
      {"touching a side from inside", {{5.0, 2.0}, {1.0, 0.0}, 2.0, 2.0, 1}, 1},
      {"across a side", {{5.0, 1.0}, {1.0, 0.0}, 2.0, 2.0, 1}, 0},
      {"outside", {{15.0, 5.0}, {1.0, 0.0}, 2.0, 2.0, 1}, 0},
      {"round the whole loop", {{5.0, 5.0}, {1.0, 0.0}, 9.0, 9.0, 1}, 0},
  };
  for (const Case& c : cases) {
    const TypedCurve2d curve{const_cast<Ellipse2d*>(&c.circle), kCurveKindEllipse};
    int inside = -1;
    ASSERT_EQ(IsCurveInsideLoop2d(&loop, &curve, &inside), 0) << c.what;
    EXPECT_EQ(inside, c.inside) << c.what;
  }
}

}  // namespace
