// A hole circle's automation part through its member names: the measures of
// its circle and the moves of its centre, which keep the sizes.
#include <gtest/gtest.h>

#include "host/elements/hole_circle_element.h"
#include "host/elements/iz_circle2d.h"
#include "profiledata/holes/hole_circle_interfaces.h"
#include "tests/profiledata/automation_fixture.h"

namespace {

using automation_test::Method;
using automation_test::OutReal;
using automation_test::Real;
using host::ComPtr;

// The element is created directly and not filed in the document. The application still has to run
// first, because the dispatch interface queried below comes from the part that the loaded class
// registry supplies.
class HoleCircleObjectTest : public automation_test::AutomationTest {
 protected:
  void SetUp() override {
    AutomationTest::SetUp();
    element_ = host::HoleCircleElement::Create();
    // The centre is (1, 2) and the first size, 4, is the diameter that the measures use. The other
    // two sizes differ from it and from each other, so a lost or swapped size shows.
    const HoleCircleData data{1.0, 2.0, 4.0, 5.0, -1.0};
    ASSERT_EQ(element_->SetGeometry(&data), S_OK);
    dispatch_ = host::QueryPtr<IDispatch>(element_->Unknown());
    ASSERT_TRUE(dispatch_);
  }
  // Dispatch pointer and element are let go before the host shuts down.
  void TearDown() override {
    dispatch_.Reset();
    element_.Reset();
    AutomationTest::TearDown();
  }
  // Reads a measure that takes no arguments and insists on a real number, since dblVal means
  // something only for VT_R8.
  double Measure(const char16_t* name) {
    VARIANT result;
    EXPECT_EQ(Method(dispatch_.Get(), name, {}, &result), S_OK);
    EXPECT_EQ(result.vt, VT_R8);
    return result.dblVal;
  }

  ComPtr<host::HoleCircleElement> element_;
  ComPtr<IDispatch> dispatch_;
};

TEST_F(HoleCircleObjectTest, MeasuresAreThoseOfTheHolesDiameter) {
  EXPECT_EQ(Measure(u"Radius"), 2.0);
  EXPECT_EQ(Measure(u"Diameter"), 4.0);
  // With radius 2 the circumference 2 * pi * 2 and the area pi * 2 * 2 are both 4 * pi.
  EXPECT_EQ(Measure(u"Circumference"), 12.566370614359172);
  EXPECT_EQ(Measure(u"Area"), 12.566370614359172);
  double x = 0;
  double y = 0;
  VARIANT result;
  ASSERT_EQ(Method(dispatch_.Get(), u"GetCenter", {OutReal(&x), OutReal(&y)}, &result), S_OK);
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 2.0);
  // The point answered is the one on the circle in the x direction from the centre: 1 + 2 = 3,
  // with y unchanged.
  ASSERT_EQ(Method(dispatch_.Get(), u"GetPoint", {OutReal(&x), OutReal(&y)}, &result), S_OK);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 2.0);
}

TEST_F(HoleCircleObjectTest, MovingTheCentreKeepsTheSizes) {
  VARIANT result;
  // Both member names must move the centre in the same way, so they share one set of checks.
  for (const char16_t* move : {u"SetPosition", u"SetCenter"}) {
    SCOPED_TRACE(std::string(move, move + std::char_traits<char16_t>::length(move)));
    ASSERT_EQ(Method(dispatch_.Get(), move, {Real(5.0), Real(6.0)}, &result), S_OK);
    HoleCircleData data{};
    ASSERT_EQ(element_->GetGeometry(&data), S_OK);
    EXPECT_EQ(data.centerX, 5.0);
    EXPECT_EQ(data.centerY, 6.0);
    EXPECT_EQ(data.size1, 4.0);
    EXPECT_EQ(data.size2, 5.0);
    EXPECT_EQ(data.size3, -1.0);
    double x = 0;
    double y = 0;
    ASSERT_EQ(Method(dispatch_.Get(), u"GetPosition", {OutReal(&x), OutReal(&y)}, &result), S_OK);
    EXPECT_EQ(x, 5.0);
    EXPECT_EQ(y, 6.0);
    // Puts the centre back to (1, 2); otherwise the second name would start at (5, 6) and pass
    // without moving anything.
    const HoleCircleData back{1.0, 2.0, 4.0, 5.0, -1.0};
    element_->SetGeometry(&back);
  }
}

// The circle interface can be read but refuses its setters. The radius of 2 read at the end is
// still half the diameter of 4, so the refused calls changed nothing.
TEST_F(HoleCircleObjectTest, TheCircleCannotBeReshapedThroughThePart) {
  const auto circle = host::QueryPtr<IZCircle2d>(element_->Unknown());
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->SetRadius(3.0), E_NOTIMPL);
  EXPECT_EQ(circle->SetDiameter(3.0), E_NOTIMPL);
  Ellipse2d record{};
  EXPECT_EQ(circle->SetCurve(&record), E_NOTIMPL);
  ASSERT_EQ(circle->GetCurve(&record), S_OK);
  EXPECT_EQ(record.majorRadius, 2.0);
}

}  // namespace
