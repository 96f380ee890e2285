// Relationships on arcs, ellipses and B-splines hold after the solve,
// measured from the curves themselves; redundant but consistent sets are
// taken, and a set that cannot be met moves nothing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "host/relations/document_relationships.h"
#include "host/smart/smart_relations.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

// Angles in these tests are in radians. An arc is given by its centre, radius, start angle and
// sweep, with an optional sense of rotation.
constexpr double kPi = std::numbers::pi;

// Distance from the centre of the ellipse to the unbounded line, less the
// ellipse's extent across that line: zero when they touch.
double TangencyGap(const Ellipse2d& ellipse, host::LineElement* line) {
  // The direction is divided by its length below, so the line must not have shrunk to a point.
  const Vector2d d = line->end() - line->start();
  const double length = GetLengthVector2d(d);
  const Vector2d normal{-d.y / length, d.x / length};
  // The minor axis is the major axis turned by a quarter. This gives a unit vector only because
  // the major axis is one.
  const Vector2d minorAxis{-ellipse.majorAxis.y, ellipse.majorAxis.x};
  const Vector2d majorAxis{ellipse.majorAxis.x, ellipse.majorAxis.y};
  // Half the width of the ellipse measured along the normal. With radii 6 and 3, no rotation and a
  // level line, the normal is (0, 1) and the result is hypot(0, 3) = 3.
  const double across = std::hypot(ellipse.majorRadius * DotVector2d(normal, majorAxis),
                                   ellipse.minorRadius * DotVector2d(normal, minorAxis));
  // The absolute value makes the side of the line irrelevant. The result is positive when the line
  // misses the ellipse and negative when it cuts through.
  return std::abs(DotVector2d(normal, ellipse.center - line->start())) - across;
}

// Both members are zero or positive, and a tangent line needs both near zero: a line that misses
// the curve has a large nearest, a line that cuts it has a large below.
struct Signed {
  double nearest;  // the smallest distance of a sample from the line
  double below;    // the most any sample lies on the far side
};

// Distances of the B-spline's samples from the unbounded line, on the side
// where the curve mostly lies.
Signed SidesOf(const std::vector<Point2d>& samples, host::LineElement* line) {
  const Vector2d d = line->end() - line->start();
  const double length = GetLengthVector2d(d);
  // The limits start beyond any real distance, so the first sample replaces both. With no samples,
  // nearest comes out as 1e300 and the tangency checks fail.
  double low = 1e300, high = -1e300;
  for (Point2d p : samples) {
    // The cross product divided by the length is a signed distance, positive to the left of the
    // line's direction.
    const double side = CrossVector2d(d, p - line->start()) / length;
    low = std::min(low, side);
    high = std::max(high, side);
  }
  // The side with the larger reach counts as the curve's side. For low = -0.1 and high = 4 that is
  // the positive side, giving nearest 0 and below 0.1. For low = -4 and high = 0.1 the signs are
  // turned round and the result is the same.
  return high > -low ? Signed{std::max(low, 0.0), -std::min(low, 0.0)} : Signed{std::max(-high, 0.0), std::max(high, 0.0)};
}

TEST_F(RelationsTest, BsplineEndConnectsToALineEnd) {
  struct Case {
    const char* name;
    bool bsplineFirst;
  };
  // The same connection with its operands in both orders, since either element may be named first.
  for (const Case& c : {Case{"B-spline first", true}, Case{"line first", false}}) {
    SCOPED_TRACE(c.name);
    auto* curve = Bspline({{0, 0}, {5, 4}, {10, 3}, {15, 6}});
    // Starts 0.5 away from the last point given for the curve, so the solve has a real gap to
    // close.
    auto* line = Line({15.4, 6.3}, {25, 0});
    // The curve's end is its last key point, and its index depends on how many the curve has.
    const LONG end = static_cast<LONG>(curve->KeyPoints().size()) - 1;
    const HRESULT hr = c.bsplineFirst
                           ? CreateKeyPointOnRelation(curve->Unknown(), end, line->Unknown(), 0, group(), nullptr)
                           : CreateKeyPointOnRelation(line->Unknown(), 0, curve->Unknown(), end, group(), nullptr);
    ASSERT_EQ(hr, S_OK);
    // Measured from the last sample of the curve, not from the key point, so a key point out of
    // step with the curve would show.
    EXPECT_NEAR(GetDistancePoint2d(Samples(curve).back(), line->start()), 0.0, kTight);
  }
}

