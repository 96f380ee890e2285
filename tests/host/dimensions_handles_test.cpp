// A dimension's handles and its own drag: the measured points stay where the
// elements put them, the placement, the jog point and the whole dimension
// move by the handles or by a drag that began on the dimension.
#include "host/dimensions/dimension_layout.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_key_points.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

class DimensionHandlesTest : public DimensionsTest {
 protected:
  // A length of (10, 10)-(50, 10) with its dimension line at y = 25.
  void SetUp() override {
    DimensionsTest::SetUp();
    line_ = Line({10, 10}, {50, 10});
    ASSERT_EQ(factory_->CreateLinearDimension(line_.Get(), made_.Out()), S_OK);
    dimension_ = host::QueryPtr<IZDimension>(made_.Get());
    // Sets the offset that the tests count from: 25 - 10 = 15.
    ASSERT_EQ(dimension_->PlaceAt(30, 25, 0, 0, 0), S_OK);
  }
  // The offset is optional and holds a value here because SetUp has placed the dimension.
  double Offset() const { return *DimensionOf(made_.Get())->placement().offset; }
  Point2d KeyPoint(LONG index, LONG* type = nullptr) const {
    Point3d point{};
    LONG kind = 0;
    EXPECT_EQ(host::QueryPtr<IZKeyPoints>(made_.Get())->GetKeyPoint(index, &point, nullptr, nullptr, &kind), S_OK);
    if (type != nullptr) *type = kind;
    return {point.x, point.y};
  }
  HRESULT MoveKeyPoint(LONG index, Point2d to) const {
    const Point3d at{to.x, to.y, 0};
    return host::QueryPtr<IZKeyPoints>(made_.Get())->SetKeyPoint(index, &at);
  }

  ComPtr<IUnknown> line_, made_;
  ComPtr<IZDimension> dimension_;
};

TEST_F(DimensionHandlesTest, SevenKeyPointsOfWhichTheMeasuredOnesAreHidden) {
  struct Case {
    LONG index;
    Point2d at;
    LONG type;
  };
  // Points 0 and 1 are the measured ends, 2 and 3 the ends of the dimension line, and 5 its
  // middle, (10 + 50) / 2 = 30. Point 4 is the jog point; a span has none, so it is hidden and
  // reported at the first measured end. Point 6, the text, is checked separately below.
  const Case cases[] = {
      {0, {10, 10}, kKeyPointHidden}, {1, {50, 10}, kKeyPointHidden},   {2, {10, 25}, kKeyPointOrdinary},
      {3, {50, 25}, kKeyPointOrdinary}, {4, {10, 10}, kKeyPointHidden}, {5, {30, 25}, kKeyPointOrdinary},
  };
  LONG count = 0;
  ASSERT_EQ(host::QueryPtr<IZKeyPoints>(made_.Get())->GetCount(&count), S_OK);
  EXPECT_EQ(count, 7);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.index);
    LONG type = 0;
    const Point2d at = KeyPoint(each.index, &type);
    EXPECT_NEAR(at.x, each.at.x, 1e-9);
    EXPECT_NEAR(at.y, each.at.y, 1e-9);
    EXPECT_EQ(type, each.type);
  }
  LONG type = 0;
  EXPECT_GT(KeyPoint(6, &type).y, 25.0) << "the text's middle stands above the dimension line";
  EXPECT_EQ(type, kKeyPointWhole);
  const auto dynamic = host::QueryPtr<IZDynamicPoint>(made_.Get());
  ASSERT_TRUE(dynamic);
  ASSERT_EQ(dynamic->GetCount(&count), S_OK);
  EXPECT_EQ(count, 5);
}

TEST_F(DimensionHandlesTest, HandlesMoveThePlacementButNeverTheMeasuredPoints) {
  EXPECT_EQ(MoveKeyPoint(0, {0, 0}), E_INVALIDARG);
  EXPECT_EQ(MoveKeyPoint(1, {0, 0}), E_INVALIDARG);
  EXPECT_EQ(MoveKeyPoint(4, {0, 0}), E_INVALIDARG) << "no jog point on a span";
  // Only the height counts for the offset, 35 - 10 = 25. The x of 70 lies past the measured end at
  // 50 and does not lengthen anything.
  ASSERT_EQ(MoveKeyPoint(3, {70, 35}), S_OK);
  EXPECT_NEAR(Offset(), 25, 1e-9);
  const Point2d text = KeyPoint(6);
  // The text is moved from where it stands, so the drop of 5 takes the offset from 25 to 20. The 3
  // sideways leaves the offset alone.
  ASSERT_EQ(MoveKeyPoint(6, {text.x + 3, text.y - 5}), S_OK);
  EXPECT_NEAR(Offset(), 20, 1e-9);
  EXPECT_NEAR(KeyPoint(0).x, 10, 1e-9);
}

