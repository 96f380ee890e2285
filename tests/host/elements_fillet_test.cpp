// Fillets made by the document's factory: the arc tangent to both legs, the
// legs cut to its tangent points, refused pairs that change nothing,
// refits and the saved form.
#include "host/application/document_file.h"
#include "host/elements/fillet_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/elements_fillet_fixture.h"

namespace {

using corner_tests::Distance;
using corner_tests::kNear;
using host::ComPtr;

// Holds the fillet under test beside the base fixture's factories, and releases it before the base
// shuts the application down.
class FilletFactoryTest : public corner_tests::CornerFactoryTest {
 protected:
  void TearDown() override {
    fillet_.Reset();
    CornerFactoryTest::TearDown();
  }
  // The factory's answer; the new fillet in fillet_ on success.
  HRESULT Fillet(IUnknown* first, IUnknown* second, double radius, Point2d pick) {
    IUnknown* made = nullptr;
    const HRESULT result = fillets_->CreateFillet(AsDispatch(first), AsDispatch(second), radius, pick.x, pick.y, &made);
    // The previous fillet is dropped even when the factory refuses, so an empty fillet_ after a
    // call means that this call made nothing.
    fillet_ = ComPtr<IZFillet2d>();
    if (made != nullptr) {
      fillet_ = host::QueryPtr<IZFillet2d>(made);
      // The factory hands over a reference with the pointer. fillet_ has taken its own through the
      // query, so this one is given back; without that the fillet would leak.
      made->Release();
    }
    return result;
  }
  // Returns a copy of the arc as it is now; call it again after a refit or a recompute to see the
  // change.
  Arc2d Arc() {
    Arc2d arc{};
    EXPECT_EQ(fillet_->GetArc(&arc), S_OK);
    return arc;
  }

