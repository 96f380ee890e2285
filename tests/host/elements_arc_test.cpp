// The circular and elliptical arc elements: the records they keep, their key
// points and how each one moves, ends that slide along the curve, virtual
// key points answered by a dynamic point source, transforms (a mirror
// reverses the sense) and their file form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/elements/arc_element.h"
#include "host/elements/elliptical_arc_element.h"

namespace {

using host::ArcElement;
using host::ComPtr;
using host::EllipticalArcElement;

constexpr double kPi = std::numbers::pi;

// Compares each coordinate on its own within 1e-9, since the points come out of sines and cosines
// and seldom match to the last bit. A miss is reported with the meaning but does not stop the
// test, so the checks after it still run.
void ExpectNear(Point2d actual, Point2d expected, const std::string& meaning) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << meaning;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << meaning;
}

// The tests rely on a fixed order: 0 is the centre, 1 the start, 2 the end and 3 the middle. at()
// throws on an index past the list instead of reading beyond it, and the point is returned by
// value, so it keeps the old position when the element changes later.
Point2d KeyPointOf(host::ElementBase& element, std::size_t index) { return element.KeyPoints().at(index).point; }

class ArcElementTest : public ::testing::Test {
 protected:
  // The arc is made through its class id, as a client would do it, and then given its record
  // through a second interface of the same object. A failed ASSERT here skips the test body, so no
  // test works on a null arc_.
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(ArcElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZArc2d::iid,
                                reinterpret_cast<void**>(arc_.Out())),
              S_OK);
    // A half circle of radius 2 about (1, 1), counter-clockwise from (3, 1) to (-1, 1).
    const Arc2d record{{1.0, 1.0}, {1.0, 0.0}, 2.0, 2.0, 0.0, kPi, 1};
    ASSERT_EQ(host::QueryPtr<IZArcGeometry2d>(arc_.Get())->SetGeometry(&record), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  host::ElementBase& Element() { return *host::ElementOf(arc_.Get()); }
  // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
  // function that returns a point. On failure the point stays at (0, 0) and the caller's
  // comparison goes on.
  Point2d Start() {
    Point2d point{};
    EXPECT_EQ(arc_->GetArcStartPoint(&point.x, &point.y), S_OK);
    return point;
  }
  Point2d End() {
    Point2d point{};
    EXPECT_EQ(arc_->GetEndPoint(&point.x, &point.y), S_OK);
    return point;
  }

  // Members are destroyed in reverse order, so the arc is released before the reference to the
  // application, though both are released after TearDown has called Shutdown.
  ComPtr<host::Application> application_;
  ComPtr<IZArc2d> arc_;
};

// Both kinds share the general geometry interface, but each has a typed interface that the other
// must not answer. Code that asks for IZArc2d can therefore count on a single radius.
TEST_F(ArcElementTest, AnEllipticalArcIsAnArcToLocateButNotACircularArc) {
  auto elliptical = EllipticalArcElement::Create();
  EXPECT_TRUE(host::QueryPtr<IZArcGeometry2d>(elliptical->Unknown()));
  EXPECT_FALSE(host::QueryPtr<IZArc2d>(elliptical->Unknown()));
  EXPECT_FALSE(host::QueryPtr<IZEllipticalArc2d>(arc_.Get()));
}

