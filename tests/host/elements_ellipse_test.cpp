// The ellipse element: its values, its six key points and how each moves,
// transforms (a mirror reverses its sense) and its file form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/iz_circle2d.h"

namespace {

using host::ComPtr;
using host::EllipseElement;

constexpr double kPi = std::numbers::pi;

// Each coordinate is compared on its own, so a point may be off by up to 1e-9 in x and in y; the
// text names the failing point in the test's output.
void ExpectNear(Point2d actual, Point2d expected, const std::string& meaning) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << meaning;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << meaning;
}

// The ellipse is made through its class id, as a component would make it, so the application has
// to be started first. It is not filed in the document here; the one test that needs it filed adds
// it itself.
class EllipseElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(EllipseElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZEllipse2d::iid,
                                reinterpret_cast<void**>(ellipse_.Out())),
              S_OK);
    // Radii 4 and 2 about (1, 1), the first axis along +y.
    const Ellipse2d record{{1.0, 1.0}, {0.0, 1.0}, 4.0, 2.0, 1};
    // With sense 1 the first axis ends at (1, 1) + 4 * (0, 1) = (1, 5). The second axis is the
    // first turned a quarter counter-clockwise, so it ends at (1, 1) + 2 * (-1, 0) = (-1, 1). The
    // numbers in the tests below start from this record.
    ASSERT_EQ(host::QueryPtr<IZEllipseGeometry2d>(ellipse_.Get())->SetGeometry(&record), S_OK);
  }
  // The smart pointers are fixture members, so ellipse_ is released after Shutdown has run, when
  // the fixture itself is destroyed.
  void TearDown() override { application_->Shutdown(); }

  // Passes null for the two results it does not need, and checks with EXPECT, so a failing index
  // is reported while the test goes on. Each point read here must also be of the ordinary type.
  Point2d KeyPoint(LONG index) {
    Point3d point{};
    LONG type = 0;
    EXPECT_EQ(host::QueryPtr<IZKeyPoints>(ellipse_.Get())->GetKeyPoint(index, &point, nullptr, nullptr, &type), S_OK);
    EXPECT_EQ(type, kKeyPointOrdinary);
    return {point.x, point.y};
  }
  // Hands the result code back unchecked, because some tests expect the move to be refused.
  HRESULT MoveKeyPoint(LONG index, Point2d to) {
    const Point3d point{to.x, to.y, 0.0};
    return host::QueryPtr<IZKeyPoints>(ellipse_.Get())->SetKeyPoint(index, &point);
  }
  // Takes a pointer to a getter of IZEllipse2d, so one helper reads the radii, the orientation,
  // the area and the perimeter.
  double Value(HRESULT (IZEllipse2d::*getter)(double*)) {
    double value = 0;
    EXPECT_EQ((ellipse_.Get()->*getter)(&value), S_OK);
    return value;
  }

  ComPtr<host::Application> application_;
  ComPtr<IZEllipse2d> ellipse_;
};

TEST_F(EllipseElementTest, IsNotACircle) { EXPECT_FALSE(host::QueryPtr<IZCircleGeometry2d>(ellipse_.Get())); }

TEST_F(EllipseElementTest, KeyPointsAreTheCentreTheAxisEndsAndThePointBetweenThem) {
  LONG count = 0;
  host::QueryPtr<IZKeyPoints>(ellipse_.Get())->GetCount(&count);
  ASSERT_EQ(count, 6);
  // Indices 1 to 4 go round counter-clockwise from the first axis end. Index 5 lies at 45 degrees
  // of the ellipse's parameter: 4 cos 45 = 2 sqrt 2 along +y and 2 sin 45 = sqrt 2 along -x, which
  // is about (-0.414, 3.828).
  const Point2d expected[] = {{1.0, 1.0},  {1.0, 5.0}, {-1.0, 1.0},
                              {1.0, -3.0}, {3.0, 1.0}, {1.0 - std::sqrt(2.0), 1.0 + 2 * std::sqrt(2.0)}};
  for (LONG i = 0; i < count; ++i) ExpectNear(KeyPoint(i), expected[i], "key point " + std::to_string(i));
}