  ComPtr<IZFillet2d> fillet_;
};

TEST_F(FilletFactoryTest, PerpendicularLinesGetATangentArcAndEndAtItsTangentPoints) {
  auto across = AddLine({0, 0}, {20, 0});
  // Drawn towards the corner while the other leg is drawn away from it, so the cut has to find the
  // end at the corner: the start of one leg, the end of the other.
  auto up = AddLine({0, 20}, {0, 0});
  ASSERT_EQ(Fillet(across->Unknown(), up->Unknown(), 5.0, {3, 3}), S_OK);

  const Arc2d arc = Arc();
  EXPECT_NEAR(arc.majorRadius, 5.0, kNear);
  EXPECT_NEAR(arc.center.x, 5.0, kNear);
  EXPECT_NEAR(arc.center.y, 5.0, kNear);
  // A quarter turn, as acos(-1) is pi. The sweep is positive although the arc runs clockwise about
  // (5, 5) from (5, 0) to (0, 5); the direction is not carried by its sign.
  EXPECT_NEAR(arc.sweepAngle, std::acos(-1.0) / 2, kNear);
  Point2d start{};
  Point2d end{};
  GetArc2dEndPoints(&arc, &start, &end);
  // The arc starts on the first leg given and ends on the second.
  EXPECT_NEAR(Distance(start, {5, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(end, {0, 5}), 0.0, kNear);
  // Each leg keeps its far end and its direction.
  EXPECT_NEAR(Distance(across->start(), {5, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(across->end(), {20, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->start(), {0, 20}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->end(), {0, 5}), 0.0, kNear);

  IUnknown* legs[2] = {nullptr, nullptr};
  ASSERT_EQ(fillet_->GetLegs(&legs[0], &legs[1]), S_OK);
  EXPECT_EQ(legs[0], across->Unknown());
  EXPECT_EQ(legs[1], up->Unknown());
  // GetLegs hands out a reference with each leg, which the caller has to release.
  for (IUnknown* leg : legs) leg->Release();
  EXPECT_TRUE(host::QueryPtr<IZFillet2dKind>(fillet_.Get()));
}

TEST_F(FilletFactoryTest, ALineAndACircleGetAnArcTangentToBothFromOutside) {
  auto line = AddLine({-20, 0}, {20, 0});
  auto circle = AddCircle({0, 10}, 5.0);
  ASSERT_EQ(Fillet(line->Unknown(), circle->Unknown(), 3.0, {8, 2}), S_OK);

  const Arc2d arc = Arc();
  EXPECT_NEAR(arc.majorRadius, 3.0, kNear);
  // Three above the line and 5 + 3 from the circle's centre.
  EXPECT_NEAR(arc.center.y, 3.0, kNear);
  // The centre is 8 from (0, 10) and 7 below it, so x is the root of 64 - 49 = 15, about 3.873.
  // The mirrored solution at -3.873 is ruled out by the pick at x = 8.
  EXPECT_NEAR(arc.center.x, std::sqrt(15.0), kNear);
  // The line is cut on the side away from the pick: its start moves from -20 to the tangent point
  // and its end stays.
  EXPECT_NEAR(Distance(line->start(), {std::sqrt(15.0), 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(line->end(), {20, 0}), 0.0, kNear);
  double radius = 0.0;
  ASSERT_EQ(circle->GetRadius(&radius), S_OK);
  EXPECT_EQ(radius, 5.0);  // a closed leg stays whole
}

TEST_F(FilletFactoryTest, TwoCirclesGetAnArcTangentToBoth) {
  auto left = AddCircle({0, 0}, 5.0);
  auto right = AddCircle({20, 0}, 5.0);
  ASSERT_EQ(Fillet(left->Unknown(), right->Unknown(), 10.0, {10, 6}), S_OK);

  const Arc2d arc = Arc();
  EXPECT_NEAR(arc.majorRadius, 10.0, kNear);
  // Outside tangency puts the centre 5 + 10 from each circle's centre. That leaves (10, 11.18) and
  // (10, -11.18), since 225 - 100 = 125, and the pick at y = 6 chooses between them.
  EXPECT_NEAR(Distance(arc.center, {0, 0}), 15.0, kNear);
  EXPECT_NEAR(Distance(arc.center, {20, 0}), 15.0, kNear);
  EXPECT_GT(arc.center.y, 0.0);  // on the pick's side
}

TEST_F(FilletFactoryTest, APairThatAdmitsNoFilletChangesNothing) {
  struct Case {
    const char* meaning;
    Point2d firstStart, firstEnd, secondStart, secondEnd;
    double radius;
  };
  // In the first case the tangent points would lie 15 from the corner on legs 10 long. In the
  // second the lines are 5 apart, so a circle of radius 1 cannot touch both.
  const Case cases[] = {
      {"a radius beyond the legs' far ends", {0, 0}, {10, 0}, {0, 0}, {0, 10}, 15.0},
      {"parallel lines", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 1.0},
      {"a zero radius", {0, 0}, {10, 0}, {0, 0}, {0, 10}, 0.0},
  };
  for (const Case& each : cases) {
    auto first = AddLine(each.firstStart, each.firstEnd);
    auto second = AddLine(each.secondStart, each.secondEnd);
    // Counted after the legs are filed, and anew in each case, because the lines of earlier cases
    // stay in the document.
    const std::size_t filed = FiledCount();
    // A refusal is S_FALSE, which is a success code: SUCCEEDED would not tell it from a fillet
    // made, so the exact value is compared.
    EXPECT_EQ(Fillet(first->Unknown(), second->Unknown(), each.radius, {1, 1}), S_FALSE) << each.meaning;
    EXPECT_FALSE(fillet_) << each.meaning;
    EXPECT_EQ(FiledCount(), filed) << each.meaning;
    EXPECT_NEAR(Distance(first->start(), each.firstStart), 0.0, kNear) << each.meaning;
    EXPECT_NEAR(Distance(first->end(), each.firstEnd), 0.0, kNear) << each.meaning;
    EXPECT_NEAR(Distance(second->start(), each.secondStart), 0.0, kNear) << each.meaning;
    EXPECT_NEAR(Distance(second->end(), each.secondEnd), 0.0, kNear) << each.meaning;
  }
}

TEST_F(FilletFactoryTest, ANegativeRadiusIsFoundFromThePick) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 0}, {0, 20});
  // Fillets of this corner have their centres on (r, r); the arc runs
  // through (2, 2) at r = 4 + 2 sqrt 2 (the smaller circle through it
  // meets it off its arc).
  ASSERT_EQ(Fillet(across->Unknown(), up->Unknown(), -1.0, {2, 2}), S_OK);
  // The arc passes through (2, 2) when the distance from (r, r) equals r: 2 (r - 2)^2 = r^2, so r
  // is 4 + 2 sqrt 2, about 6.83, or 4 - 2 sqrt 2, about 1.17. The check allows 1e-4, more than
  // kNear.
  double radius = 0.0;
  ASSERT_EQ(fillet_->GetRadius(&radius), S_OK);
  EXPECT_NEAR(radius, 4.0 + 2.0 * std::sqrt(2.0), 1e-4);
}

TEST_F(FilletFactoryTest, RefitsWithANewRadiusAndRefusesOneTooLarge) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 0}, {0, 20});
  ASSERT_EQ(Fillet(across->Unknown(), up->Unknown(), 5.0, {3, 3}), S_OK);

  // Both legs are 20 long from the corner, so tangent points at 8 still fit; the legs, cut at 5
  // before, are cut back further.
  ASSERT_EQ(fillet_->SetRadius(8.0), S_OK);
  EXPECT_NEAR(Arc().majorRadius, 8.0, kNear);
  EXPECT_NEAR(Distance(across->start(), {8, 0}), 0.0, kNear);
  EXPECT_NEAR(Distance(up->start(), {0, 8}), 0.0, kNear);

  // Tangent points at 30 lie beyond the far ends. The refit is refused and the arc and the leg
  // keep the state of radius 8.
  EXPECT_EQ(fillet_->SetRadius(30.0), S_FALSE);
  EXPECT_NEAR(Arc().majorRadius, 8.0, kNear);
  EXPECT_NEAR(Distance(across->start(), {8, 0}), 0.0, kNear);
}

TEST_F(FilletFactoryTest, AMovedLegIsFollowedByTheRecomputeWithTheRadiusKept) {
  struct Case {
    const char* meaning;
    Point2d upStart, upEnd;  // where the second leg is moved to
  };
  // The bulge is how far the arc's middle stands off its corner-facing tangent lines, 5 (1 - cos
  // 45), about 1.46, so a shift of 2 exceeds it. In that case the leg runs along x = 2, and radius
  // 5 puts the centre at (7, 5).
  const Case cases[] = {
      {"moved sideways by more than the arc's bulge", {2, 20}, {2, 5}},
      {"turned about its end", {-6, 20}, {0, 5}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    auto across = AddLine({0, 0}, {20, 0});
    auto up = AddLine({0, 20}, {0, 0});
    ASSERT_EQ(Fillet(across->Unknown(), up->Unknown(), 5.0, {3, 3}), S_OK);
    // Runs once before the leg is moved, so the result checked below comes from the second
    // recompute.
    ASSERT_EQ(RecomputeAssociations(), S_OK);

    ASSERT_EQ(up->SetStartPoint(each.upStart.x, each.upStart.y), S_OK);
    ASSERT_EQ(up->SetEndPoint(each.upEnd.x, each.upEnd.y), S_OK);
    // The leg is marked as modified by hand before the recompute; the test does not count on the
    // setters to do it.
    ASSERT_EQ(MarkAssocObjectModified(up->Unknown(), nullptr), S_OK);
    ASSERT_EQ(RecomputeAssociations(), S_OK);

    const Arc2d arc = Arc();
    EXPECT_NEAR(arc.majorRadius, 5.0, kNear);
    Point2d start{};
    Point2d end{};
    GetArc2dEndPoints(&arc, &start, &end);
    // Tangent: each end on its leg's line, the radius there square to it.
    const Vector2d upAlong = each.upEnd - each.upStart;
    EXPECT_NEAR(start.y, 0.0, kNear);
    EXPECT_NEAR(arc.center.x, start.x, kNear);
    // The cross product is the distance from the leg's line times the length of upAlong, here 15
    // or more, so 1e-5 still holds the end to within 1e-6 of the line.
    EXPECT_NEAR(CrossVector2d(upAlong, end - each.upStart), 0.0, 1e-5);
    EXPECT_NEAR(DotVector2d(upAlong, end - arc.center), 0.0, 1e-5);
    // Still in the corner the far ends of both legs make.
    EXPECT_GT(arc.center.y, 0.0);
    // Positive means left of the leg's direction. The leg runs downwards, so its left is the +x
    // side, where the other leg extends.
    EXPECT_GT(CrossVector2d(upAlong, arc.center - each.upStart), 0.0);
  }
}

TEST_F(FilletFactoryTest, ASavedFilletReadsBackWithItsArcAndLegs) {
  auto across = AddLine({0, 0}, {20, 0});
  auto up = AddLine({0, 0}, {0, 20});
  ASSERT_EQ(Fillet(across->Unknown(), up->Unknown(), 5.0, {3, 3}), S_OK);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  // Lets go of the old fillet before loading, so the rest of the test works on the loaded one.
  fillet_.Reset();

  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
  ComPtr<IZFillet2d> loaded;
  // Loading makes new objects, so the fillet is looked for among the filed ones by the interface
  // it answers.
  for (const ComPtr<IUnknown>& filed : application_->document().filed()) {
    if (auto fillet = host::QueryPtr<IZFillet2d>(filed.Get())) loaded = fillet;
  }
  ASSERT_TRUE(loaded);
  Arc2d arc{};
  ASSERT_EQ(loaded->GetArc(&arc), S_OK);
  EXPECT_NEAR(arc.majorRadius, 5.0, kNear);
  EXPECT_NEAR(Distance(arc.center, {5, 5}), 0.0, kNear);
  // The legs are found again by id: the loaded fillet still refits.
  EXPECT_EQ(loaded->SetRadius(6.0), S_OK);
  // The record read earlier is a copy: it still says 5 after the refit, until GetArc fills it
  // again.
  EXPECT_NEAR(arc.majorRadius, 5.0, kNear);
  ASSERT_EQ(loaded->GetArc(&arc), S_OK);
  EXPECT_NEAR(arc.majorRadius, 6.0, kNear);
}

}  // namespace
