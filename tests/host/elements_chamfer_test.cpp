// Chamfers made by the document's factory: the straight cut between two
// legs from its setbacks or its angle, the legs cut to its ends, refused
// pairs that change nothing, the recompute after a leg moves and the saved
// form.
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>

#include "host/application/document_file.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/bspline_element.h"
#include "host/elements/chamfer_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/elliptical_arc_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/elements_fillet_fixture.h"

namespace {

using corner_tests::Distance;
using corner_tests::kNear;
using host::ComPtr;

constexpr double kDegree = std::numbers::pi / 180.0;

// Which of the factory's operations a case calls, with its values.
enum class Given { kBC, kAB, kAC, kA, kB, kC };

class ChamferFactoryTest : public corner_tests::CornerFactoryTest {
 protected:
  void TearDown() override {
    chamfer_.Reset();
    CornerFactoryTest::TearDown();
  }
  // The factory's answer; the new chamfer in chamfer_ on success. Values
  // not used by the operation are ignored.
  HRESULT Chamfer(IUnknown* first, IUnknown* second, Point2d pick, Given given, double a, double b, double c) {
    IUnknown* made = nullptr;
    IDispatch* one = AsDispatch(first);
    IDispatch* two = AsDispatch(second);
    HRESULT result = E_UNEXPECTED;
    switch (given) {
      case Given::kBC: result = chamfers_->CreateChamferBC(one, two, pick.x, pick.y, b, c, &made); break;
      case Given::kAB: result = chamfers_->CreateChamferAB(one, two, pick.x, pick.y, a, b, &made); break;
      case Given::kAC: result = chamfers_->CreateChamferAC(one, two, pick.x, pick.y, a, c, &made); break;
      case Given::kA: result = chamfers_->CreateChamferA(one, two, pick.x, pick.y, a, &made); break;
      case Given::kB: result = chamfers_->CreateChamferB(one, two, pick.x, pick.y, b, &made); break;
      case Given::kC: result = chamfers_->CreateChamferC(one, two, pick.x, pick.y, c, &made); break;
    }
    chamfer_ = ComPtr<IZChamfer2d>();
    if (made != nullptr) {
      chamfer_ = host::QueryPtr<IZChamfer2d>(made);
      made->Release();
    }
    return result;
  }
  std::pair<Point2d, Point2d> Ends() {
    Point2d ends[2]{};
    EXPECT_EQ(chamfer_->GetEndPoints(&ends[0].x, &ends[0].y, &ends[1].x, &ends[1].y), S_OK);
    return {ends[0], ends[1]};
  }
  // A, B and C as the chamfer holds them.
  std::array<double, 3> Values() {
    std::array<double, 3> values{};
    EXPECT_EQ(chamfer_->GetAngle(&values[0]), S_OK);
    EXPECT_EQ(chamfer_->GetFirstSetback(&values[1]), S_OK);
    EXPECT_EQ(chamfer_->GetSecondSetback(&values[2]), S_OK);
    return values;
  }

