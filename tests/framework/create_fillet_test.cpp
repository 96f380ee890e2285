// The fillet and chamfer creation routines: the pair checked (and a radius
// found) before the factory is asked, refits of existing corners, and the
// association batch opened only when the caller has none.
#include "framework/create/create_fillet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/elements/chamfer_interfaces.h"
#include "host/elements/fillet_interfaces.h"
#include "host/elements/iz_line2d.h"
#include "host/zassoc/steps.h"
#include "tests/framework/create_fixture.h"

namespace {

using host::ComPtr;

// Checks the fillet and chamfer routines on pairs of lines, mostly two legs of length 20 that meet
// at a right angle in the origin. A test draws its lines through the fixture, calls a routine,
// then reads the corner back from the fillet or chamfer and from the start points of the lines,
// which a cut moves away from the origin. Comparing FiledCount before and after shows whether
// anything was made, and failing BeginAssocBatch shows whether a routine asked for a batch.
constexpr double kNear = 1e-6;

double Distance(Point2d a, Point2d b) { return std::hypot(a.x - b.x, a.y - b.y); }

class CreateFilletTest : public CreateRoutineTest {
 protected:
  void TearDown() override {
    // Every routine leaves the batches as it found them: none open.
    EXPECT_EQ(EndAssocBatch(), S_FALSE);
    // The base shuts the application down, so the batch check has to come first.
    CreateRoutineTest::TearDown();
  }
  // The lines start in the corner, so the start point is the end that a cut moves: (0, 0) means
  // the line is untouched.
  static Point2d StartOf(IUnknown* line) {
    Point2d at{};
    EXPECT_EQ(host::QueryPtr<IZLine2d>(line)->GetStartPoint(&at.x, &at.y), S_OK);
    return at;
  }
  static Arc2d ArcOf(IUnknown* fillet) {
    Arc2d arc{};
    EXPECT_EQ(host::QueryPtr<IZFillet2d>(fillet)->GetArc(&arc), S_OK);
    return arc;
  }
};

TEST_F(CreateFilletTest, TwoSquareLinesAndARadiusGiveATangentArcWithTheLinesCut) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  ComPtr<IUnknown> fillet;
  // 3, 3 is a point inside the corner and 5 is the radius, which is positive and so used as given.
  ASSERT_EQ(HCreateFillet2d(nullptr, across.Get(), up.Get(), 3, 3, 5, nullptr, fillet.Out(), 0), S_OK);
  const Arc2d arc = ArcOf(fillet.Get());
  EXPECT_NEAR(arc.majorRadius, 5.0, kNear);
  // A circle of radius 5 that touches both axes has its centre 5 from each, and touches them at
  // (5, 0) and (0, 5), where the lines must now start.
  EXPECT_NEAR(Distance(arc.center, {5, 5}), 0.0, kNear);
  EXPECT_NEAR(Distance(StartOf(across.Get()), {5, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(StartOf(up.Get()), {0, 5}), 0.0, kNear);
}

TEST_F(CreateFilletTest, APairThatAdmitsNoFilletAnswersOneAndMakesNothing) {
  struct Case {
    const char* meaning;
    Point2d secondStart, secondEnd;
    double radius;
    bool refusedBeforeTheBatch;  // by the pair check, not by the factory
  };
  // The first pair runs along y = 0 and y = 5 and never meets. In the second, a radius of 40 on a
  // square corner would touch the legs 40 from the origin, past their ends at 20 and 10.
  const Case cases[] = {
      {"parallel lines", {0, 5}, {20, 5}, 2, true},
      {"a radius too large for the legs", {0, 0}, {0, 10}, 40, false},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    const ComPtr<IUnknown> first = Line({0, 0}, {20, 0});
    const ComPtr<IUnknown> second = Line(each.secondStart, each.secondEnd);
    const LONG before = FiledCount();
    // A batch refused would show when one is asked for.
    if (each.refusedBeforeTheBatch) host::FailCall("BeginAssocBatch", E_OUTOFMEMORY);
    ComPtr<IUnknown> fillet;
    // For the parallel pair, S_FALSE instead of the injected E_OUTOFMEMORY proves that the pair
    // was turned down before a batch was asked for.
    EXPECT_EQ(HCreateFillet2d(document(), first.Get(), second.Get(), 1, 1, each.radius, nullptr, fillet.Out(), 0),
              S_FALSE);
    EXPECT_FALSE(fillet);
    EXPECT_EQ(FiledCount(), before);
    EXPECT_NEAR(Distance(StartOf(first.Get()), {0, 0}), 0.0, kNear);
    // Cleared inside the loop, so that the failure set for one case does not decide the next.
    host::ClearInjectedFailures();
  }
}

TEST_F(CreateFilletTest, ANegativeRadiusIsFoundAndTheCentreHandedOnIsTheFillets) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  // x and y go in as the point the arc must pass through and come back as the centre of the
  // fillet.
  double x = 2;
  double y = 2;
  // A negative radius asks the routine to find one from the point.
  double radius = -1;
  int possible = 0;
  ASSERT_EQ(ComputeFilletCorner2d(across.Get(), up.Get(), &x, &y, &radius, &possible), S_OK);
  EXPECT_EQ(possible, 1);
  // Fillets of this corner have their centres on (r, r); the arc runs
  // through (2, 2) at r = 4 + 2 sqrt 2.
  EXPECT_NEAR(radius, 4.0 + 2.0 * std::sqrt(2.0), 1e-4);
  EXPECT_NEAR(Distance({x, y}, {radius, radius}), 0.0, 1e-4);

  ComPtr<IUnknown> fillet;
  // Gets the original point and -1 again, not the computed values, so the routine has to reach the
  // same radius and centre by itself.
  ASSERT_EQ(HCreateFillet2d(document(), across.Get(), up.Get(), 2, 2, -1, nullptr, fillet.Out(), 0), S_OK);
  const Arc2d arc = ArcOf(fillet.Get());
  EXPECT_NEAR(arc.majorRadius, radius, kNear);
  EXPECT_NEAR(Distance(arc.center, {x, y}), 0.0, 1e-5);
}

TEST_F(CreateFilletTest, AnExistingFilletIsRefitInTheCallersBatch) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  IUnknown* fillet = nullptr;
  ASSERT_EQ(HCreateFillet2d(document(), across.Get(), up.Get(), 3, 3, 5, nullptr, &fillet, 0), S_OK);
  const LONG before = FiledCount();
  // Set after the first creation, which may open a batch. The refit below succeeds in spite of it,
  // so with 1 as its last argument the routine opens none.
  host::FailCall("BeginAssocBatch", E_OUTOFMEMORY);
  // A non-null pointer on entry names the fillet to refit. It borrows the reference held in
  // fillet, which is released once at the end.
  IUnknown* same = fillet;
  ASSERT_EQ(ApplyFillet2d(document(), across.Get(), up.Get(), 3, 3, 8, nullptr, &same, 1), S_OK);
  EXPECT_EQ(same, fillet);
  EXPECT_EQ(FiledCount(), before);
  EXPECT_NEAR(ArcOf(fillet).majorRadius, 8.0, kNear);
  EXPECT_NEAR(Distance(StartOf(across.Get()), {8, 0}), 0.0, kNear);
  // A refit the legs cannot take is the fillet's answer.
  host::ClearInjectedFailures();
  // A radius of 50 would touch the legs beyond their length of 20, so the refit is declined and
  // the fillet keeps its radius of 8.
  EXPECT_EQ(ApplyFillet2d(document(), across.Get(), up.Get(), 3, 3, 50, nullptr, &same, 0), S_FALSE);
  EXPECT_NEAR(ArcOf(fillet).majorRadius, 8.0, kNear);
  fillet->Release();
}