TEST_F(EllipseElementTest, ValuesKeepWhatTheirSettersSay) {
  EXPECT_DOUBLE_EQ(Value(&IZEllipse2d::GetOrientation), kPi / 2);
  // The area is pi * 4 * 2.
  EXPECT_DOUBLE_EQ(Value(&IZEllipse2d::GetArea), 8.0 * kPi);
  ASSERT_EQ(ellipse_->SetSecondaryRadius(4.0), S_OK);
  EXPECT_NEAR(Value(&IZEllipse2d::GetPerimeter), 8.0 * kPi, 1e-9) << "equal radii: a circle's length";
  EXPECT_DOUBLE_EQ(Value(&IZEllipse2d::GetPrimaryRadius), 4.0);
  ASSERT_EQ(ellipse_->SetPrimaryRadius(6.0), S_OK);
  ASSERT_EQ(ellipse_->SetOrientation(0.0), S_OK);
  // The centre is still (1, 1) here, so radius 6 along +x ends at 1 + 6 = 7.
  ExpectNear(KeyPoint(1), {7.0, 1.0}, "first axis end");
  ASSERT_EQ(ellipse_->SetCenter(0.0, 0.0), S_OK);
  // The second radius of 4 set earlier has survived the changes to the first radius, the
  // orientation and the centre: with the first axis along +x, the second one ends 4 above the new
  // centre.
  ExpectNear(KeyPoint(2), {0.0, 4.0}, "the centre moves the ellipse");
  EXPECT_EQ(ellipse_->SetPrimaryRadius(0.0), E_INVALIDARG);
  EXPECT_EQ(ellipse_->SetSecondaryRadius(INFINITY), E_INVALIDARG);
  EXPECT_EQ(ellipse_->SetOrientation(NAN), E_INVALIDARG);
  // Refused for its second radius alone; the rest of the record is well formed. Had its first
  // radius been taken over, key point 1 would be read at (3, 0) below instead of (6, 0).
  const Ellipse2d flat{{0.0, 0.0}, {1.0, 0.0}, 3.0, 0.0, 1};
  EXPECT_EQ(ellipse_->SetCurve(&flat), E_INVALIDARG);
  ExpectNear(KeyPoint(1), {6.0, 0.0}, "refused values change nothing");
}

TEST_F(EllipseElementTest, AnAxisEndTurnsAndStretchesItsAxisAndKeepsTheOtherRadius) {
  struct Case {
    LONG index;
    Point2d to;
    // The orientation is that of the first axis, also in the cases that drag an end of the second.
    double primary, secondary, orientation;
  };
  // The dragged end fixes one axis and the other follows at a right angle. In the second case (1,
  // 6) is 5 above the centre, so the second axis points along +y and the first, a quarter turn
  // behind it, along +x: orientation 0. In the fourth, (-2, 1) is the opposite end, so the second
  // axis points along +x and the first along -y.
  const Case cases[] = {
      {1, {4.0, 1.0}, 3.0, 2.0, 0.0},        // the first axis end, now along +x
      {2, {1.0, 6.0}, 4.0, 5.0, 0.0},        // the second axis end, now along +y
      {3, {1.0, 7.0}, 6.0, 2.0, -kPi / 2},   // the opposite end of the first axis
      {4, {-2.0, 1.0}, 4.0, 3.0, -kPi / 2},  // the opposite end of the second axis
  };
  for (const Case& each : cases) {
    const Ellipse2d record{{1.0, 1.0}, {0.0, 1.0}, 4.0, 2.0, 1};
    // Puts the starting ellipse back for each case; otherwise the radius expected to stay would be
    // the one left by the case before.
    ASSERT_EQ(ellipse_->SetCurve(&record), S_OK);
    ASSERT_EQ(MoveKeyPoint(each.index, each.to), S_OK) << each.index;
    ExpectNear(KeyPoint(each.index), each.to, "lands where it was put: " + std::to_string(each.index));
    ExpectNear(KeyPoint(0), {1.0, 1.0}, "the centre stays");
    EXPECT_NEAR(Value(&IZEllipse2d::GetPrimaryRadius), each.primary, 1e-12) << each.index;
    EXPECT_NEAR(Value(&IZEllipse2d::GetSecondaryRadius), each.secondary, 1e-12) << each.index;
    EXPECT_NEAR(Value(&IZEllipse2d::GetOrientation), each.orientation, 1e-12) << each.index;
  }
  // The target is the centre, so the axis would get length zero and no direction.
  EXPECT_EQ(MoveKeyPoint(2, {1.0, 1.0}), ZE_KEYPOINT_REFUSED) << "no radius left";
}