TEST_F(ArcElementTest, TheRecordIsKeptWithItsAxisAlongX) {
  // The same half circle described from an axis turned by a quarter.
  const Arc2d turned{{1.0, 1.0}, {0.0, 1.0}, 2.0, 2.0, -kPi / 2, kPi, 1};
  // The axis points up and the start angle turns back by a quarter, so the start still lies in
  // direction (1, 0) from the centre. The stored record must have axis (1, 0) and start angle pi/2
  // - pi/2 = 0, with room for rounding in the angle.
  ASSERT_EQ(arc_->SetCurve(&turned), S_OK);
  Arc2d record{};
  ASSERT_EQ(arc_->GetCurve(&record), S_OK);
  EXPECT_DOUBLE_EQ(record.majorAxis.x, 1.0);
  EXPECT_NEAR(record.startAngle, 0.0, 1e-15);
  double angle = 0;
  arc_->GetStartAngle(&angle);
  EXPECT_NEAR(angle, 0.0, 1e-15) << "the start angle is the start point's direction";
  ExpectNear(Start(), {3.0, 1.0}, "start");
  // The three records below each break one rule: equal radii, a sweep above 0, and a sweep of at
  // most 2 pi, which is about 6.283 and so below 7.
  const Arc2d oval{{1.0, 1.0}, {1.0, 0.0}, 2.0, 1.0, 0.0, kPi, 1};
  EXPECT_EQ(arc_->SetCurve(&oval), E_INVALIDARG) << "a circular arc has equal radii";
  const Arc2d nothing{{1.0, 1.0}, {1.0, 0.0}, 2.0, 2.0, 0.0, 0.0, 1};
  EXPECT_EQ(arc_->SetCurve(&nothing), E_INVALIDARG) << "no sweep";
  const Arc2d tooFar{{1.0, 1.0}, {1.0, 0.0}, 2.0, 2.0, 0.0, 7.0, 1};
  EXPECT_EQ(arc_->SetCurve(&tooFar), E_INVALIDARG) << "more than a full turn";
  // The end still follows from the last accepted record: centre (1, 1), radius 2, angle pi.
  ExpectNear(End(), {-1.0, 1.0}, "refused records change nothing");
}

// The setters build on each other, so the order of the steps matters. Each one changes a single
// value of the record, and the ends are worked out anew from centre, radius, start angle and
// sweep.
TEST_F(ArcElementTest, ValuesKeepWhatTheirSettersSay) {
  ASSERT_EQ(arc_->SetRadius(4.0), S_OK);
  ExpectNear(Start(), {5.0, 1.0}, "radius keeps centre and angles");
  // With radius 4 about (1, 1) the start moves to angle pi/2, which is (1, 5). The sweep is still
  // pi, so the end goes to angle 3 pi/2, which is (1, -3).
  ASSERT_EQ(arc_->SetStartAngle(kPi / 2), S_OK);
  ExpectNear(Start(), {1.0, 5.0}, "start angle turns the arc");
  ExpectNear(End(), {1.0, -3.0}, "the sweep stays");
  // A quarter sweep from pi/2 ends at angle pi, which is (1 - 4, 1) = (-3, 1).
  ASSERT_EQ(arc_->SetSweepAngle(kPi / 2), S_OK);
  ExpectNear(End(), {-3.0, 1.0}, "sweep keeps the start");
  ASSERT_EQ(arc_->SetCenter(0.0, 0.0), S_OK);
  ExpectNear(Start(), {0.0, 4.0}, "the centre moves the arc");
  // Zero is refused for radius and sweep alike, and NaN has to be caught as well, though it
  // compares false with every limit. The end then still fits centre (0, 0), radius 4 and angle pi.
  EXPECT_EQ(arc_->SetRadius(0.0), E_INVALIDARG);
  EXPECT_EQ(arc_->SetSweepAngle(0.0), E_INVALIDARG);
  EXPECT_EQ(arc_->SetSweepAngle(2 * kPi + 0.1), E_INVALIDARG);
  EXPECT_EQ(arc_->SetStartAngle(NAN), E_INVALIDARG);
  ExpectNear(End(), {-4.0, 0.0}, "refused values change nothing");
}

