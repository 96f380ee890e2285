// The rectangle element: its box and readings, the four member sides that
// follow it, its handles, transforms, dropping into lines and the saved form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/rectangle_element.h"

namespace {

using host::ComPtr;
using host::RectangleElement;

// The label tells which point was wrong, since the two comparisons would otherwise read alike in
// every failure.
void ExpectNear(Point2d actual, Point2d expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

// The rectangle is created by class id and held by its interface. The helpers reach the same
// object in other ways: Element for the class itself, Box for the stored box and Handle for a
// dynamic point.
class RectangleElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(RectangleElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZRectangle2d::iid,
                                reinterpret_cast<void**>(rectangle_.Out())),
              S_OK);
    // 10 wide along +x, 4 high, from (1, 2).
    const Box2d box{{1, 2}, {1, 0}, 10, 4};
    ASSERT_EQ(host::QueryPtr<IZRectangleGeometry2d>(rectangle_.Get())->SetGeometry(&box), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  // The downcast holds because SetUp created the object with RectangleElement's class id. The
  // reference stays good while rectangle_ holds the element.
  RectangleElement& Element() { return *static_cast<RectangleElement*>(host::ElementOf(rectangle_.Get())); }
  Box2d Box() {
    Box2d box{};
    EXPECT_EQ(rectangle_->GetCurve(&box), S_OK);
    return box;
  }
  // The flags and state are fetched because the call takes them, then dropped. Only the place in
  // the plane matters to these tests.
  Point2d Handle(LONG index) {
    Point3d point{};
    LONG flags = 0;
    LONG state = 0;
    EXPECT_EQ(host::QueryPtr<IZDynamicPoint>(rectangle_.Get())->GetPoint(index, &point, &flags, &state), S_OK);
    return {point.x, point.y};
  }

  ComPtr<host::Application> application_;
  ComPtr<IZRectangle2d> rectangle_;
};

TEST_F(RectangleElementTest, ReadingsComeFromTheBox) {
  // The angle starts at -1 because the expected reading is 0, and a getter that wrote nothing
  // would otherwise pass. The perimeter is 2 * (10 + 4) = 28 and the area 10 * 4 = 40.
  double width = 0, height = 0, angle = -1, perimeter = 0, area = 0, x = 0, y = 0;
  rectangle_->GetWidth(&width);
  rectangle_->GetHeight(&height);
  rectangle_->GetAngle(&angle);
  rectangle_->GetPerimeter(&perimeter);
  rectangle_->GetArea(&area);
  rectangle_->GetReferencePoint(&x, &y);
  EXPECT_DOUBLE_EQ(width, 10.0);
  EXPECT_DOUBLE_EQ(height, 4.0);
  EXPECT_DOUBLE_EQ(angle, 0.0);
  EXPECT_DOUBLE_EQ(perimeter, 28.0);
  EXPECT_DOUBLE_EQ(area, 40.0);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, 2.0);
  EXPECT_TRUE(host::QueryPtr<IZRectangle2dKind>(rectangle_.Get()));
}

TEST_F(RectangleElementTest, ABadBoxOrSizeIsRefusedAndChangesNothing) {
  // One fault for each box, in order: an origin that is no number, an axis of length sqrt(2) where
  // a unit vector is needed, a width of zero, and an endless height.
  const Box2d bad[] = {
      {{NAN, 0}, {1, 0}, 1, 1},
      {{0, 0}, {1, 1}, 1, 1},
      {{0, 0}, {1, 0}, 0, 1},
      {{0, 0}, {1, 0}, 1, INFINITY},
  };
  auto geometry = host::QueryPtr<IZRectangleGeometry2d>(rectangle_.Get());
  for (const Box2d& box : bad) EXPECT_EQ(geometry->SetGeometry(&box), E_INVALIDARG);
  EXPECT_EQ(rectangle_->SetWidth(0.0), E_INVALIDARG);
  EXPECT_EQ(rectangle_->SetHeight(NAN), E_INVALIDARG);
  EXPECT_EQ(rectangle_->SetAngle(INFINITY), E_INVALIDARG);
  // The box from SetUp must survive all the refused calls above, whether they came through the
  // whole box or a single setter.
  EXPECT_DOUBLE_EQ(Box().width, 10.0);
  EXPECT_DOUBLE_EQ(Box().origin.x, 1.0);
}

