// Driving dimensions: a typed value moves the elements through the
// relationship solve, the value holds when the elements are dragged, and
// what the solve cannot meet is refused with everything as it was.
#include "host/relations/driving_dimensions.h"

#include "host/elements/iz_key_points.h"
#include "host/relations/relations_api.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

Point2d KeyPointOf(IUnknown* element, LONG index) {
  Point3d point{};
  LONG type = 0;
  EXPECT_EQ(host::QueryPtr<IZKeyPoints>(element)->GetKeyPoint(index, &point, nullptr, nullptr, &type), S_OK);
  return {point.x, point.y};
}

class DrivingDimensionTest : public DimensionsTest {
 protected:
  // Makes the dimension driving and recomputes, so the caller gets it back with its value already
  // held by the solve.
  ComPtr<IZDimension> Driving(ComPtr<IUnknown> dimension) {
    auto driving = host::QueryPtr<IZDimension>(dimension.Get());
    EXPECT_EQ(driving->SetDriving(TRUE), S_OK);
    EXPECT_EQ(RecomputeAssociations(), S_OK);
    return driving;
  }
  // Moves the line's end, key point 1, as a drag would. The move is marked as a modification and
  // the recompute is what lets driving dimensions pull the line back and driven ones measure
  // again, so callers can check values directly afterwards.
  void DragEndTo(IUnknown* line, Point2d to) {
    const Point3d at{to.x, to.y, 0};
    ASSERT_EQ(MarkAssocObjectModified(line, nullptr), S_OK);
    ASSERT_EQ(host::QueryPtr<IZKeyPoints>(line)->SetKeyPoint(1, &at), S_OK);
    ASSERT_EQ(RecomputeAssociations(), S_OK);
  }
};

TEST_F(DrivingDimensionTest, ANewValueMovesTheElementsWithTheirFirstKeyPointKept) {
  struct Case {
    const char* what;
    double value;
    Point2d kept;
  };
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> circle = Circle({50, 50}, 10);
  ComPtr<IUnknown> length, radius;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), length.Out()), S_OK);
  ASSERT_EQ(factory_->CreateRadialDimension(circle.Get(), radius.Out()), S_OK);
  // Matched with the cases below by position, so both arrays must keep the same order.
  const std::pair<ComPtr<IUnknown>, ComPtr<IUnknown>> pairs[] = {{length, line}, {radius, circle}};
  const Case cases[] = {{"length", 30, {0, 0}}, {"radius", 4, {50, 50}}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const ComPtr<IZDimension> dimension = Driving(pairs[i].first);
    ASSERT_EQ(dimension->SetValue(cases[i].value), S_OK);
    ASSERT_EQ(RecomputeAssociations(), S_OK);
    EXPECT_NEAR(ValueOf(pairs[i].first.Get()), cases[i].value, 1e-9);
    // Key point 0 is the line's start or the circle's centre, the point the solve must leave where
    // it was while the other geometry gives way.
    const Point2d kept = KeyPointOf(pairs[i].second.Get(), 0);
    EXPECT_NEAR(kept.x, cases[i].kept.x, 1e-9);
    EXPECT_NEAR(kept.y, cases[i].kept.y, 1e-9);
    EXPECT_FALSE(DimensionOf(pairs[i].first.Get())->placement().offset) << "the solve leaves the placement alone";
  }
  // With the start held at the origin, going from 40 to 30 brings the end in along the line's own
  // direction, so y stays 0.
  EXPECT_NEAR(KeyPointOf(line.Get(), 1).x, 30, 1e-9);
  EXPECT_NEAR(KeyPointOf(line.Get(), 1).y, 0, 1e-9);
}