TEST_F(ArcElementTest, AnEndSlidesAlongTheCircleAndTheOtherEndStays) {
  // Only the direction from the centre counts. (1, 10) lies straight above (1, 1), so the start
  // goes to angle pi/2 at radius 2. The end keeps its angle pi, which leaves a sweep of pi - pi/2.
  ASSERT_EQ(arc_->SetArcStartPoint(1.0, 10.0), S_OK);
  ExpectNear(Start(), {1.0, 3.0}, "onto the circle, towards the point");
  ExpectNear(End(), {-1.0, 1.0}, "the end stays");
  double sweep = 0;
  arc_->GetSweepAngle(&sweep);
  EXPECT_NEAR(sweep, kPi / 2, 1e-12);
  // (1, -5) lies straight below the centre, at angle 3 pi/2. Counter-clockwise from the start at
  // pi/2 that is a sweep of pi, and the start does not move.
  ASSERT_EQ(arc_->SetEndPoint(1.0, -5.0), S_OK);
  arc_->GetSweepAngle(&sweep);
  EXPECT_NEAR(sweep, kPi, 1e-12) << "the end slides on in the arc's own direction";
  EXPECT_EQ(arc_->SetStartPoint(1.0, 1.0), E_INVALIDARG) << "the centre gives no direction";
}

TEST_F(ArcElementTest, KeyPointsAreCentreEndsAndMiddleAndEachMovesItsOwnWay) {
  auto points = host::QueryPtr<IZKeyPoints>(arc_.Get());
  LONG count = 0;
  points->GetCount(&count);
  ASSERT_EQ(count, 4);
  ExpectNear(KeyPointOf(Element(), 3), {1.0, 3.0}, "middle");

  // An end turns and scales the arc about the other end.
  const Point3d start{-1.0, 5.0, 0.0};
  // Seen from the fixed end (-1, 1), the start goes from (4, 0) to (0, 4): a quarter turn with
  // scale 1. The radius stays 2 and the centre moves from (1, 1) to (-1, 3).
  ASSERT_EQ(points->SetKeyPoint(1, &start), S_OK);
  ExpectNear(Start(), {-1.0, 5.0}, "the end lands where it was put");
  ExpectNear(End(), {-1.0, 1.0}, "the other end stays");
  double sweep = 0;
  arc_->GetSweepAngle(&sweep);
  EXPECT_NEAR(sweep, kPi, 1e-12) << "the shape stays";

  // The middle bends the arc through it.
  const Point3d middle{0.0, 3.0, 0.0};
  // The old middle was at (-3, 3), left of the chord x = -1, and the new one is right of it. The
  // circle through (-1, 5), (0, 3) and (-1, 1) has centre (-2.5, 3) and radius 2.5, and the arc
  // now runs clockwise from its start to its end.
  ASSERT_EQ(points->SetKeyPoint(3, &middle), S_OK);
  ExpectNear(KeyPointOf(Element(), 3), {0.0, 3.0}, "middle");
  ExpectNear(Start(), {-1.0, 5.0}, "start stays");
  ExpectNear(End(), {-1.0, 1.0}, "end stays");

  // This point lies on the line between the two ends, and no circle passes through three points in
  // a line.
  const Point3d onChord{-1.0, 3.0, 0.0};
  EXPECT_EQ(points->SetKeyPoint(3, &onChord), ZE_KEYPOINT_REFUSED) << "a straight arc";
  // With both ends in one place there is no chord left from which to take a turn and a scale.
  const Point3d onOtherEnd{-1.0, 1.0, 0.0};
  EXPECT_EQ(points->SetKeyPoint(1, &onOtherEnd), ZE_KEYPOINT_REFUSED);

  const Point3d center{10.0, 10.0, 0.0};
  // Start and centre are both read before the move, since the expected start is the old one plus
  // the centre's shift. From centre (-2.5, 3) the shift is (12.5, 7), so the start goes from (-1,
  // 5) to (11.5, 12).
  const Point2d before = Start();
  const Point2d oldCenter = KeyPointOf(Element(), 0);
  ASSERT_EQ(points->SetKeyPoint(0, &center), S_OK);
  ExpectNear(Start(), before + (Point2d{10.0, 10.0} - oldCenter), "the centre moves the arc");
}

