// Relations commands register on their dynamic element: a locked length, a
// tangent to an arc, a circle through a point with a locked radius, a
// conflicting set, and the bookkeeping of ids, values and relationships.
#include "tests/host/inference_fixture.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "host/elements/ellipse_element.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/inference/relationship_maker.h"

namespace inference_test {
namespace {

// Tolerance for geometry the engine has solved. Checks that nothing moved use the much tighter
// 1e-12.
constexpr double kSolved = 1e-6;

// On failure the zeroed record is returned and the failure noted, so the measures below can use it
// inside an expression.
Line2d LineRecord(IUnknown* element) {
  Line2d record{};
  EXPECT_EQ(host::QueryPtr<IZLine2d>(element)->GetCurve(&record), S_OK);
  return record;
}

// Circles and ellipses share one record type but are read through different interfaces. The
// circle's is tried first, and whatever lacks it is taken for an ellipse.
Ellipse2d EllipseRecord(IUnknown* element) {
  Ellipse2d record{};
  if (auto circle = host::QueryPtr<IZCircle2d>(element)) {
    EXPECT_EQ(circle->GetCurve(&record), S_OK);
  } else {
    EXPECT_EQ(host::QueryPtr<IZEllipse2d>(element)->GetCurve(&record), S_OK);
  }
  return record;
}

double Length(IUnknown* line) {
  double length = 0.0;
  EXPECT_EQ(host::QueryPtr<IZLine2d>(line)->GetLength(&length), S_OK);
  return length;
}

TEST_F(InferenceTest, ALengthLockKeepsTheLengthWhileThePointerMoves) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  // Key point 1 is the line's end, which follows the pointer, and 0 is its start, which the fix
  // holds. In an operand, -1 stands for the element as a whole.
  Drag(line.Get(), 1);
  Register(kRelationFix, {{line.Get(), 0}});
  Register(kRelationLength, {{line.Get(), -1}}, {25.0});
  for (const Point2d pointer : {Point2d{3.0, 4.0}, Point2d{-40.0, 2.0}, Point2d{0.5, 60.0}, Point2d{17.0, -9.0}}) {
    MoveTo(line.Get(), 1, pointer);
    EXPECT_NEAR(Length(line.Get()), 25.0, kSolved) << pointer.x << ", " << pointer.y;
    const Point2d start = KeyPoint(line.Get(), 0);
    EXPECT_NEAR(start.x, 0.0, kSolved);
    EXPECT_NEAR(start.y, 0.0, kSolved);
    // The end points at the pointer: the least move that keeps the length.
    const Point2d end = KeyPoint(line.Get(), 1);
    // Projects the end onto the pointer's direction, which works because the start is fixed at the
    // origin. For the pointer (3, 4) the end should be (15, 20), giving (45 + 80) / 5 = 25. An end
    // of the right length on the opposite side would give -25.
    const double along = (end.x * pointer.x + end.y * pointer.y) / std::hypot(pointer.x, pointer.y);
    EXPECT_NEAR(along, 25.0, 1e-4);
  }
}

TEST_F(InferenceTest, TangencyToAnArcHoldsAfterTheMove) {
  // The line starts on the arc at its top and continues tangentially.
  auto arc = Arc({0.0, 0.0}, 10.0, 0.0, 3.0);
  // The point at one radian on the arc, about (5.40, 8.41), inside its sweep of three radians. The
  // line made from it runs level and is not yet tangent, so the relation has something to correct.
  const Point2d start{10.0 * std::cos(1.0), 10.0 * std::sin(1.0)};
  auto line = Line(start, {start.x + 1.0, start.y}, false);
  Drag(line.Get(), 1);
  Register(kRelationFix, {{line.Get(), 0}});
  Register(kRelationTangent, {{line.Get(), -1}, {arc.Get(), -1}});
  // Fixes the arc as a whole, so that tangency has to be reached by turning the line and not by
  // moving the arc.
  Register(kRelationFix, {{arc.Get(), -1}});
  for (const Point2d pointer : {Point2d{-5.0, 20.0}, Point2d{20.0, 5.0}, Point2d{0.0, 30.0}}) {
    MoveTo(line.Get(), 1, pointer);
    Line2d record{};
    ASSERT_EQ(host::QueryPtr<IZLine2d>(line.Get())->GetCurve(&record), S_OK);
    // The start lies on the arc, so a line whose distance from the centre equals the radius can
    // only touch the circle there.
    EXPECT_NEAR(GetDistancePointToLine2d(&record, {0.0, 0.0}), 10.0, kSolved) << "centre to line is the radius";
    const Point2d kept = KeyPoint(line.Get(), 0);
    EXPECT_NEAR(kept.x, start.x, kSolved);
    EXPECT_NEAR(kept.y, start.y, kSolved);
  }
}

TEST_F(InferenceTest, ACircleThroughAPointKeepsItsLockedRadius) {
  auto circle = Circle({0.0, 0.0}, 3.0, false);
  // No key point is dragged here: Evaluate solves the relations without any pointer move.
  ASSERT_EQ(engine_->SetDynamicElement(circle.Get(), nullptr), S_OK);
  Register(kRelationThroughPoint, {{circle.Get(), -1}}, {10.0, 0.0});
  Register(kRelationRadius, {{circle.Get(), -1}}, {4.0});
  LONG ok = 0;
  ASSERT_EQ(engine_->Evaluate(nullptr, &ok), S_OK);
  EXPECT_EQ(ok, 1);
  Ellipse2d record{};
  ASSERT_EQ(host::QueryPtr<IZCircle2d>(circle.Get())->GetCurve(&record), S_OK);
  EXPECT_NEAR(record.majorRadius, 4.0, kSolved);
  // The circle began 10 away from the point with radius 3, so both its size and its centre have to
  // change. The centre may end up anywhere 4 from the point.
  EXPECT_NEAR(GetDistancePoint2d(record.center, {10.0, 0.0}), 4.0, kSolved);
}

// The start is held at (0, 0) and the end is asked to be at (20, 0), which makes 20, while the
// length is locked at 10. No line satisfies all three.
TEST_F(InferenceTest, ConflictingRelationsAreReportedAndNothingMoves) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  Drag(line.Get(), 1);
  Register(kRelationFix, {{line.Get(), 0}});
  Register(kRelationLength, {{line.Get(), -1}}, {10.0});
  Register(kRelationKeyPointAt, {{line.Get(), 1}}, {20.0, 0.0});
  // Starts at the opposite of what is expected, so an answer left unwritten fails. Evaluate itself
  // still returns S_OK: the conflict is reported through `ok`, not as a failed call.
  LONG ok = 1;
  ASSERT_EQ(engine_->Evaluate(nullptr, &ok), S_OK);
  EXPECT_EQ(ok, 0);
  EXPECT_NEAR(KeyPoint(line.Get(), 1).x, 5.0, 1e-12);
  EXPECT_NEAR(Length(line.Get()), 5.0, 1e-12);
}