TEST_F(RelationsTest, LineTangentToAnArcHoldsWhetherOrNotTheyTouchAlready) {
  struct Case {
    const char* name;
    Point2d lineStart, lineEnd;
  };
  // The arc's lowest point is (0, 0), so the first line touches it from the start. The second
  // passes about 2.75 from the centre with a radius of 4, so something has to move.
  const Case cases[] = {
      {"touching: a level line under the arc", {-6, 0}, {6, 0}},
      {"apart", {-6, 1}, {6, 1.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* arc = Arc({0, 4}, 4, kPi, kPi);  // the lower half
    auto* line = Line(c.lineStart, c.lineEnd);
    ASSERT_EQ(CreateTangentRelation(line->Unknown(), arc->Unknown(), group(), nullptr), S_OK);
    EXPECT_NEAR(DistanceFromLine(line, ArcCenter(arc)), ArcRadius(arc), kTight);
  }
}

// A stroke's line runs level into the arc that continues it, whichever
// relationship is made first.
TEST_F(RelationsTest, LevelLineJoinedTangentToItsArc) {
  enum Made { kTangent, kConnection, kLevel };
  // Each order is the one before it rotated, so every relationship is made first once and last
  // once.
  const std::vector<std::vector<Made>> orders = {
      {kTangent, kConnection, kLevel},
      {kConnection, kLevel, kTangent},
      {kLevel, kTangent, kConnection},
  };
  for (const std::vector<Made>& order : orders) {
    SCOPED_TRACE(testing::Message() << "first made: " << order[0]);
    // The line ends at (0, 0) and slopes a little, while the arc starts at (0.1, 0). None of the
    // three conditions holds exactly at the outset.
    auto* line = Line({-6, 0.2}, {0, 0});
    auto* arc = Arc({0.1, 4}, 4, -kPi / 2, kPi / 2);
    for (Made made : order) {
      // Key point 1 is the end of a line but the start of an arc, because key point 0 of an arc is
      // its centre.
      const HRESULT hr =
          made == kTangent      ? CreateTangentRelation(line->Unknown(), arc->Unknown(), group(), nullptr)
          : made == kConnection ? CreateKeyPointOnRelation(line->Unknown(), 1, arc->Unknown(), 1, group(), nullptr)
                                : CreateHorizontalRelation(line->Unknown(), group(), nullptr);
      ASSERT_EQ(hr, S_OK);
    }
    // The start is read through the arc's own getter, as a caller of its interface would read it.
    double sx = 0, sy = 0;
    arc->GetStartPoint(&sx, &sy);
    // Checked after all three are made, so a later solve that broke an earlier relationship would
    // be caught.
    EXPECT_NEAR(GetDistancePoint2d(line->end(), {sx, sy}), 0.0, kTight);
    EXPECT_NEAR(line->start().y, line->end().y, kTight);
    EXPECT_NEAR(DistanceFromLine(line, ArcCenter(arc)), ArcRadius(arc), kTight);
  }
}

TEST_F(RelationsTest, DraggingALineDrawsTheArcJoinedToIt) {
  auto* line = Line({-6, 0}, {0, 0});
  auto* arc = Arc({0, 4}, 4, -kPi / 2, kPi / 2);
  // The line's end and the arc's start are both at (0, 0), so the connection is met before
  // anything is dragged.
  ASSERT_EQ(CreateKeyPointOnRelation(line->Unknown(), 1, arc->Unknown(), 1, group(), nullptr), S_OK);
  // The setters move the line without a solve. Until the next call its end is at (1, 1) while the
  // arc still starts at (0, 0).
  line->SetStartPoint(-6, 1);
  line->SetEndPoint(1, 1);
  const host::SolveOutcome outcome = host::ResolveAfterDrag(document(), line->Unknown());
  ASSERT_TRUE(outcome.solved) << outcome.reason;
  EXPECT_NEAR(GetDistancePoint2d(ArcStart(arc), line->end()), 0.0, kTight);
  // The solve favours the dragged line, it does not pin it.
  EXPECT_NEAR(GetDistancePoint2d(line->end(), {1, 1}), 0.0, 1e-2) << "the dragged line keeps its place";
}

TEST_F(RelationsTest, ArcEndsConnectWhicheverWayTheArcRuns) {
  struct Case {
    const char* name;
    double startAngle;
    std::uint8_t sense;
  };
  // Both arcs cover the same quarter. The first runs from (5, 0) to (0, 5), the second from (0, 5)
  // to (5, 0), so a start and end mixed up for one sense would show.
  for (const Case& c : {Case{"counterclockwise", 0.0, 1}, Case{"clockwise", kPi / 2, 0}}) {
    SCOPED_TRACE(c.name);
    auto* arc = Arc({0, 0}, 5, c.startAngle, kPi / 2, c.sense);
    // Taken before any relationship exists, so that each line can be placed a short way off the
    // end it will join.
    const Point2d start = ArcStart(arc), end = ArcEnd(arc);
    auto* a = Line({start.x + 0.4, start.y - 0.3}, {start.x + 8, start.y - 6});
    auto* b = Line({end.x - 0.2, end.y + 0.5}, {end.x - 6, end.y + 9});
    auto* tangent = Line({-8, 7.5}, {8, 7});
    // Of an arc's key points, 1 is the start and 2 is the end, in the direction the arc runs.
    ASSERT_EQ(CreateKeyPointOnRelation(arc->Unknown(), 1, a->Unknown(), 0, group(), nullptr), S_OK);
    ASSERT_EQ(CreateKeyPointOnRelation(arc->Unknown(), 2, b->Unknown(), 0, group(), nullptr), S_OK);
    ASSERT_EQ(CreateTangentRelation(tangent->Unknown(), arc->Unknown(), group(), nullptr), S_OK);
    EXPECT_NEAR(GetDistancePoint2d(ArcStart(arc), a->start()), 0.0, kTight);
    EXPECT_NEAR(GetDistancePoint2d(ArcEnd(arc), b->start()), 0.0, kTight);
    EXPECT_NEAR(DistanceFromLine(tangent, ArcCenter(arc)), ArcRadius(arc), kTight);
    // The solve may change the sweep a little, so 0.2 is allowed. The complement would be about
    // 4.71 instead of 1.57, far outside that.
    EXPECT_NEAR(arc->arc().sweepAngle, kPi / 2, 0.2) << "still the same quarter, not its complement";
  }
}

TEST_F(RelationsTest, ArcRelationships) {
  auto* arc = Arc({0, 0}, 5, 0, kPi / 2);
  auto* circle = Circle({1, 1}, 2);
  auto* line = Line({5.2, 0.3}, {12, 1});
  auto* p = Point({3, 3});
  ASSERT_EQ(CreateArcPairRelation(arc->Unknown(), circle->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreateKeyPointOnRelation(arc->Unknown(), 1, line->Unknown(), 0, group(), nullptr), S_OK);
  ASSERT_EQ(CreatePointOnRelation(p->Unknown(), 0, arc->Unknown(), group(), nullptr), S_OK);
  // Made last on purpose: the radius goes from 5 to 6, and the centre, the connection and the
  // point on the arc must all follow. The checks come after it for that reason.
  ASSERT_EQ(CreateRadiusRelation(arc->Unknown(), 6.0, group(), nullptr), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(ArcCenter(arc), Center(circle)), 0.0, kTight);
  EXPECT_NEAR(ArcRadius(arc), 6.0, kTight);
  double sx = 0, sy = 0;
  arc->GetStartPoint(&sx, &sy);
  EXPECT_NEAR(GetDistancePoint2d({sx, sy}, line->start()), 0.0, kTight);
  // The point started about 4.24 from the arc's centre. Measuring against the arc's current radius
  // checks the relationship itself and not the number 6.
  EXPECT_NEAR(GetDistancePoint2d(p->position(), ArcCenter(arc)), ArcRadius(arc), kTight);
}

TEST_F(RelationsTest, EllipseRelationships) {
  auto* ellipse = Ellipse({0, 0}, 6, 3, 0.3);
  auto* line = Line({-10, 5}, {10, 6});
  auto* circle = Circle({0.5, -0.5}, 1);
  auto* p = Point({7, 2});
  auto* other = Ellipse({20, 0}, 4, 2, 0);
  ASSERT_EQ(CreateTangentRelation(line->Unknown(), ellipse->Unknown(), group(), nullptr), S_OK);
  // Checked at once and again at the end, so a failure shows whether the tangency was not reached
  // or was lost to a later relationship.
  EXPECT_NEAR(TangencyGap(EllipseOf(ellipse), line), 0.0, 1e-5);
  ASSERT_EQ(CreateArcPairRelation(circle->Unknown(), ellipse->Unknown(), group(), nullptr), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(Center(circle), EllipseOf(ellipse).center), 0.0, kTight);
  ASSERT_EQ(CreatePointOnRelation(p->Unknown(), 0, ellipse->Unknown(), group(), nullptr), S_OK);
  {
    // On the ellipse: its implicit equation in the ellipse's own frame.
    const Ellipse2d e = EllipseOf(ellipse);
    const Vector2d offset = p->position() - e.center;
    // u and v are the point's coordinates along the two axes, each divided by its radius. At the
    // end of the major axis u is 1 and v is 0, and anywhere on the curve the squares add up to 1.
    const double u = DotVector2d(offset, {e.majorAxis.x, e.majorAxis.y}) / e.majorRadius;
    const double v = DotVector2d(offset, {-e.majorAxis.y, e.majorAxis.x}) / e.minorRadius;
    EXPECT_NEAR(u * u + v * v, 1.0, 1e-6);
  }
  // The radii are 6 and 3 against 4 and 2, so the proportions agree already. Equal has to match
  // both radii, which is why both are checked.
  ASSERT_EQ(CreateEqualRelation(ellipse->Unknown(), other->Unknown(), group(), nullptr), S_OK);
  EXPECT_NEAR(EllipseOf(ellipse).majorRadius, EllipseOf(other).majorRadius, kTight);
  EXPECT_NEAR(EllipseOf(ellipse).minorRadius, EllipseOf(other).minorRadius, kTight);
  // Everything made before still holds.
  EXPECT_NEAR(TangencyGap(EllipseOf(ellipse), line), 0.0, 1e-5);
  EXPECT_NEAR(GetDistancePoint2d(Center(circle), EllipseOf(ellipse).center), 0.0, kTight);
}

TEST_F(RelationsTest, LineTangentToABspline) {
  auto* curve = Bspline({{0, 0}, {5, 4}, {10, 4}, {15, 0}});
  // Lies above all the points given for the curve, so at first the two do not meet.
  auto* line = Line({-2, 5.5}, {17, 6});
  ASSERT_EQ(CreateTangentRelation(line->Unknown(), curve->Unknown(), group(), nullptr), S_OK);
  const Signed sides = SidesOf(Samples(curve), line);
  // The samples can miss the exact point of contact, so the limit leaves room for the gap between
  // two of them.
  EXPECT_LT(sides.nearest, 1e-4) << "the curve reaches the line";
  EXPECT_LT(sides.below, 1e-4) << "without crossing it";
}

TEST_F(RelationsTest, PointOnABspline) {
  auto* curve = Bspline({{0, 0}, {5, 4}, {10, 4}, {15, 0}});
  auto* p = Point({7, 6});
  ASSERT_EQ(CreatePointOnRelation(p->Unknown(), 0, curve->Unknown(), group(), nullptr), S_OK);
  double nearest = 1e300;
  // The curve is some 15 units wide, so 20000 samples lie roughly 0.001 apart. The default
  // sampling would be too coarse to tell a point on the curve from one close to it.
  for (Point2d s : Samples(curve, 20000)) nearest = std::min(nearest, GetDistancePoint2d(s, p->position()));
  EXPECT_LT(nearest, 1e-3);
}

TEST_F(RelationsTest, RedundantButConsistentRelationshipsAreTaken) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture anything and get the fixture and the
    // lines as arguments.
    HRESULT (*make)(RelationsTest&, host::LineElement*, host::LineElement*);
  };
  const Case cases[] = {
      {"parallel to a line both are level with",
       [](RelationsTest& t, host::LineElement* a, host::LineElement* b) {
         EXPECT_EQ(CreateHorizontalRelation(a->Unknown(), t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateHorizontalRelation(b->Unknown(), t.group(), nullptr), S_OK);
         // Two level lines are parallel already, so this adds no new condition. It must still be
         // accepted.
         return CreateParallelRelation(a->Unknown(), b->Unknown(), t.group(), nullptr);
       }},
      {"one connection twice",
       [](RelationsTest& t, host::LineElement* a, host::LineElement* b) {
         EXPECT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, t.group(), nullptr), S_OK);
         // The same two key points with the operands exchanged, so the repeat is not a literal
         // copy of the first call.
         return CreateKeyPointOnRelation(b->Unknown(), 0, a->Unknown(), 1, t.group(), nullptr);
       }},
      {"equal lengths already given",
       [](RelationsTest& t, host::LineElement* a, host::LineElement* b) {
         EXPECT_EQ(CreateLengthRelation(a->Unknown(), 8.0, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateLengthRelation(b->Unknown(), 8.0, t.group(), nullptr), S_OK);
         // Both lengths are fixed at 8 by now, from about 10 at the start, so equality follows
         // from what is in place.
         return CreateEqualRelation(a->Unknown(), b->Unknown(), t.group(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first line ends where the second begins, at (10, 0.5), so the connection case starts out
    // met.
    auto* a = Line({0, 0}, {10, 0.5});
    auto* b = Line({10, 0.5}, {20, 1});
    EXPECT_EQ(c.make(*this, a, b), S_OK);
    // Solves the document once more as a whole, to show that the extra relationship does not
    // hinder later solves either.
    EXPECT_TRUE(host::ResolveDocument(document()).solved);
  }
}

TEST_F(RelationsTest, ApplyingAFiledRelationshipAgainIsNotRedundant) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({10.5, 0.3}, {20, 5});
  ComPtr<IUnknown> connection;
  // The relationship is kept here, where other tests pass null, because the same object is applied
  // again below.
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), connection.Out()), S_OK);
  // The relationship is already in the document at this point, so it must not be weighed against
  // itself as if it were a second one.
  EXPECT_EQ(ApplySmartRelation(group(), connection.Get()), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(a->end(), b->start()), 0.0, kTight);
}

// Each set cannot be met: the last relationship is refused and every
// element keeps its geometry exactly.
TEST_F(RelationsTest, ConflictsOnCurvesAreRefusedAndNothingMoves) {
  using Last = std::function<HRESULT()>;
  struct Case {
    const char* name;
    Last (*setUp)(RelationsTest&);  // makes what is in place; answers the relationship refused
  };
  const Case cases[] = {
      {"a fixed ellipse and a fixed line apart made tangent",
       [](RelationsTest& t) -> Last {
         auto* ellipse = t.Ellipse({0, 0}, 6, 3, 0.3);
         // Passes about 8.5 from the ellipse's centre, while the ellipse reaches less than 4 in
         // that direction. With both fixed, the gap cannot close.
         auto* line = t.Line({-10, 8}, {10, 9});
         EXPECT_EQ(CreateFixRelation(ellipse->Unknown(), -1, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateFixRelation(line->Unknown(), -1, t.group(), nullptr), S_OK);
         // The element pointers are captured by value because the setup's local variables are gone
         // when this runs. The fixture outlives it, so a reference will do.
         return [&t, ellipse, line] { return CreateTangentRelation(line->Unknown(), ellipse->Unknown(), t.group(), nullptr); };
       }},
      {"an arc given two radii",
       [](RelationsTest& t) -> Last {
         auto* arc = t.Arc({0, 0}, 5, 0, kPi / 2);
         auto* circle = t.Circle({20, 0}, 7);
         EXPECT_EQ(CreateRadiusRelation(arc->Unknown(), 5.0, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateRadiusRelation(circle->Unknown(), 7.0, t.group(), nullptr), S_OK);
         // Each radius is given already, so equality would need 5 to be 7.
         return [&t, arc, circle] { return CreateEqualRelation(arc->Unknown(), circle->Unknown(), t.group(), nullptr); };
       }},
      {"a B-spline end held at two places",
       [](RelationsTest& t) -> Last {
         auto* curve = t.Bspline({{0, 0}, {5, 4}, {10, 3}, {15, 6}});
         const LONG end = static_cast<LONG>(curve->KeyPoints().size()) - 1;
         auto* p = t.Point({15, 6});
         // 15 away from p, with both points fixed. The end of the curve can meet one of them but
         // not both.
         auto* q = t.Point({30, 6});
         EXPECT_EQ(CreateFixRelation(p->Unknown(), -1, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateFixRelation(q->Unknown(), -1, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateKeyPointOnRelation(curve->Unknown(), end, p->Unknown(), 0, t.group(), nullptr), S_OK);
         return [&t, curve, end, q] {
           return CreateKeyPointOnRelation(curve->Unknown(), end, q->Unknown(), 0, t.group(), nullptr);
         };
       }},
      {"a line level and plumb with fixed points apart",
       [](RelationsTest& t) -> Last {
         auto* p = t.Point({0, 0});
         auto* q = t.Point({10, 10});
         auto* line = t.Line({0, 0}, {10, 10});
         EXPECT_EQ(CreateFixRelation(p->Unknown(), -1, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateFixRelation(q->Unknown(), -1, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateKeyPointOnRelation(line->Unknown(), 0, p->Unknown(), 0, t.group(), nullptr), S_OK);
         EXPECT_EQ(CreateKeyPointOnRelation(line->Unknown(), 1, q->Unknown(), 0, t.group(), nullptr), S_OK);
         // The ends are tied to fixed points at heights 0 and 10, so the line cannot be level.
         return [&t, line] { return CreateHorizontalRelation(line->Unknown(), t.group(), nullptr); };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Last last = c.setUp(*this);
    // Taken after the setup, whose own solves may move elements, and before the refused call. The
    // strings are compared without a tolerance, so even a slight shift fails.
    const std::vector<std::string> before = Geometry();
    // A refused relationship must not stay filed, or it would take part in the next solve.
    const std::size_t filed = document().filed().size();
    EXPECT_EQ(last(), RELATIONS_E_CANNOT_ADD);
    EXPECT_EQ(Geometry(), before);
    EXPECT_EQ(document().filed().size(), filed);
  }
}

TEST_F(RelationsTest, AnArcThatCanNoLongerBeMetIsReportedAndStays) {
  auto* p = Point({0, 0});
  auto* q = Point({10, 0});
  // The centre starts above the two points. Both distances could also be met below them, at y =
  // -8.66, so the starting place decides which solution is expected.
  auto* arc = Arc({5, 8}, 3, 0, kPi);
  ASSERT_EQ(CreateFixRelation(p->Unknown(), -1, group(), nullptr), S_OK);
  ASSERT_EQ(CreateFixRelation(q->Unknown(), -1, group(), nullptr), S_OK);
  ComPtr<IUnknown> far;
  // Key point 0 of the arc is its centre. This relationship is kept because its value is changed
  // further down.
  ASSERT_EQ(CreateDistanceRelation(p->Unknown(), 0, arc->Unknown(), 0, 10.0, group(), far.Out()), S_OK);
  ASSERT_EQ(CreateDistanceRelation(q->Unknown(), 0, arc->Unknown(), 0, 10.0, group(), nullptr), S_OK);
  // The centre is 10 from both points and halfway between them, so its height is the root of 100 -
  // 25, about 8.66.
  EXPECT_NEAR(GetDistancePoint2d(ArcCenter(arc), {5, std::sqrt(75.0)}), 0.0, kTight);
  ComPtr<IUnknown> conflict;
  // Every relationship is met here, and with no conflict to report the function answers this error
  // code.
  EXPECT_EQ(FindRelationConflict(arc->Unknown(), group(), conflict.Out()), RELATIONS_E_CANNOT_ADD);
  // Farther from one fixed point than both distances allow.
  host::RelationshipOf(far.Get())->SetValues({30.0});
  // The fixed points are 10 apart, so distances to them can differ by 10 at most, but 30 and 10
  // differ by 20. Setting the value does not solve, so this still records the old geometry.
  const std::vector<std::string> before = Geometry();
  const host::SolveOutcome outcome = host::ResolveDocument(document());
  EXPECT_FALSE(outcome.solved);
  // A failed solve must name the relationships involved, so that a caller has something to show.
  EXPECT_FALSE(outcome.conflicting.empty());
  EXPECT_EQ(Geometry(), before);
  // The same call that found nothing before now answers S_OK and hands out a relationship.
  ASSERT_EQ(FindRelationConflict(arc->Unknown(), group(), conflict.Out()), S_OK);
  // Starts at 1, so the 0 below has to be written by IsStillValid. The arc's centre stayed 10 from
  // the first point while the value there is now 30, so a relationship is left unmet.
  LONG valid = 1;
  EXPECT_EQ(host::RelationshipOf(conflict.Get())->IsStillValid(&valid), S_OK);
  EXPECT_EQ(valid, 0);
}

}  // namespace
}  // namespace relations_test