TEST_F(EllipseElementTest, ThePointBetweenTheAxesScalesAlongItsRay) {
  const Point2d between = KeyPoint(5);
  // Moving the point to 1.5 times its distance from the centre scales both radii alike, 4 to 6 and
  // 2 to 3, and leaves the orientation alone.
  const Point2d farther = Point2d{1.0, 1.0} + 1.5 * (between - Point2d{1.0, 1.0});
  ASSERT_EQ(MoveKeyPoint(5, farther), S_OK);
  ExpectNear(KeyPoint(5), farther, "lands where it was put");
  EXPECT_NEAR(Value(&IZEllipse2d::GetPrimaryRadius), 6.0, 1e-12);
  EXPECT_NEAR(Value(&IZEllipse2d::GetSecondaryRadius), 3.0, 1e-12);
  EXPECT_NEAR(Value(&IZEllipse2d::GetOrientation), kPi / 2, 1e-12);
  EXPECT_EQ(MoveKeyPoint(5, {1.0, 1.0}), ZE_KEYPOINT_REFUSED);
  // An index past the last key point is a bad argument, told apart from a good index whose target
  // is refused.
  EXPECT_EQ(MoveKeyPoint(6, {1.0, 1.0}), E_INVALIDARG);
}

TEST_F(EllipseElementTest, TransformsCarryTheEllipseAndAMirrorReversesItsSense) {
  const Matrix2d turn = CreateRotationAboutPointMatrix2d(0.5, {3.0, -2.0});
  const Matrix2d mirror = CreateMirrorMatrix2d(CreateUnitVector2dFromAngle(0.3), {2.0, 2.0});
  std::vector<Point2d> before;
  // The points are copied before the transform, because KeyPoint reads the live element and would
  // return the moved ones afterwards.
  for (LONG i = 0; i < 6; ++i) before.push_back(KeyPoint(i));
  ASSERT_EQ(host::QueryPtr<IZTransformable>(ellipse_.Get())->Transform(&turn), S_OK);
  for (LONG i = 0; i < 6; ++i) ExpectNear(KeyPoint(i), TransformPoint2d(turn, before[i]), "turn " + std::to_string(i));
  // The mirror is applied to the turned ellipse, so its starting points are read anew.
  for (LONG i = 0; i < 6; ++i) before[i] = KeyPoint(i);
  ASSERT_EQ(host::QueryPtr<IZTransformable>(ellipse_.Get())->Transform(&mirror), S_OK);
  // The mirror image runs the other way: the ends of the second axis change places.
  const LONG image[] = {0, 1, 4, 3, 2};
  // Index 5 is left out. The second axis stays a quarter turn counter-clockwise from the first, so
  // after the mirror the point between them lies on the other side of the first axis and is not
  // the image of the old one.
  for (LONG i = 0; i < 5; ++i) {
    ExpectNear(KeyPoint(image[i]), TransformPoint2d(mirror, before[i]), "mirror " + std::to_string(i));
  }
  Ellipse2d record{};
  ellipse_->GetCurve(&record);
  EXPECT_EQ(record.sense, 0);
}

TEST_F(EllipseElementTest, TheDocumentFileKeepsTheEllipseAndRefusesABadRadius) {
  host::Document& document = application_->document();
  // Saving writes what the document has filed, so the ellipse is filed first; as the sole object
  // it becomes element 0.
  ASSERT_EQ(document.AddObject(ellipse_.Get(), nullptr, nullptr, nullptr), S_OK);
  const nlohmann::json saved = host::SaveDocument(document);
  EXPECT_EQ(saved["elements"][0]["kind"], "ellipse");
  // The JSON comparison has no tolerance: the numbers must come out exactly as given, and no
  // further field may appear in the geometry.
  EXPECT_EQ(saved["elements"][0]["geometry"], (nlohmann::json{{"center", {1.0, 1.0}},
                                                              {"orientation", kPi / 2},
                                                              {"primaryRadius", 4.0},
                                                              {"secondaryRadius", 2.0},
                                                              {"sense", "counterclockwise"}}));
  std::string error;
  // Loads into the document that still holds the ellipse. The second save equals the first only if
  // loading replaces the contents instead of adding to them.
  ASSERT_TRUE(host::LoadDocument(document, saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document), saved);

  nlohmann::json damaged = saved;
  // One value is changed in a copy of a file known to load, so the refusal can come from nothing
  // but this radius.
  damaged["elements"][0]["geometry"]["secondaryRadius"] = -2.0;
  EXPECT_FALSE(host::LoadDocument(document, damaged, &error));
  EXPECT_NE(error.find("'secondaryRadius' must be above the distance tolerance"), std::string::npos) << error;
  // A refused load must leave the document as it was, not emptied or half filled.
  EXPECT_EQ(host::SaveDocument(document), saved);
}

}  // namespace