TEST_F(DimensionHandlesTest, MovingTheDimensionAloneMovesItsPlacementOnly) {
  // The move is the vector from (0, 0) to (4, 5). The 5 across the line raises the offset from 15
  // to 20, and the 4 along it does not count.
  ASSERT_EQ(host::QueryPtr<IZElement2d>(made_.Get())->Move(0, 0, 4, 5), S_OK);
  EXPECT_NEAR(Offset(), 20, 1e-9);
  EXPECT_NEAR(KeyPoint(0).y, 10, 1e-9) << "the measured points come from the line";
  double value = 0;
  ASSERT_EQ(dimension_->GetValue(&value), S_OK);
  EXPECT_NEAR(value, 40, 1e-9);
}

TEST_F(DimensionHandlesTest, ADragFromAnywhereOnTheDimensionMovesItByThePointersMotion) {
  LONG context = 0;
  const Point2d text = KeyPoint(6);
  ASSERT_EQ(dimension_->BeginDragAt(text.x, text.y, 0, 0, &context), S_OK);
  EXPECT_EQ(context, 1);
  // The offset grows by the pointer's motion since the press, 15 + 5 = 20. Taking the pointer's
  // own height would give more, because the text's middle already stands above y = 25.
  ASSERT_EQ(dimension_->DragTo(text.x, text.y + 5, 0, 0, context, 0), S_OK);
  EXPECT_NEAR(Offset(), 20, 1e-9) << "no jump to the pointer at the start";
  // The context must be the one that BeginDragAt handed out, here 1; a 7 is refused.
  EXPECT_EQ(dimension_->DragTo(text.x, text.y, 0, 0, 7, 0), E_INVALIDARG);
  EXPECT_EQ(dimension_->DragTo(text.x, text.y, 1, 0, context, 0), E_INVALIDARG);
  EXPECT_EQ(dimension_->BeginDragAt(text.x, text.y, 0, 0, nullptr), E_POINTER);
}

TEST_F(DimensionsTest, AJoggedRadiusDragsItsJogPointWhenThePressIsOnIt) {
  const ComPtr<IUnknown> circle = Circle({0, 0}, 10);
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateRadialDimension(circle.Get(), made.Out()), S_OK);
  const auto dimension = host::QueryPtr<IZDimension>(made.Get());
  ASSERT_EQ(dimension->SetJog(TRUE), S_OK);
  // Placing it at (20, 0), straight right of the centre, gives the leader direction 0, which is
  // checked again after the drag.
  ASSERT_EQ(dimension->PlaceAt(20, 0, 0, 0, 0), S_OK);
  ASSERT_EQ(dimension->PlaceJogPointAt(5, 5, 0, 0, 0), S_OK);
  LONG context = 0;
  // The press is half a unit off the jog point at (5, 5) and still takes hold of it, which the
  // context 2 reports.
  ASSERT_EQ(dimension->BeginDragAt(5.5, 5, 0, 0, &context), S_OK);
  EXPECT_EQ(context, 2);
  // The pointer moves by (1, -2) from the press, so the jog point goes from (5, 5) to (6, 3). It
  // keeps its half unit from the pointer and does not land on (6.5, 3).
  ASSERT_EQ(dimension->DragTo(6.5, 3, 0, 0, context, 0), S_OK);
  const host::DimensionPlacement& placement = DimensionOf(made.Get())->placement();
  EXPECT_NEAR(placement.jogPoint->x, 6, 1e-9);
  EXPECT_NEAR(placement.jogPoint->y, 3, 1e-9);
  EXPECT_NEAR(*placement.direction, 0, 1e-9) << "the leader stays";
  // A press far from the jog point gives context 1, the drag of the whole dimension, although the
  // dimension has a jog.
  ASSERT_EQ(dimension->BeginDragAt(0, 20, 0, 0, &context), S_OK);
  EXPECT_EQ(context, 1);
}

}  // namespace