  ComPtr<IZChamfer2d> chamfer_;
};

// Between a line along the x axis and one up the y axis, both from the
// corner: every operation, and the values the others then take. The start
// values (45 degrees, 5 mm) stand in for those not given.
TEST_F(ChamferFactoryTest, TwoSquareLinesGetTheCutOfTheGivenValues) {
  struct Case {
    const char* meaning;
    Given given;
    double a, b, c;
    Point2d onFirst, onSecond;
  };
  const double tan30 = std::tan(30 * kDegree);
  const Case cases[] = {
      {"two setbacks", Given::kBC, 0, 3, 4, {3, 0}, {0, 4}},
      {"an angle and the first setback", Given::kAB, 30 * kDegree, 6, 0, {6, 0}, {0, 6 * tan30}},
      {"an angle and the second setback", Given::kAC, 30 * kDegree, 0, 2, {2 / tan30, 0}, {0, 2}},
      {"an angle alone keeps the first setback", Given::kA, 60 * kDegree, 0, 0, {5, 0}, {0, 5 / tan30}},
      {"the first setback alone keeps the angle", Given::kB, 0, 7, 0, {7, 0}, {0, 7}},
      {"the second setback alone keeps the angle", Given::kC, 0, 0, 8, {8, 0}, {0, 8}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    auto across = AddLine({0, 0}, {20, 0});
    auto up = AddLine({0, 20}, {0, 0});
    ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {1, 1}, each.given, each.a, each.b, each.c), S_OK);
    const auto [first, second] = Ends();
    EXPECT_NEAR(Distance(first, each.onFirst), 0.0, kNear);
    EXPECT_NEAR(Distance(second, each.onSecond), 0.0, kNear);
    // The legs keep their far ends and end on the chamfer.
    EXPECT_NEAR(Distance(across->start(), each.onFirst), 0.0, kNear);
    EXPECT_NEAR(Distance(across->end(), {20, 0}), 0.0, kNear);
    EXPECT_NEAR(Distance(up->start(), {0, 20}), 0.0, kNear);
    EXPECT_NEAR(Distance(up->end(), each.onSecond), 0.0, kNear);
    const auto values = Values();
    EXPECT_NEAR(values[0], std::atan2(each.onSecond.y, each.onFirst.x), kNear);
    EXPECT_NEAR(values[1], each.onFirst.x, kNear);
    EXPECT_NEAR(values[2], each.onSecond.y, kNear);
    double x = -1;
    double y = -1;
    ASSERT_EQ(chamfer_->GetCorner(&x, &y), S_OK);
    EXPECT_NEAR(Distance({x, y}, {0, 0}), 0.0, kNear);
    EXPECT_TRUE(host::QueryPtr<IZChamfer2dKind>(chamfer_.Get()));
  }
}

// Moved through a point at its angle, the cut across square legs keeps its
// proportions; a point beyond the corner is refused.
TEST_F(ChamferFactoryTest, ThroughAPointAtItsAngle) {
  auto across = AddLine({-1, 0}, {10, 0});
  auto up = AddLine({0, -1}, {0, 10});
  ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {1, 1}, Given::kBC, 0, 2, 3), S_OK);
  const double angle = Values()[0];
  ASSERT_EQ(chamfer_->RefitThroughPoint(2, 3, angle), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {4, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {0, 6}), 0.0, kNear);
  EXPECT_NEAR(Values()[0], angle, kNear);
  EXPECT_EQ(chamfer_->RefitThroughPoint(-1, -1, angle), S_FALSE);
  EXPECT_NEAR(Distance(Ends().first, {4, 0}), 0.0, kNear);
}

TEST_F(ChamferFactoryTest, APairThatAdmitsNoChamferChangesNothing) {
  struct Case {
    const char* meaning;
    Point2d firstStart, firstEnd, secondStart, secondEnd;
    Given given;
    double a, b, c;
  };
  const Case cases[] = {
      {"parallel lines", {0, 0}, {10, 0}, {0, 5}, {10, 5}, Given::kBC, 0, 2, 2},
      {"a setback beyond the first leg's far end", {0, 0}, {10, 0}, {0, 0}, {0, 10}, Given::kBC, 0, 12, 2},
      {"a setback beyond the second leg's far end", {0, 0}, {10, 0}, {0, 0}, {0, 10}, Given::kBC, 0, 2, 12},
      {"a zero setback", {0, 0}, {10, 0}, {0, 0}, {0, 10}, Given::kBC, 0, 0, 2},
      {"an angle that never reaches the second leg", {0, 0}, {10, 0}, {0, 0}, {0, 10}, Given::kAB, 95 * kDegree, 2,
       0},
      {"a negative angle", {0, 0}, {10, 0}, {0, 0}, {0, 10}, Given::kAC, -10 * kDegree, 0, 2},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    auto first = AddLine(each.firstStart, each.firstEnd);
    auto second = AddLine(each.secondStart, each.secondEnd);
    const std::size_t filed = FiledCount();
    EXPECT_EQ(Chamfer(first->Unknown(), second->Unknown(), {1, 1}, each.given, each.a, each.b, each.c), S_FALSE);
    EXPECT_FALSE(chamfer_);
    EXPECT_EQ(FiledCount(), filed);
    EXPECT_NEAR(Distance(first->start(), each.firstStart), 0.0, kNear);
    EXPECT_NEAR(Distance(first->end(), each.firstEnd), 0.0, kNear);
    EXPECT_NEAR(Distance(second->start(), each.secondStart), 0.0, kNear);
    EXPECT_NEAR(Distance(second->end(), each.secondEnd), 0.0, kNear);
  }
}