TEST_F(RectangleElementTest, TheFourSidesFollowTheBox) {
  auto group = host::QueryPtr<IZGroup>(rectangle_.Get());
  ASSERT_TRUE(group);
  // Both changes go through the rectangle, never through a side. The sides read below must have
  // been updated by it, with the origin corner still at (1, 2).
  ASSERT_EQ(rectangle_->SetAngle(std::numbers::pi / 2), S_OK);
  ASSERT_EQ(rectangle_->SetWidth(6.0), S_OK);
  const Box2d box = Box();
  const double lengths[] = {6.0, 4.0, 6.0, 4.0};  // l0 the angle side, l2 the width, l3 the height
  for (int i = 0; i < 4; ++i) {
    // The member names are l0 to l3. The closing 0 is needed because the string view is made from
    // a bare pointer and reads up to the terminator.
    const char16_t name[] = {u'l', static_cast<char16_t>(u'0' + i), 0};
    const ZMemberRoadmap path{std::u16string_view(name)};
    ComPtr<IZLineGeometry2d> side;
    ASSERT_EQ(group->GetMember(&path, IZLineGeometry2d::iid, reinterpret_cast<void**>(side.Out())), S_OK) << i;
    Line2d line{};
    ASSERT_EQ(side->GetGeometry(&line), S_OK);
    // A side's parameters run in units of length, so their difference is its length.
    EXPECT_NEAR(line.endParam - line.startParam, lengths[i], 1e-9) << i;
  }
  ExpectNear(Element().side(0).start(), box.origin, "l0 starts at the origin corner");
  // After the quarter turn the width runs along +y, so six units from (1, 2) end at (1, 8).
  ExpectNear(Element().side(0).end(), {1, 8}, "l0 runs along the angle");
  ExpectNear(Element().side(3).end(), box.origin, "l3 comes back to the origin");
  LONG count = 0;
  group->GetMemberCount(&count);
  EXPECT_EQ(count, 4);
  // l4 is the first name past the four sides. The set of members is fixed, so an unknown name is
  // refused, and so is adding a member.
  const ZMemberRoadmap other{std::u16string_view(u"l4")};
  ComPtr<IUnknown> none;
  EXPECT_EQ(group->GetMember(&other, IUnknown::iid, reinterpret_cast<void**>(none.Out())), E_INVALIDARG);
  EXPECT_EQ(group->AddMember(rectangle_.Get(), nullptr), E_NOTIMPL);
}

TEST_F(RectangleElementTest, HandlesReshapeWithTheOppositeSideKept) {
  auto handles = host::QueryPtr<IZDynamicPoint>(rectangle_.Get());
  LONG count = 0;
  ASSERT_EQ(handles->GetCount(&count), S_OK);
  EXPECT_EQ(count, 9);
  struct Case {
    const char* meaning;
    LONG handle;
    Point2d to;
    LONG kept;  // the handle that must not move
    Point2d keptAt;
  };
  // Handles 0 to 3 are the corners counterclockwise from the origin, 4 to 7 the middles of the
  // bottom, right, top and left sides, and 8 the centre. In each case the handle across from the
  // dragged one must stay.
  const Case cases[] = {
      {"corner 2 with corner 0 kept", 2, {15, 9}, 0, {1, 2}},
      {"corner 0 with corner 2 kept", 0, {-1, -2}, 2, {11, 6}},
      {"the top side with the bottom kept", 6, {3, 10}, 4, {6, 2}},
      {"the left side with the right kept", 7, {-3, 0}, 5, {11, 4}},
  };
  for (const Case& each : cases) {
    // Each case starts again from the same box, so the kept points in the table do not depend on
    // the cases before.
    const Box2d before{{1, 2}, {1, 0}, 10, 4};
    host::QueryPtr<IZRectangleGeometry2d>(rectangle_.Get())->SetGeometry(&before);
    const Point3d to{each.to.x, each.to.y, 0};
    ASSERT_EQ(handles->SetPoint(each.handle, &to), S_OK) << each.meaning;
    ExpectNear(Handle(each.kept), each.keptAt, each.meaning);
    const Point2d moved = Handle(each.handle);
    // Only a corner lands where it is dragged. A side moves square to itself: the top dragged to
    // (3, 10) takes the height to 8, but its middle stays at x = 6.
    if (each.handle < 4) ExpectNear(moved, each.to, each.meaning);
    EXPECT_DOUBLE_EQ(Box().xAxis.x, 1.0) << each.meaning << ": the angle stays";
  }
  // The last case left the box from (-3, 2) to (11, 6). Corner 2 dragged to (11, 2) keeps the
  // width of 14 but comes level with the kept corner 0.
  const Point3d flat{11, 2, 0};
  EXPECT_EQ(handles->SetPoint(2, &flat), ZE_KEYPOINT_REFUSED) << "no height left";
  const Point3d centre{0, 0, 0};
  ASSERT_EQ(handles->SetPoint(8, &centre), S_OK);
  ExpectNear(Handle(8), {0, 0}, "the centre moves the rectangle");
}