// The handles' virtual points: ids the arc does not own.
class BulgePoint final : public host::ComObject<IZDynamicPoint> {
 public:
  HRESULT GetCount(LONG* count) override {
    *count = 1;
    return S_OK;
  }
  HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) override {
    // Id 10 is the one point this source knows. For other ids it fails and leaves the outputs
    // untouched.
    if (index != 10) return E_FAIL;
    *point = Point3d{1.0, 2.0, 0.0};
    *flags = 0x8000;
    *state = 1;
    return S_OK;
  }
  HRESULT SetPoint(LONG index, const Point3d*) override {
    // The id is noted before the answer is chosen, so a test can see that the source was asked
    // even when it refuses.
    lastSet = index;
    return index == 10 ? S_OK : E_FAIL;
  }
  // -1 stands for no call so far.
  LONG lastSet = -1;
};

// The arc's own ids are 0 to 3. An id beyond them is passed to the source if one is set, and the
// source's result comes back unchanged, failures included.
TEST_F(ArcElementTest, IdsTheArcDoesNotOwnGoToTheDynamicPointSource) {
  auto points = host::QueryPtr<IZKeyPoints>(arc_.Get());
  auto source = ComPtr<BulgePoint>::Adopt(new BulgePoint);
  ASSERT_EQ(points->SetDynamicPointSource(source.Get()), S_OK);
  Point3d point{};
  LONG type = 0;
  ASSERT_EQ(points->GetKeyPoint(10, &point, nullptr, nullptr, &type), S_OK);
  EXPECT_DOUBLE_EQ(point.y, 2.0);
  const Point3d to{0.0, 0.0, 0.0};
  EXPECT_EQ(points->SetKeyPoint(12, &to), E_FAIL) << "the source's answer";
  EXPECT_EQ(source->lastSet, 12);
  // Once the source is taken away, nobody answers for id 10 and the arc itself refuses it as a bad
  // argument.
  ASSERT_EQ(points->SetDynamicPointSource(nullptr), S_OK);
  EXPECT_EQ(points->GetKeyPoint(10, &point, nullptr, nullptr, &type), E_INVALIDARG);
}

// Transforms must carry every key point of both arc kinds where the matrix
// sends it, a mirror included (it reverses the sense).
TEST_F(ArcElementTest, TransformsCarryEveryKeyPointOfBothKinds) {
  // The sense is the one expected after the transform: 1 for counter-clockwise, 0 for clockwise.
  // Both source arcs start with 1.
  struct Case {
    const char* meaning;
    Matrix2d matrix;
    std::uint8_t sense;
  };
  const Case cases[] = {
      {"turn", CreateRotationAboutPointMatrix2d(2.0, {5.0, -1.0}), 1},
      {"scale", CreateScaleAboutPointMatrix2d(0.5, {-3.0, 4.0}), 1},
      {"mirror", CreateMirrorMatrix2d(CreateUnitVector2dFromAngle(0.3), {2.0, 2.0}), 0},
  };
  const Arc2d circular{{1.0, 2.0}, {1.0, 0.0}, 3.0, 3.0, 0.5, 2.0, 1};
  // Unequal radii on a slanted axis make the ellipse's orientation count. If a transform moved the
  // centre but forgot to turn the axis, the ends and the middle would land in the wrong place.
  const Arc2d elliptical{{1.0, 2.0}, CreateUnitVector2dFromAngle(0.4), 3.0, 1.5, 0.5, 2.0, 1};
  // Each case gets new elements, so one transform does not pile up on another.
  for (const Case& each : cases) {
    auto arc = ArcElement::Create();
    auto oval = EllipticalArcElement::Create();
    ASSERT_EQ(arc->SetCurve(&circular), S_OK);
    ASSERT_EQ(oval->SetGeometry(&elliptical), S_OK);
    // The casts give both pointers the same type, without which the braced list would have no
    // common element type to loop over.
    for (host::ElementBase* element :
         {static_cast<host::ElementBase*>(arc.Get()), static_cast<host::ElementBase*>(oval.Get())}) {
      // This is a copy, taken first because ApplyTransform changes the element in place.
      const std::vector<host::KeyPoint> before = element->KeyPoints();
      element->ApplyTransform(each.matrix);
      const std::vector<host::KeyPoint> after = element->KeyPoints();
      // Points are matched by index, so the start must stay the start under a mirror too. If the
      // sense did not flip there, the sweep would run the wrong way from a correct start, and the
      // end and middle would miss.
      for (std::size_t i = 0; i < before.size(); ++i) {
        ExpectNear(after[i].point, TransformPoint2d(each.matrix, before[i].point),
                   std::string(each.meaning) + " " + element->KindName() + " key point " + std::to_string(i));
      }
    }
    EXPECT_EQ(arc->arc().sense, each.sense) << each.meaning;
    EXPECT_EQ(oval->arc().sense, each.sense) << each.meaning;
  }
}

class EllipticalArcElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(EllipticalArcElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZEllipticalArc2d::iid,
                                reinterpret_cast<void**>(arc_.Out())),
              S_OK);
    // A quarter of the ellipse of radii 4 and 2 about the origin, turned by a quarter.
    const Arc2d record{{0.0, 0.0}, {0.0, 1.0}, 4.0, 2.0, 0.0, kPi / 2, 1};
    // The first axis points up with radius 4, and the second is that axis turned a quarter
    // counter-clockwise, towards -x, with radius 2. The sweep from 0 to pi/2 thus runs from (0, 4)
    // to (-2, 0).
    ASSERT_EQ(host::QueryPtr<IZArcGeometry2d>(arc_.Get())->SetGeometry(&record), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  host::ElementBase& Element() { return *host::ElementOf(arc_.Get()); }

  ComPtr<host::Application> application_;
  ComPtr<IZEllipticalArc2d> arc_;
};

TEST_F(EllipticalArcElementTest, ValuesAreThoseOfTheEllipseAndItsAngles) {
  double value = 0;
  arc_->GetOrientation(&value);
  EXPECT_DOUBLE_EQ(value, kPi / 2);
  Point2d start{};
  Point2d end{};
  arc_->GetStartPoint(&start.x, &start.y);
  arc_->GetEndPoint(&end.x, &end.y);
  ExpectNear(start, {0.0, 4.0}, "start on the first axis");
  ExpectNear(end, {-2.0, 0.0}, "end on the second axis");
  ASSERT_EQ(arc_->SetSecondaryRadius(3.0), S_OK);
  arc_->GetEndPoint(&end.x, &end.y);
  ExpectNear(end, {-3.0, 0.0}, "the secondary radius");
  // Ellipse angles are not plain directions. Dividing (-1, 1) by the radii 4 and 3 gives (-1/4,
  // 1/3), which points the same way as (-3, 4), so t is about 2.214 where the direction itself is
  // 3 pi/4, about 2.356. As the start angle is 0, t is also the sweep.
  ASSERT_EQ(arc_->SetEndPoint(-1.0, -1.0), S_OK);
  arc_->GetSweepAngle(&value);
  // (-1, -1) lies at (-1, 1) in the arc's axes: the ellipse angle whose point (4 cos t, 3 sin t) points there.
  const double expected = std::atan2(4.0, -3.0);
  EXPECT_NEAR(value, expected, 1e-12) << "the end slides along the ellipse";
  EXPECT_EQ(arc_->SetPrimaryRadius(-1.0), E_INVALIDARG);
  // A sweep is a size above 0. Running the other way is said by the sense, not by a minus sign.
  const Arc2d bad{{0.0, 0.0}, {0.0, 1.0}, 4.0, 2.0, 0.0, -1.0, 1};
  EXPECT_EQ(host::QueryPtr<IZArcGeometry2d>(arc_.Get())->SetGeometry(&bad), E_INVALIDARG);
}