TEST_F(ChamferFactoryTest, ThePickChoosesTheCornerOfCrossingLines) {
  auto across = AddLine({-10, 0}, {10, 0});
  auto up = AddLine({0, -10}, {0, 10});
  ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {-1, 1}, Given::kBC, 0, 2, 3), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {-2, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {0, 3}), 0.0, kNear);
  // The pieces on the pick's side stay.
  EXPECT_NEAR(Distance(across->start(), {-10, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(across->end(), {-2, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->start(), {0, 3}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->end(), {0, 10}), 0.0, kNear);
}

// The angle at the chamfer's first end between the first leg's direction
// there (towards the corner) and the chamfer.
double AngleAt(Point2d end, Vector2d legTowardCorner, Point2d other) {
  const Vector2d cut = other - end;
  return std::acos(DotVector2d(legTowardCorner, cut) / (std::hypot(legTowardCorner.x, legTowardCorner.y) *
                                                        std::hypot(cut.x, cut.y)));
}

TEST_F(ChamferFactoryTest, ALineAndACircleGetACutAtStraightDistancesFromTheirCrossing) {
  auto line = AddLine({-20, 0}, {20, 0});
  auto circle = AddCircle({0, 0}, 10);
  // The pick chooses the crossing at (10, 0) and the quadrant right of it and above.
  ASSERT_EQ(Chamfer(line->Unknown(), circle->Unknown(), {11, 1}, Given::kBC, 0, 3, 4), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {13, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {0, 0}), 10.0, kNear);
  EXPECT_NEAR(Distance(second, {10, 0}), 4.0, kNear);
  EXPECT_GT(second.y, 0.0);
  EXPECT_NEAR(Distance(line->start(), {13, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(line->end(), {20, 0}), 0.0, kNear);
  double radius = 0.0;
  ASSERT_EQ(circle->GetRadius(&radius), S_OK);
  EXPECT_EQ(radius, 10.0);  // a closed leg stays whole

  // At 30 degrees from the line's end at 3 mm, the cut runs up to the circle.
  auto again = AddLine({-20, 0}, {20, 0});
  ASSERT_EQ(Chamfer(again->Unknown(), circle->Unknown(), {11, 1}, Given::kAB, 30 * kDegree, 3, 0), S_OK);
  const auto [start, end] = Ends();
  EXPECT_NEAR(Distance(start, {13, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(end, {0, 0}), 10.0, kNear);
  EXPECT_NEAR(AngleAt(start, {-1, 0}, end), 30 * kDegree, kNear);
  EXPECT_NEAR(Values()[2], Distance(end, {10, 0}), kNear);
}

TEST_F(ChamferFactoryTest, TwoCirclesGetACutAcrossTheCornerOfThePick) {
  auto left = AddCircle({0, 0}, 5);
  auto right = AddCircle({6, 0}, 5);
  // They cross at (3, 4) and (3, -4); the pick is above the upper crossing.
  ASSERT_EQ(Chamfer(left->Unknown(), right->Unknown(), {3, 4.5}, Given::kBC, 0, 2, 2), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {0, 0}), 5.0, kNear);
  EXPECT_NEAR(Distance(second, {6, 0}), 5.0, kNear);
  EXPECT_NEAR(Distance(first, {3, 4}), 2.0, kNear);
  EXPECT_NEAR(Distance(second, {3, 4}), 2.0, kNear);
  EXPECT_LT(first.x, 3.0);
  EXPECT_NEAR(first.x + second.x, 6.0, kNear);  // the two sides mirror each other
  EXPECT_NEAR(first.y, second.y, kNear);
}

TEST_F(ChamferFactoryTest, AnArcFirstLegTakesTheAngleAtItsEndAndIsCutThere) {
  // A quarter circle from (10, 0) round to (0, 10), crossed by the line x = 5.
  auto arc = AddArc({0, 0}, 10, 0, std::numbers::pi / 2);
  auto line = AddLine({5, 0}, {5, 20});
  const Point2d corner{5, std::sqrt(75.0)};
  ASSERT_EQ(Chamfer(arc->Unknown(), line->Unknown(), {6, 9.5}, Given::kAC, 40 * kDegree, 0, 3), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(second, {5, corner.y + 3}), 0.0, kNear);
  EXPECT_NEAR(Distance(first, {0, 0}), 10.0, kNear);
  EXPECT_GT(first.x, corner.x);
  // Along the arc towards the corner is counter-clockwise.
  EXPECT_NEAR(AngleAt(first, {-first.y, first.x}, second), 40 * kDegree, 1e-6);
  Arc2d cut{};
  ASSERT_EQ(arc->GetCurve(&cut), S_OK);
  Point2d start{};
  Point2d end{};
  GetArc2dEndPoints(&cut, &start, &end);
  EXPECT_NEAR(Distance(start, {10, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(end, first), 0.0, kNear);
  EXPECT_NEAR(Distance(line->start(), second), 0.0, kNear);
  EXPECT_NEAR(Distance(line->end(), {5, 20}), 0.0, kNear);
}

TEST_F(ChamferFactoryTest, CurvedLegsThatAdmitNoChamferChangeNothing) {
  auto circle = AddCircle({0, 0}, 10);
  auto missing = AddLine({-20, 15}, {20, 15});
  auto crossing = AddLine({-20, 0}, {20, 0});
  const std::size_t filed = FiledCount();
  EXPECT_EQ(Chamfer(missing->Unknown(), circle->Unknown(), {0, 12}, Given::kBC, 0, 2, 2), S_FALSE)
      << "a line that misses the circle";
  EXPECT_EQ(Chamfer(crossing->Unknown(), circle->Unknown(), {11, 1}, Given::kBC, 0, 2, 21), S_FALSE)
      << "a setback longer than the circle's diameter";
  EXPECT_EQ(Chamfer(crossing->Unknown(), circle->Unknown(), {11, 1}, Given::kAB, 60 * kDegree, 3, 0), S_FALSE)
      << "an angle whose cut passes the circle by";
  EXPECT_EQ(FiledCount(), filed);
  EXPECT_NEAR(Distance(crossing->start(), {-20, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(crossing->end(), {20, 0}), 0.0, kNear);
}

TEST_F(ChamferFactoryTest, RefitsWithNewValuesAndRefusesOnesTheLegsCannotTake) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 20}, {0, 0});
  ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {1, 1}, Given::kBC, 0, 3, 4), S_OK);

  ASSERT_EQ(chamfer_->SetFirstSetback(6.0), S_OK);  // the angle kept: C follows
  auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {6, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {0, 8}), 0.0, kNear);
  EXPECT_NEAR(Distance(across->start(), {6, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->end(), {0, 8}), 0.0, kNear);

  EXPECT_EQ(chamfer_->RefitBC(1, 1, 30, 2), S_FALSE);
  std::tie(first, second) = Ends();
  EXPECT_NEAR(Distance(first, {6, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(across->start(), {6, 0}), 0.0, kNear);
}

TEST_F(ChamferFactoryTest, AMovedLegIsFollowedByTheRecomputeWithTheSetbacksKept) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 20}, {0, 0});
  ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {1, 1}, Given::kBC, 0, 3, 4), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);

  // The second leg moved sideways: the corner is now at (2, 0).
  ASSERT_EQ(up->SetStartPoint(2, 20), S_OK);
  ASSERT_EQ(up->SetEndPoint(2, 4), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(up->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {5, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {2, 4}), 0.0, kNear);
  const auto values = Values();
  EXPECT_NEAR(values[1], 3.0, kNear);
  EXPECT_NEAR(values[2], 4.0, kNear);
}

TEST_F(ChamferFactoryTest, ASavedChamferReadsBackWithItsLineAndLegs) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 20}, {0, 0});
  ASSERT_EQ(Chamfer(across->Unknown(), up->Unknown(), {1, 1}, Given::kBC, 0, 3, 4), S_OK);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  chamfer_.Reset();

  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
  for (const ComPtr<IUnknown>& filed : application_->document().filed()) {
    if (auto chamfer = host::QueryPtr<IZChamfer2d>(filed.Get())) chamfer_ = chamfer;
  }
  ASSERT_TRUE(chamfer_);
  auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {3, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(second, {0, 4}), 0.0, kNear);
  EXPECT_NEAR(Values()[2], 4.0, kNear);
  // The legs are found again by id: the loaded chamfer still refits.
  ASSERT_EQ(chamfer_->SetSecondSetback(6.0), S_OK);
  std::tie(first, second) = Ends();
  EXPECT_NEAR(Distance(second, {0, 6}), 0.0, kNear);
}