TEST_F(DrivingDimensionTest, ValuesThatCannotBeMetAreRefusedWithNothingChanged) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  ComPtr<IUnknown> dimension;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), dimension.Out()), S_OK);
  const auto driven = host::QueryPtr<IZDimension>(dimension.Get());
  // The two error codes differ in meaning: E_FAIL when the dimension's state or the solve rules
  // the value out, E_INVALIDARG when the number itself is no possible length, as with 0 and -5
  // below.
  EXPECT_EQ(driven->SetValue(30), E_FAIL) << "a driven dimension only measures";
  const ComPtr<IZDimension> driving = Driving(dimension);
  EXPECT_EQ(driving->SetValue(0), E_INVALIDARG);
  EXPECT_EQ(driving->SetValue(-5), E_INVALIDARG);
  // A fixed end and a fixed start leave no room for another length.
  ASSERT_EQ(CreateFixRelation(line.Get(), -1, document().Unknown(), nullptr), S_OK);
  EXPECT_EQ(driving->SetValue(30), E_FAIL);
  // Both the reported value and the line are checked, since a failed solve must leave neither one
  // at the new length.
  EXPECT_NEAR(ValueOf(dimension.Get()), 40, 1e-9);
  EXPECT_NEAR(KeyPointOf(line.Get(), 1).x, 40, 1e-9);
}

TEST_F(DrivingDimensionTest, ADrivingDimensionHoldsItsValueWhenItsElementIsDragged) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> other = Line({0, 10}, {40, 10});
  ComPtr<IUnknown> driven, driving;
  ASSERT_EQ(factory_->CreateLinearDimension(other.Get(), driven.Out()), S_OK);
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), driving.Out()), S_OK);
  Driving(driving);
  // From (0, 10) to (40, 40) is 40 across and 30 up, hence the 50 expected next.
  DragEndTo(other.Get(), {40, 40});
  EXPECT_NEAR(ValueOf(driven.Get()), 50, 1e-9) << "a driven one is measured again";
  DragEndTo(line.Get(), {40, 30});
  EXPECT_NEAR(ValueOf(driving.Get()), 40, 1e-9);
  // The length is also taken from the key points, because a dimension that merely kept its old
  // value would pass the check above with the line at 50.
  EXPECT_NEAR(GetDistancePoint2d(KeyPointOf(line.Get(), 0), KeyPointOf(line.Get(), 1)), 40, 1e-9);
}

TEST_F(DrivingDimensionTest, DrivingThatTheRelationshipsCannotMeetIsRefused) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  ComPtr<IUnknown> first, second;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), first.Out()), S_OK);
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), second.Out()), S_OK);
  Driving(first);
  ASSERT_EQ(CreateFixRelation(line.Get(), -1, document().Unknown(), nullptr), S_OK);
  // Moved without a recompute, the line no longer measures what the first holds.
  ASSERT_EQ(host::QueryPtr<IZLine2d>(line.Get())->SetEndPoint(50, 0), S_OK);
  const auto dimension = host::QueryPtr<IZDimension>(second.Get());
  EXPECT_EQ(dimension->SetDriving(TRUE), E_FAIL);
  // Starts as TRUE so that the FALSE checked below must come from GetDriving.
  BOOL driving = TRUE;
  ASSERT_EQ(dimension->GetDriving(&driving), S_OK);
  EXPECT_FALSE(driving);
  // The refusal leaves the end at 50 and does not pull it back to the held 40.
  EXPECT_NEAR(KeyPointOf(line.Get(), 1).x, 50, 1e-9);
}

TEST_F(DrivingDimensionTest, OnlyFiledDrivingDimensionsAreHeldInTheSolve) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  ComPtr<IUnknown> dimension;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), dimension.Out()), S_OK);
  EXPECT_TRUE(host::DrivingDimensionRelationships(document()).empty());
  Driving(dimension);
  EXPECT_EQ(host::DrivingDimensionRelationships(document()).size(), 1u);
  // The local pointer still keeps the dimension alive, so what ends its part in the solve is
  // leaving the document, not being destroyed.
  ASSERT_EQ(document().RemoveElement(dimension.Get()), S_OK);
  EXPECT_TRUE(host::DrivingDimensionRelationships(document()).empty());
}

}  // namespace