TEST_F(InferenceTest, ASnapTheRelationsForbidIsDropped) {
  Enable(host::InferenceClass::kKeyPoint);
  Line({30.0, 0.0}, {30.0, 10.0});
  auto line = Line({0.0, 0.0}, {5.0, 0.0}, false);
  Drag(line.Get(), 1);
  Register(kRelationFix, {{line.Get(), 0}});
  Register(kRelationLength, {{line.Get(), -1}}, {10.0});
  // The cursor is one pixel from the other line's start, well inside the four-pixel zone, so the
  // snap would be offered if the relations allowed it. A line of length 10 from the origin cannot
  // reach x = 30.
  const Inferred inferred = MoveTo(line.Get(), 1, {30.0 + kPixel, 0.0});
  EXPECT_EQ(inferred.count(), 0) << "the end cannot reach the key point 30 away";
  EXPECT_NEAR(Length(line.Get()), 10.0, kSolved);
}

TEST_F(InferenceTest, RelationIdsValuesAndRemoval) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  Drag(line.Get(), 1);
  const LONG length = Register(kRelationLength, {{line.Get(), -1}}, {8.0});
  const LONG fix = Register(kRelationFix, {{line.Get(), 0}});
  EXPECT_NE(length, fix);
  // The interface does not list its relations, so the test goes through the concrete class to
  // count them.
  auto engine = static_cast<host::InferenceEngine*>(engine_.Get());
  ASSERT_EQ(engine->relations().size(), 2u);

  auto values = ComPtr<IZEnumValues>::Adopt(new ListEnumerator<IZEnumValues, double>({12.0}));
  // Replaces the 8.0 given at registration. The length of 12 after Evaluate shows that the later
  // value is the one solved for.
  ASSERT_EQ(engine_->SetRelationValues(length, values.Get()), S_OK);
  LONG ok = 0;
  ASSERT_EQ(engine_->Evaluate(nullptr, &ok), S_OK);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(Length(line.Get()), 12.0, kSolved);

  auto none = ComPtr<IZEnumValues>::Adopt(new ListEnumerator<IZEnumValues, double>({}));
  EXPECT_EQ(engine_->SetRelationValues(length, none.Get()), E_INVALIDARG) << "a length needs its value";
  EXPECT_EQ(engine_->SetRelationValues(999, values.Get()), E_INVALIDARG);

  // Removal sets the caller's id to zero, so the id is put back before the second try. Removing
  // what is already gone gives S_FALSE, not an error.
  LONG id = length;
  EXPECT_EQ(engine_->RemoveRelation(&id), S_OK);
  EXPECT_EQ(id, 0);
  id = length;
  EXPECT_EQ(engine_->RemoveRelation(&id), S_FALSE);
  ASSERT_EQ(engine_->ClearRelations(), S_OK);
  EXPECT_TRUE(engine->relations().empty());
}