// Legs without closed forms, checked against their own equations: an
// ellipse about the origin with half axes 10 and 5 along x and y, and the
// parabola y = -2 + 2.4 x - 0.24 x^2 for 0 <= x <= 10 as a quadratic B-spline.
class CurvedChamferTest : public ChamferFactoryTest {
 protected:
  static constexpr double kOnCurve = 1e-9;

  host::ComPtr<host::EllipseElement> AddEllipse() {
    auto ellipse = host::EllipseElement::Create();
    Ellipse2d record{};
    EXPECT_EQ(CreateEllipse2d(&record, {0, 0}, 20, 10, 0.0), 0);
    EXPECT_EQ(ellipse->SetCurve(&record), S_OK);
    File(ellipse->Unknown());
    return ellipse;
  }
  // The parabola moved up by `lift`.
  host::ComPtr<host::BsplineElement> AddParabola(double lift) {
    BspCurve2d record{};
    EXPECT_EQ(AllocBspCurve2dData(&record, 3, 3), 0);
    const Point2d poles[3] = {{0, -2 + lift}, {5, 10 + lift}, {10, -2 + lift}};
    const double knots[6] = {0, 0, 0, 1, 1, 1};
    std::copy(std::begin(poles), std::end(poles), record.poles);
    std::copy(std::begin(knots), std::end(knots), record.knots);
    auto spline = host::BsplineElement::Create();
    EXPECT_EQ(spline->SetCurve(&record), S_OK);
    FreeBspCurve2dData(&record);
    File(spline->Unknown());
    return spline;
  }
  // How far the point lies off the ellipse: from the ellipse's point at its
  // own eccentric angle.
  static double OffEllipse(Point2d p) {
    const double angle = std::atan2(p.y / 5, p.x / 10);
    return Distance(p, {10 * std::cos(angle), 5 * std::sin(angle)});
  }
  static double Parabola(double x) { return -2 + 2.4 * x - 0.24 * x * x; }
  // Vertical offset, never less than the distance to the parabola.
  static double OffParabola(Point2d p) { return std::fabs(p.y - Parabola(p.x)); }
};