TEST_F(EllipticalArcElementTest, TheMiddleScalesAlongItsRayAndTheEndsTurnAboutEachOther) {
  auto points = host::QueryPtr<IZKeyPoints>(arc_.Get());
  const Point2d middle = KeyPointOf(Element(), 3);
  // The middle is at ellipse angle pi/4, about (-1.414, 2.828). Doubling its distance from the
  // centre at the origin doubles the radii, so the primary one goes from 4 to 8.
  const Point3d farther{2.0 * middle.x, 2.0 * middle.y, 0.0};
  ASSERT_EQ(points->SetKeyPoint(3, &farther), S_OK);
  ExpectNear(KeyPointOf(Element(), 3), {farther.x, farther.y}, "the middle lands where it was put");
  double value = 0;
  arc_->GetPrimaryRadius(&value);
  EXPECT_NEAR(value, 8.0, 1e-9);
  arc_->GetOrientation(&value);
  EXPECT_NEAR(value, kPi / 2, 1e-12) << "along its ray the middle only scales";
  // At the centre the middle would give neither a direction nor a scale above 0.
  const Point3d center{0.0, 0.0, 0.0};
  EXPECT_EQ(points->SetKeyPoint(3, &center), ZE_KEYPOINT_REFUSED);

  // The end is read only now, because scaling the arc has moved it.
  const Point2d end = KeyPointOf(Element(), 2);
  const Point3d start{3.0, 3.0, 0.0};
  ASSERT_EQ(points->SetKeyPoint(1, &start), S_OK);
  ExpectNear(KeyPointOf(Element(), 1), {3.0, 3.0}, "start");
  ExpectNear(KeyPointOf(Element(), 2), end, "the other end stays");
}

TEST(CurvedElementFiles, BothArcKindsReadBackTheSameAndABadSweepIsRefused) {
  auto application = host::Application::Start();
  host::Document& document = application->document();
  auto arc = ArcElement::Create();
  // The two arcs differ in sense, so the file's word for clockwise is checked on this one.
  const Arc2d circular{{1.0, 2.0}, {1.0, 0.0}, 3.0, 3.0, 0.5, 2.0, 0};
  ASSERT_EQ(arc->SetCurve(&circular), S_OK);
  auto oval = EllipticalArcElement::Create();
  const Arc2d elliptical{{1.0, 2.0}, {0.0, 1.0}, 3.0, 1.5, 0.5, 2.0, 1};
  ASSERT_EQ(oval->SetGeometry(&elliptical), S_OK);
  // The order of adding decides the index in the saved file: 0 for the circular arc, 1 for the
  // elliptical one.
  ASSERT_EQ(document.AddObject(arc->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(document.AddObject(oval->Unknown(), nullptr, nullptr, nullptr), S_OK);
  const nlohmann::json saved = host::SaveDocument(document);
  EXPECT_EQ(saved["elements"][0]["kind"], "arc");
  EXPECT_EQ(
      saved["elements"][0]["geometry"],
      (nlohmann::json{
          {"center", {1.0, 2.0}}, {"radius", 3.0}, {"startAngle", 0.5}, {"sweepAngle", 2.0}, {"sense", "clockwise"}}));
  EXPECT_EQ(saved["elements"][1]["kind"], "elliptical-arc");
  EXPECT_EQ(saved["elements"][1]["geometry"]["secondaryRadius"], 1.5);
  std::string error;
  // The file is loaded into the document that already holds both arcs. The same saved form
  // afterwards shows that loading replaces the contents and does not add to them.
  ASSERT_TRUE(host::LoadDocument(document, saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document), saved);

  // Each kind is damaged in turn. With index 1 the first element is still good, so the unchanged
  // document shows that a file is taken whole or not at all.
  for (int index : {0, 1}) {
    nlohmann::json damaged = saved;
    damaged["elements"][index]["geometry"]["sweepAngle"] = 0.0;
    EXPECT_FALSE(host::LoadDocument(document, damaged, &error));
    EXPECT_NE(error.find("'sweepAngle' must be an angle above 0"), std::string::npos) << error;
    EXPECT_EQ(host::SaveDocument(document), saved);
  }
  application->Shutdown();
}

}  // namespace
