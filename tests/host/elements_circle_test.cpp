// The circle element: its measures, the record it keeps, its two key points,
// transforms (a mirror reverses its sense) and its file form. A circle is no
// ellipse: it does not answer the ellipse interfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/elements/circle_element.h"
#include "host/elements/iz_ellipse2d.h"

namespace {

using host::CircleElement;
using host::ComPtr;

// Every test gets a running application and a fresh circle about (1, 2) with radius 3, its axis
// along +x and sense 1, so key point 1 starts at (4, 2). The numbers expected in the tests follow
// from these values.
class CircleElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(CircleElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZCircle2d::iid,
                                reinterpret_cast<void**>(circle_.Out())),
              S_OK);
    // A circle is held in an ellipse record, so the radius has to be given twice, as major and
    // minor.
    const Ellipse2d record{{1.0, 2.0}, {1.0, 0.0}, 3.0, 3.0, 1};
    ASSERT_EQ(host::QueryPtr<IZCircleGeometry2d>(circle_.Get())->SetGeometry(&record), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  // EXPECT is used here because the fatal ASSERT macros only compile in functions returning void;
  // on failure the zeroed record is returned and the test goes on.
  Ellipse2d Record() {
    Ellipse2d record{};
    EXPECT_EQ(circle_->GetCurve(&record), S_OK);
    return record;
  }
  // Also checks the type on each read, so every test that reads a key point through here covers it
  // too.
  Point3d KeyPoint(LONG index) {
    Point3d point{};
    LONG type = 0;
    EXPECT_EQ(host::QueryPtr<IZKeyPoints>(circle_.Get())->GetKeyPoint(index, &point, nullptr, nullptr, &type), S_OK);
    EXPECT_EQ(type, kKeyPointOrdinary);
    return point;
  }

  // Declared before circle_, so it is destroyed after it: members go in reverse order.
  ComPtr<host::Application> application_;
  ComPtr<IZCircle2d> circle_;
};

TEST_F(CircleElementTest, IsNotAnEllipse) {
  EXPECT_FALSE(host::QueryPtr<IZEllipseGeometry2d>(circle_.Get()));
  EXPECT_FALSE(host::QueryPtr<IZEllipse2d>(circle_.Get()));
}

TEST_F(CircleElementTest, MeasuresFollowTheRadius) {
  double value = 0;
  circle_->GetDiameter(&value);
  EXPECT_DOUBLE_EQ(value, 6.0);
  circle_->GetCircumference(&value);
  EXPECT_DOUBLE_EQ(value, 6.0 * std::numbers::pi);
  circle_->GetArea(&value);
  EXPECT_DOUBLE_EQ(value, 9.0 * std::numbers::pi);
  // The diameter is halved to radius 5, which must reach both radii or the record would no longer
  // describe a circle.
  ASSERT_EQ(circle_->SetDiameter(10.0), S_OK);
  circle_->GetRadius(&value);
  EXPECT_DOUBLE_EQ(value, 5.0);
  EXPECT_DOUBLE_EQ(Record().minorRadius, 5.0) << "both radii of the record";
  double x = 0;
  double y = 0;
  circle_->GetCenter(&x, &y);
  EXPECT_DOUBLE_EQ(x, 1.0) << "the centre stays";
  ASSERT_EQ(circle_->SetCenter(-1.0, 0.0), S_OK);
  // The axis point is the centre plus the radius along the axis: (-1, 0) + 5 * (1, 0) = (4, 0).
  circle_->GetAxisPoint(&x, &y);
  EXPECT_DOUBLE_EQ(x, 4.0);
  EXPECT_DOUBLE_EQ(y, 0.0);
}