TEST_F(CurvedChamferTest, ALineAndAnEllipseGetACutAtStraightDistancesFromTheirCrossing) {
  auto line = AddLine({-30, 0}, {30, 0});
  auto ellipse = AddEllipse();
  const Point2d corner{10, 0};
  ASSERT_EQ(Chamfer(line->Unknown(), ellipse->Unknown(), {11, 1}, Given::kBC, 0, 3, 2), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {13, 0}), 0.0, kOnCurve);
  EXPECT_LT(OffEllipse(second), kOnCurve);
  EXPECT_NEAR(Distance(second, corner), 2.0, kOnCurve);
  EXPECT_GT(second.y, 0.0);
  EXPECT_NEAR(Distance(line->start(), {13, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(line->end(), {30, 0}), 0.0, kNear);
  Ellipse2d kept{};
  ASSERT_EQ(ellipse->GetCurve(&kept), S_OK);
  EXPECT_EQ(kept.majorRadius, 10.0);  // a closed leg stays whole

  // At 30 degrees from the line's end at 3 mm, the cut runs up to the ellipse.
  auto again = AddLine({-30, 0}, {30, 0});
  ASSERT_EQ(Chamfer(again->Unknown(), ellipse->Unknown(), {11, 1}, Given::kAB, 30 * kDegree, 3, 0), S_OK);
  const auto [start, end] = Ends();
  EXPECT_NEAR(Distance(start, {13, 0}), 0.0, kOnCurve);
  EXPECT_LT(OffEllipse(end), kOnCurve);
  EXPECT_NEAR(AngleAt(start, {-1, 0}, end), 30 * kDegree, kOnCurve);
  EXPECT_NEAR(Values()[2], Distance(end, corner), kOnCurve);
}

TEST_F(CurvedChamferTest, AnEllipticalArcLegEndsWhereTheArcDoes) {
  // The eighth of the ellipse from (10, 0) counter-clockwise, about 4.6 mm across.
  auto arc = host::EllipticalArcElement::Create();
  const Arc2d record{{0, 0}, UnitVector2d{1.0, 0.0}, 10, 5, 0.0, std::numbers::pi / 4, 1};
  ASSERT_EQ(arc->SetGeometry(&record), S_OK);
  File(arc->Unknown());
  auto line = AddLine({-30, 0}, {30, 0});
  ASSERT_EQ(Chamfer(line->Unknown(), arc->Unknown(), {11, 1}, Given::kBC, 0, 3, 2), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(first, {13, 0}), 0.0, kOnCurve);
  EXPECT_LT(OffEllipse(second), kOnCurve);
  EXPECT_NEAR(Distance(second, {10, 0}), 2.0, kOnCurve);

  auto again = AddLine({-30, 0}, {30, 0});
  const std::size_t filed = FiledCount();
  EXPECT_EQ(Chamfer(again->Unknown(), arc->Unknown(), {11, 1}, Given::kBC, 0, 3, 6), S_FALSE);
  EXPECT_EQ(FiledCount(), filed);
  EXPECT_NEAR(Distance(again->start(), {-30, 0}), 0.0, kNear);
}

TEST_F(CurvedChamferTest, AnEllipseAndABsplineGetACutAtStraightDistancesFromTheirCrossing) {
  auto ellipse = AddEllipse();
  auto spline = AddParabola(0);
  // The crossing with 5 < x < 10, by bisection of the ellipse's equation along the parabola.
  double inside = 5;
  double outside = 10;
  for (int i = 0; i < 200; ++i) {
    const double x = 0.5 * (inside + outside);
    const double y = Parabola(x);
    (x * x / 100 + y * y / 25 < 1 ? inside : outside) = x;
  }
  const Point2d corner{inside, Parabola(inside)};
  ASSERT_EQ(Chamfer(ellipse->Unknown(), spline->Unknown(), {corner.x + 0.5, corner.y + 0.5}, Given::kBC, 0, 1, 1.5),
            S_OK);
  const auto [first, second] = Ends();
  EXPECT_LT(OffEllipse(first), kOnCurve);
  EXPECT_LT(OffParabola(second), kOnCurve);
  EXPECT_NEAR(Distance(first, corner), 1.0, kOnCurve);
  EXPECT_NEAR(Distance(second, corner), 1.5, kOnCurve);
  // Each end on the pick's side of the corner: the ellipse's above it, the parabola's back up it.
  EXPECT_GT(first.y, corner.y);
  EXPECT_LT(second.x, corner.x);
  const auto values = Values();
  EXPECT_NEAR(values[1], 1.0, kOnCurve);
  EXPECT_NEAR(values[2], 1.5, kOnCurve);
}

TEST_F(CurvedChamferTest, AnEllipseFirstLegTakesTheAngleAtItsEndFromTheSecondSetback) {
  auto ellipse = AddEllipse();
  auto line = AddLine({5, -20}, {5, 20});
  const Point2d corner{5, 5 * std::sqrt(0.75)};
  ASSERT_EQ(Chamfer(ellipse->Unknown(), line->Unknown(), {6, 5}, Given::kAC, 40 * kDegree, 0, 3), S_OK);
  const auto [first, second] = Ends();
  EXPECT_NEAR(Distance(second, {5, corner.y + 3}), 0.0, kOnCurve);
  EXPECT_LT(OffEllipse(first), kOnCurve);
  EXPECT_GT(first.x, corner.x);
  // Along the ellipse towards the corner is counter-clockwise.
  EXPECT_NEAR(AngleAt(first, {-2 * first.y, first.x / 2}, second), 40 * kDegree, 1e-6);
  EXPECT_NEAR(Values()[1], Distance(first, corner), kOnCurve);
  EXPECT_NEAR(Distance(line->start(), second), 0.0, kNear);
}

TEST_F(CurvedChamferTest, CurvedLegsThatAdmitNoChamferChangeNothing) {
  struct Case {
    const char* meaning;
    double lift;
    Point2d pick;
    double first, second;
  };
  const Case cases[] = {
      {"a parabola clear of the ellipse", 20, {5, 20}, 1, 1},
      {"a setback beyond the parabola's end", 0, {10.5, -2.5}, 1, 5},
      {"a setback longer than the ellipse", 0, {9, 2}, 25, 1},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    auto ellipse = AddEllipse();
    auto spline = AddParabola(each.lift);
    const std::size_t filed = FiledCount();
    EXPECT_EQ(Chamfer(ellipse->Unknown(), spline->Unknown(), each.pick, Given::kBC, 0, each.first, each.second),
              S_FALSE);
    EXPECT_FALSE(chamfer_);
    EXPECT_EQ(FiledCount(), filed);
  }
}

}  // namespace