TEST_F(RectangleElementTest, AMirrorKeepsARectangleOnTheOtherSide) {
  // The mirror line is the x axis, so every y changes sign and the origin goes from (1, 2) to (1,
  // -2).
  const Matrix2d mirror = CreateMirrorMatrix2d(UnitVector2d{1, 0}, Point2d{0, 0});
  ASSERT_EQ(host::QueryPtr<IZTransformable>(rectangle_.Get())->Transform(&mirror), S_OK);
  const Box2d box = Box();
  EXPECT_DOUBLE_EQ(box.origin.y, -2.0);
  // The width axis still points along +x, so the flip is held in the sign of the height. Code that
  // reads a box must therefore accept a negative height, although zero is refused.
  EXPECT_DOUBLE_EQ(box.height, -4.0) << "the height now lies below the width side";
  // Side 1 ends at the corner across from the origin, which the mirror takes from (11, 6) to (11,
  // -6).
  ExpectNear(Element().side(1).end(), {11, -6}, "sides follow the mirror");
  const Matrix2d doubled = CreateScaleMatrix2d(2.0);
  host::QueryPtr<IZTransformable>(rectangle_.Get())->Transform(&doubled);
  EXPECT_DOUBLE_EQ(Box().width, 20.0);
}

TEST_F(RectangleElementTest, DroppingFilesTheSidesAsLinesAndTakesTheRectangleOut) {
  auto kind = host::QueryPtr<IZRectangle2dKind>(rectangle_.Get());
  EXPECT_EQ(kind->DropToLines(), E_FAIL) << "not filed";
  host::Document& document = application_->document();
  // The colour is set before the drop so that the lines can be seen to take it over from the
  // rectangle.
  Element().style().color = RGB(0, 0, 255);
  ASSERT_EQ(document.AddObject(rectangle_.Get(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(kind->DropToLines(), S_OK);
  // The rectangle leaves the document as its four sides enter it, which is why exactly four
  // objects are filed. The element can still be asked for its sides because rectangle_ keeps it
  // alive.
  EXPECT_FALSE(document.IsFiled(rectangle_.Get()));
  ASSERT_EQ(document.filed().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The filed lines are the member sides themselves, not copies of them.
    EXPECT_TRUE(document.IsFiled(Element().side(i).Unknown())) << i;
    EXPECT_EQ(Element().side(i).style().color, RGB(0, 0, 255)) << i;
  }
}

TEST_F(RectangleElementTest, TheSavedFormReadsBack) {
  host::ElementBase& element = Element();
  const nlohmann::json saved = element.SaveGeometry();
  EXPECT_EQ(saved["origin"], nlohmann::json::array({1.0, 2.0}));
  EXPECT_EQ(saved["height"], 4.0);
  auto copy = RectangleElement::Create();
  std::string error;
  ASSERT_TRUE(copy->LoadGeometry(saved, &error)) << error;
  EXPECT_EQ(copy->SaveGeometry(), saved);
  // Loading must rebuild the sides as well as the box. Side 2 starts at the corner across from the
  // origin, (1 + 10, 2 + 4) = (11, 6).
  ExpectNear(copy->side(2).start(), {11, 6}, "loaded sides follow the box");
  nlohmann::json flat = saved;
  flat["width"] = 0.0;
  EXPECT_FALSE(copy->LoadGeometry(flat, &error));
  // An origin alone is not enough, as the other fields of the box have no default. Neither failed
  // load may change the copy, which the last line checks.
  EXPECT_FALSE(copy->LoadGeometry(nlohmann::json{{"origin", {0, 0}}}, &error));
  EXPECT_EQ(copy->SaveGeometry(), saved);
}

}  // namespace