TEST_F(CreateFilletTest, ABatchRefusedByTheEngineIsTheAnswerAndNothingIsMade) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  const LONG before = FiledCount();
  // Set after the lines are made, so that it meets the chamfer routine and not the fixture's own
  // calls.
  host::FailCall("BeginAssocBatch", E_OUTOFMEMORY);
  ComPtr<IUnknown> chamfer;
  EXPECT_EQ(HCreateChamfer2dBC(document(), across.Get(), up.Get(), 1, 1, 3, 4, nullptr, chamfer.Out(), 0),
            E_OUTOFMEMORY);
  EXPECT_FALSE(chamfer);
  EXPECT_EQ(FiledCount(), before);
}

// Every creating routine makes the chamfer of its values; the start values
// (45 degrees, 5 mm) stand in for those a routine does not take.
TEST_F(CreateFilletTest, EachChamferRoutineMakesTheCutOfItsValues) {
  using Make = HRESULT (*)(IUnknown* first, IUnknown* second, IUnknown** chamfer);
  struct Case {
    const char* routine;
    // A plain function pointer, so the lambdas in the table cannot capture. They spell out their
    // angles, and tan30 serves the expected points alone.
    Make make;
    Point2d onFirst, onSecond;
  };
  const double tan30 = std::tan(std::numbers::pi / 6);
  // In every row the second setback equals the first times the tangent of the angle, whichever two
  // of the three are given or stand in.
  const Case cases[] = {
      {"BC", [](IUnknown* a, IUnknown* b, IUnknown** out) { return HCreateChamfer2dBC(nullptr, a, b, 1, 1, 3, 4, nullptr, out, 0); },
       {3, 0}, {0, 4}},
      {"AB",
       [](IUnknown* a, IUnknown* b, IUnknown** out) {
         // 30 degrees with 6 along the first line gives 6 * 0.577, about 3.46, on the second.
         return HCreateChamfer2dAB(nullptr, a, b, 1, 1, std::numbers::pi / 6, 6, nullptr, out, 0);
       },
       {6, 0}, {0, 6 * tan30}},
      {"AC",
       [](IUnknown* a, IUnknown* b, IUnknown** out) {
         // Here the second setback is given, so the first is found backwards: 2 / 0.577, about
         // 3.46.
         return HCreateChamfer2dAC(nullptr, a, b, 1, 1, std::numbers::pi / 6, 2, nullptr, out, 0);
       },
       {2 / tan30, 0}, {0, 2}},
      {"A",
       [](IUnknown* a, IUnknown* b, IUnknown** out) {
         // No setback is given, so the start value 5 serves on the first line. The tangent of 60
         // degrees is 1 / tan30, which gives about 8.66 on the second.
         return HCreateChamfer2dA(nullptr, a, b, 1, 1, std::numbers::pi / 3, nullptr, out, 0);
       },
       {5, 0}, {0, 5 / tan30}},
      {"B", [](IUnknown* a, IUnknown* b, IUnknown** out) { return ApplyChamfer2dB(nullptr, a, b, 1, 1, 7, nullptr, out, 0); },
       {7, 0}, {0, 7}},
      {"C", [](IUnknown* a, IUnknown* b, IUnknown** out) { return ApplyChamfer2dC(nullptr, a, b, 1, 1, 8, nullptr, out, 0); },
       {8, 0}, {0, 8}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.routine);
    // New lines for each case, because the cut before has already shortened the old ones.
    const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
    const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
    ComPtr<IUnknown> chamfer;
    ASSERT_EQ(each.make(across.Get(), up.Get(), chamfer.Out()), S_OK);
    Point2d ends[2]{};
    ASSERT_EQ(host::QueryPtr<IZChamfer2d>(chamfer.Get())->GetEndPoints(&ends[0].x, &ends[0].y, &ends[1].x, &ends[1].y),
              S_OK);
    EXPECT_NEAR(Distance(ends[0], each.onFirst), 0.0, kNear);
    EXPECT_NEAR(Distance(ends[1], each.onSecond), 0.0, kNear);
    EXPECT_NEAR(Distance(StartOf(across.Get()), each.onFirst), 0.0, kNear);
  }
}