TEST_F(InferenceTest, RegistrationsThatDoNotFitTheirKindAreRefused) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  struct Case {
    const char* name;
    LONG kind;
    std::vector<RelationOperand> operands;
  };
  const Case cases[] = {
      {"unknown kind", 1, {{line.Get(), -1}}},
      {"empty slot code", kRelationNone, {{line.Get(), -1}}},
      {"tangent needs two operands", kRelationTangent, {{line.Get(), -1}}},
      {"fix needs its operand", kRelationFix, {}},
  };
  for (const Case& c : cases) {
    auto operands = ComPtr<IZEnumOperands>::Adopt(new ListEnumerator<IZEnumOperands, RelationOperand>(c.operands));
    // Starts at -1 so that the zero expected after a refusal must have been written by the engine.
    LONG id = -1;
    EXPECT_EQ(engine_->AddRelation(c.kind, operands.Get(), &id), E_INVALIDARG) << c.name;
    EXPECT_EQ(id, 0) << c.name;
  }
}

TEST_F(InferenceTest, RelationshipsComeFromTheInstalledMakerOnly) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  const LONG tangent = Register(kRelationTangent, {{line.Get(), -1}, {line.Get(), -1}});
  const CLSID tangentClass = host::RelationshipClassOf(host::InferenceClass::kTangent).classId;
  ComPtr<IUnknown> made;
  // The maker is shared by the whole process. It is kept here and put back at the end, or later
  // tests would run with this test's lambda.
  const host::RelationshipMaker installed = host::CurrentRelationshipMaker();
  host::SetRelationshipMaker(nullptr);
  EXPECT_EQ(engine_->CreateRelationship(tangent, 0, view(), tangentClass, made.Out()), E_NOTIMPL);
  // Still without a maker, an unknown id gives E_INVALIDARG and not E_NOTIMPL, so the ids are
  // checked before the maker is looked for.
  EXPECT_EQ(engine_->CreateRelationship(tangent + 50, 0, view(), tangentClass, made.Out()), E_INVALIDARG);

  // Static so that the lambda can write to it without a capture.
  static const host::RegisteredRelation* seen = nullptr;
  host::SetRelationshipMaker([](const host::RegisteredRelation& first, const host::RegisteredRelation* second,
                                IUnknown*, REFCLSID, IUnknown** out) {
    seen = &first;
    *out = nullptr;
    // The second id passed is 0, which must reach the maker as a null relation. S_FALSE is then an
    // answer only the maker gives here, so seeing it returned shows that the maker's result is
    // passed on.
    return second == nullptr ? S_FALSE : E_FAIL;
  });
  EXPECT_EQ(engine_->CreateRelationship(tangent, 0, view(), tangentClass, made.Out()), S_FALSE);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->kind, kRelationTangent);
  host::SetRelationshipMaker(installed);
}

TEST_F(InferenceTest, AResetForgetsTheDynamicElementAndItsRelations) {
  auto line = Line({0.0, 0.0}, {5.0, 0.0});
  Drag(line.Get(), 1);
  Register(kRelationLength, {{line.Get(), -1}}, {8.0});
  ASSERT_EQ(engine_->Reset(), S_OK);
  EXPECT_TRUE(static_cast<host::InferenceEngine*>(engine_.Get())->relations().empty());
  // The end goes to (20, 0) and stays there. Had the length relation survived the reset, the line
  // would have been pulled back to 8.
  MoveTo(line.Get(), 1, {20.0, 0.0});
  EXPECT_NEAR(Length(line.Get()), 20.0, kSolved);
}