TEST_F(CircleElementTest, UnusableValuesAreRefusedAndChangeNothing) {
  const Ellipse2d before = Record();
  struct Case {
    const char* meaning;
    Ellipse2d record;
  };
  // Each record breaks a single rule and is otherwise usable, so a refusal can only come from the
  // rule named.
  const Case cases[] = {
      {"unequal radii", {{0, 0}, {1, 0}, 3.0, 2.0, 1}},
      {"zero radius", {{0, 0}, {1, 0}, 0.0, 0.0, 1}},
      {"axis not of unit length", {{0, 0}, {2, 0}, 1.0, 1.0, 1}},
      {"centre not finite", {{NAN, 0}, {1, 0}, 1.0, 1.0, 1}},
      {"sense neither 0 nor 1", {{0, 0}, {1, 0}, 1.0, 1.0, 7}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(circle_->SetCurve(&each.record), E_INVALIDARG) << each.meaning;
  }
  EXPECT_EQ(circle_->SetRadius(0.0), E_INVALIDARG);
  EXPECT_EQ(circle_->SetRadius(-2.0), E_INVALIDARG);
  // NaN compares false with everything, so a test such as value <= 0 alone would let it through.
  EXPECT_EQ(circle_->SetDiameter(NAN), E_INVALIDARG);
  EXPECT_EQ(circle_->SetCenter(INFINITY, 0.0), E_INVALIDARG);
  // Compared exactly, not within a tolerance: a refused call may not even rewrite a value with
  // rounding.
  const Ellipse2d after = Record();
  EXPECT_EQ(after.center.x, before.center.x);
  EXPECT_EQ(after.majorRadius, before.majorRadius);
  EXPECT_EQ(after.minorRadius, before.minorRadius);
  EXPECT_EQ(after.majorAxis.x, before.majorAxis.x);
  EXPECT_EQ(after.sense, before.sense);
}

TEST_F(CircleElementTest, KeyPointOneTurnsTheAxisAndSetsTheRadius) {
  auto points = host::QueryPtr<IZKeyPoints>(circle_.Get());
  LONG count = 0;
  points->GetCount(&count);
  ASSERT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(KeyPoint(1).x, 4.0);
  // Straight above the centre (1, 2) at distance 5, so the axis turns from +x to +y and the radius
  // grows from 3 to 5.
  const Point3d to{1.0, 7.0, 0.0};
  ASSERT_EQ(points->SetKeyPoint(1, &to), S_OK);
  EXPECT_NEAR(KeyPoint(1).x, 1.0, 1e-12) << "the key point lands where it was put";
  EXPECT_NEAR(KeyPoint(1).y, 7.0, 1e-12);
  double radius = 0;
  circle_->GetRadius(&radius);
  EXPECT_DOUBLE_EQ(radius, 5.0);
  // The centre itself lies at distance 0, which gives neither a radius nor a direction for the
  // axis.
  const Point3d center{1.0, 2.0, 0.0};
  EXPECT_EQ(points->SetKeyPoint(1, &center), ZE_KEYPOINT_REFUSED) << "no radius left";
  // Radius 5 and the upward axis are kept, so key point 1 goes along to (0, 0) + 5 * (0, 1) = (0,
  // 5).
  const Point3d moved{0.0, 0.0, 0.0};
  ASSERT_EQ(points->SetKeyPoint(0, &moved), S_OK);
  EXPECT_NEAR(KeyPoint(1).y, 5.0, 1e-12) << "moving the centre moves the circle";
}

TEST_F(CircleElementTest, TransformsCarryBothKeyPointsAndAMirrorReversesTheSense) {
  struct Case {
    const char* meaning;
    Matrix2d matrix;
    std::uint8_t sense;
  };
  // Turning and scaling keep the sense at 1; the mirror swaps left and right, so a
  // counterclockwise circle becomes clockwise, 0.
  const Case cases[] = {
      {"turn", CreateRotationAboutPointMatrix2d(0.7, {5.0, -1.0}), 1},
      {"scale", CreateScaleAboutPointMatrix2d(2.5, {-3.0, 4.0}), 1},
      {"mirror", CreateMirrorMatrix2d(CreateUnitVector2dFromAngle(0.3), {2.0, 2.0}), 0},
  };
  for (const Case& each : cases) {
    // A new circle for each case keeps the transforms from adding up.
    auto circle = CircleElement::Create();
    const Ellipse2d record{{1.0, 2.0}, CreateUnitVector2dFromAngle(1.1), 3.0, 3.0, 1};
    ASSERT_EQ(circle->SetCurve(&record), S_OK);
    const std::vector<host::KeyPoint> before = circle->KeyPoints();
    ASSERT_EQ(circle->Transform(&each.matrix), S_OK);
    const std::vector<host::KeyPoint> after = circle->KeyPoints();
    for (std::size_t i = 0; i < before.size(); ++i) {
      // Transforming the old key points directly gives the expected ones. Key point 1 matches only
      // if the axis is carried along with the centre and radius.
      const Point2d expected = TransformPoint2d(each.matrix, before[i].point);
      EXPECT_NEAR(after[i].point.x, expected.x, 1e-12) << each.meaning << " key point " << i;
      EXPECT_NEAR(after[i].point.y, expected.y, 1e-12) << each.meaning << " key point " << i;
    }
    EXPECT_EQ(circle->circle().sense, each.sense) << each.meaning;
  }
}

TEST_F(CircleElementTest, TheDocumentFileKeepsTheCircleAndRefusesABadRadius) {
  host::Document& document = application_->document();
  ASSERT_EQ(circle_->SetCenter(1.25, -2.0), S_OK);
  ASSERT_EQ(document.AddObject(circle_.Get(), nullptr, nullptr, nullptr), S_OK);
  const nlohmann::json saved = host::SaveDocument(document);
  EXPECT_EQ(saved["elements"][0]["kind"], "circle");
  // The file holds one radius instead of two, the axis as an angle (0 for +x) and the sense as a
  // word. The numbers are exact in binary, so comparing them with == is sound.
  EXPECT_EQ(
      saved["elements"][0]["geometry"],
      (nlohmann::json{{"center", {1.25, -2.0}}, {"radius", 3.0}, {"orientation", 0.0}, {"sense", "counterclockwise"}}));
  std::string error;
  // Loading replaces the document's contents: were the circle added to the one already there, the
  // next save would differ.
  ASSERT_TRUE(host::LoadDocument(document, saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document), saved);

  const std::pair<nlohmann::json, const char*> damages[] = {
      {{{"radius", 0.0}}, "'radius' must be above the distance tolerance"},
      {{{"radius", "3"}}, "'radius' must be a finite number"},
      {{{"sense", "sideways"}}, "'sense' must be"},
  };
  for (const auto& [change, reason] : damages) {
    nlohmann::json damaged = saved;
    // The patch overwrites only the member it names, so the rest of the geometry stays valid and
    // the error must come from that member.
    damaged["elements"][0]["geometry"].merge_patch(change);
    EXPECT_FALSE(host::LoadDocument(document, damaged, &error)) << reason;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    // A refused load must leave the document as it was, which also gives the next damage the same
    // starting point.
    EXPECT_EQ(host::SaveDocument(document), saved) << reason;
  }
}

}  // namespace