TEST_F(CreateFilletTest, AnExistingChamferTakesTheRoutinesValuesOnly) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  IUnknown* chamfer = nullptr;
  ASSERT_EQ(HCreateChamfer2dBC(document(), across.Get(), up.Get(), 1, 1, 3, 3, nullptr, &chamfer, 0), S_OK);
  const LONG before = FiledCount();
  // A alone keeps B: 60 degrees at 3 mm along the first leg.
  IUnknown* same = chamfer;
  // The chamfer was made with setbacks 3 and 3, which is 45 degrees. At 60 degrees the first stays
  // 3 and the second becomes 3 * sqrt 3, about 5.2.
  ASSERT_EQ(ApplyChamfer2dA(document(), across.Get(), up.Get(), 1, 1, std::numbers::pi / 3, nullptr, &same, 0), S_OK);
  EXPECT_EQ(same, chamfer);
  EXPECT_EQ(FiledCount(), before);
  const auto held = host::QueryPtr<IZChamfer2d>(chamfer);
  double b = 0;
  double c = 0;
  ASSERT_EQ(held->GetFirstSetback(&b), S_OK);
  ASSERT_EQ(held->GetSecondSetback(&c), S_OK);
  EXPECT_NEAR(b, 3.0, kNear);
  EXPECT_NEAR(c, 3.0 * std::sqrt(3.0), kNear);
  chamfer->Release();
}

TEST_F(CreateFilletTest, NoFactoryIsTheHostsFailureReported) {
  const ComPtr<IUnknown> across = Line({0, 0}, {20, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 20});
  const LONG before = FiledCount();
  // The key names the chamfer factory's id, so the lookup of that factory fails and lookups of
  // other extensions do not.
  host::FailCall("GetExtensionObject " + GuidToString(kChamferFactoryExtensionId), REGDB_E_CLASSNOTREG);
  ComPtr<IUnknown> chamfer;
  EXPECT_EQ(HCreateChamfer2dAB(document(), across.Get(), up.Get(), 1, 1, 0.5, 3, nullptr, chamfer.Out(), 0),
            REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(chamfer);
  EXPECT_EQ(FiledCount(), before);
  EXPECT_EQ(host::FatalErrorReports().size(), 1u);
}

}  // namespace