TEST_F(InferenceTest, InjectedFailuresAreAnswered) {
  // The failure is injected by the call's name and cleared at the end, so that it does not reach
  // the tests that follow.
  host::FailCall("IZInferenceEngine::Infer", E_OUTOFMEMORY);
  ComPtr<IZInferredRelation> first, second;
  EXPECT_EQ(engine_->Infer(callback_.Get(), view(), nullptr, first.Out(), second.Out()), E_OUTOFMEMORY);
  EXPECT_FALSE(first);
  host::ClearInjectedFailures();
}

// Each kind registered on a fresh dynamic element, judged by what it means.
TEST_F(InferenceTest, EachRelationKindHoldsAsItsMeaningSays) {
  auto anchor = Line({0.0, -10.0}, {40.0, -10.0});
  auto ring = Circle({50.0, 50.0}, 5.0);
  // One relation kind with the shape it acts on. A null `other` leaves the second operand out.
  // `measure` gives how far the solved element is from what the relation means, so zero is a
  // perfect result.
  struct Case {
    const char* name;
    const char* shape;  // "line", "circle", "arc" or "ellipse"
    LONG kind;
    LONG keyPoint;      // of the dynamic element
    IUnknown* other;
    LONG otherKeyPoint;
    std::vector<double> values;
    // A plain function pointer, so the measures cannot capture anything and repeat the numbers of
    // `anchor` and `ring`, such as (40, -10). Moving either element means changing those numbers
    // too.
    double (*measure)(IUnknown* dynamic);
  };
  const Case cases[] = {
      {"end on the anchor's end", "line", kRelationKeyPointConnection, 1, anchor.Get(), 1, {},
       [](IUnknown* d) { return GetDistancePoint2d(KeyPoint(d, 1), {40.0, -10.0}); }},
      {"end on the anchor", "line", kRelationPointOnElement, 1, anchor.Get(), -1, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 1).y + 10.0); }},
      {"perpendicular to the anchor", "line", kRelationPerpendicular, -1, anchor.Get(), -1, {},
       [](IUnknown* d) { return std::abs(LineRecord(d).direction.x); }},
      {"parallel to the anchor", "line", kRelationParallel, -1, anchor.Get(), -1, {},
       [](IUnknown* d) { return std::abs(LineRecord(d).direction.y); }},
      {"horizontal", "line", kRelationHorizontal, -1, nullptr, -1, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 0).y - KeyPoint(d, 1).y); }},
      {"vertical", "line", kRelationVertical, -1, nullptr, -1, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 0).x - KeyPoint(d, 1).x); }},
      {"angle of 30 degrees", "line", kRelationAngle, -1, nullptr, -1, {std::numbers::pi / 6},
       [](IUnknown* d) {
         const Line2d line = LineRecord(d);
         return std::abs(GetAngleLine2d(&line) - std::numbers::pi / 6);
       }},
      {"tangent to the ring", "line", kRelationTangent, -1, ring.Get(), -1, {},
       [](IUnknown* d) {
         // Tangency is the unbounded line's: the segment need not reach the ring.
         const Line2d line = LineRecord(d);
         // The cross product of the unit direction with the vector to the centre is the centre's
         // distance from the line. The outer difference compares it with the ring's radius of 5,
         // whichever side the line passes on.
         const Vector2d toCenter = Point2d{50.0, 50.0} - line.origin;
         return std::abs(std::abs(CrossVector2d({line.direction.x, line.direction.y}, toCenter)) - 5.0);
       }},
      {"end level with the anchor's start", "line", kRelationLevel, 1, anchor.Get(), 0, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 1).y + 10.0); }},
      {"end plumb with the anchor's end", "line", kRelationPlumb, 1, anchor.Get(), 1, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 1).x - 40.0); }},
      {"key point at a point", "line", kRelationKeyPointAt, 0, nullptr, -1, {-3.0, 4.0},
       [](IUnknown* d) { return GetDistancePoint2d(KeyPoint(d, 0), {-3.0, 4.0}); }},
      {"circle through a point", "circle", kRelationThroughPoint, -1, nullptr, -1, {9.0, 9.0},
       [](IUnknown* d) { return std::abs(GetDistancePoint2d(KeyPoint(d, 0), {9.0, 9.0}) - EllipseRecord(d).majorRadius); }},
      {"radius of 7", "circle", kRelationRadius, -1, nullptr, -1, {7.0},
       [](IUnknown* d) { return std::abs(EllipseRecord(d).majorRadius - 7.0); }},
      {"circle tangent to the anchor", "circle", kRelationTangent, -1, anchor.Get(), -1, {},
       [](IUnknown* d) { return std::abs(KeyPoint(d, 0).y + 10.0 - EllipseRecord(d).majorRadius); }},
      {"ellipse turned a quarter", "ellipse", kRelationEllipseAngle, -1, nullptr, -1, {std::numbers::pi / 2},
       [](IUnknown* d) { return std::abs(EllipseRecord(d).majorAxis.x); }},
      {"major radius of 9", "ellipse", kRelationMajorRadius, -1, nullptr, -1, {9.0},
       [](IUnknown* d) { return std::abs(EllipseRecord(d).majorRadius - 9.0); }},
      {"minor radius of 1", "ellipse", kRelationMinorRadius, -1, nullptr, -1, {1.0},
       [](IUnknown* d) { return std::abs(EllipseRecord(d).minorRadius - 1.0); }},
      {"direction of 45 degrees from start to end", "line", kRelationDirection, 0, nullptr, -1, {std::numbers::pi / 4},
       [](IUnknown* d) {
         // Unlike the angle case, this one tells start from end: a line lying at 45 degrees but
         // running backwards would give -135 degrees and fail.
         const Vector2d along = KeyPoint(d, 1) - KeyPoint(d, 0);
         return std::abs(std::atan2(along.y, along.x) - std::numbers::pi / 4);
       }},
      {"sweep of one radian", "arc", kRelationSweep, -1, nullptr, -1, {1.0},
       [](IUnknown* d) {
         Arc2d arc{};
         EXPECT_EQ(host::QueryPtr<IZArc2d>(d)->GetCurve(&arc), S_OK);
         return std::abs(arc.sweepAngle - 1.0);
       }},
  };
  for (const Case& c : cases) {
    ComPtr<IUnknown> dynamic;
    // Compared as string_view because `shape` is a plain character pointer, and == on two of those
    // would compare addresses.
    if (std::string_view(c.shape) == "line") {
      // Slopes at about 26.6 degrees and satisfies none of the line cases as it stands, so a
      // relation that did nothing would be caught.
      dynamic = Line({2.0, 3.0}, {12.0, 8.0}, false);
    } else if (std::string_view(c.shape) == "circle") {
      dynamic = Circle({3.0, 4.0}, 2.0, false);
    } else if (std::string_view(c.shape) == "arc") {
      dynamic = Arc({3.0, 4.0}, 2.0, 0.5, 2.0);
    } else {
      auto ellipse = host::EllipseElement::Create();
      Ellipse2d record{};
      CreateEllipse2d(&record, {0.0, 0.0}, 8.0, 4.0, 0.3);
      ellipse->SetCurve(&record);
      dynamic = ComPtr<IUnknown>::Share(ellipse->Unknown());
    }
    // One engine serves all the cases, so the relations of the case before must go before a new
    // dynamic element is set.
    ASSERT_EQ(engine_->ClearRelations(), S_OK);
    ASSERT_EQ(engine_->SetDynamicElement(dynamic.Get(), nullptr), S_OK);
    std::vector<RelationOperand> operands{{dynamic.Get(), c.keyPoint}};
    if (c.other != nullptr) operands.push_back({c.other, c.otherKeyPoint});
    // A direction runs between two key points of the same element, here from 0 to 1, so it needs a
    // second operand although `other` is null.
    if (c.kind == kRelationDirection) operands.push_back({dynamic.Get(), 1});
    Register(c.kind, operands, c.values);
    LONG ok = 0;
    ASSERT_EQ(engine_->Evaluate(nullptr, &ok), S_OK) << c.name;
    EXPECT_EQ(ok, 1) << c.name;
    // The engine's own answer is not enough: the geometry is measured separately, so a relation
    // reported as solved but solved wrongly still fails.
    EXPECT_LT(c.measure(dynamic.Get()), kSolved) << c.name;
  }
}

}  // namespace
}  // namespace inference_test
