// The ellipse command driven as a user does: refused points, typed values
// taken by their size, a withdrawn value, and an ellipse the host cannot make.
#include "host/basekit/failure_injection.h"
#include "host/elements/ellipse_element.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class EllipseCommandTest : public PlacementScriptTest {};

TEST_F(EllipseCommandTest, ModeIsTheArgumentExactly) {
  EXPECT_EQ(Run(std::string(kView) + "run Ellipse_Command AXIS\n"), "");
  EXPECT_NE(Run("run Ellipse_Command center\n"), "");
  EXPECT_NE(Run("run Ellipse_Command\n"), "");
}

// A point on the centre, or on an axis end the ellipse already has, beeps
// and leaves the ellipse as it was; the next point goes on.
TEST_F(EllipseCommandTest, PointOnTheCentreOrAnAxisEndIsRefused) {
  struct Case {
    const char* mode;
    const char* clicks;
    double centreX;
  };
  const Case cases[] = {
      {"CENTER", "click 0 0\nclick 0 0\nmove 10 0\nclick 10 0\nmove 6 4\nclick 0 0\nclick 6 4\n", 0.0},
      {"AXIS", "click 0 0\nclick 0 0\nmove 20 0\nclick 20 0\nmove 16 4\nclick 20 0\nclick 16 4\n", 10.0},
  };
  for (const Case& c : cases) {
    trace_.Clear();
    const std::size_t before = Elements("ellipse").size();
    ASSERT_EQ(Run(std::string(kView) + "run Ellipse_Command " + c.mode + "\nmove 0 0\n" + c.clicks), "");
    EXPECT_EQ(trace_.TextsOf("beep").size(), 2u) << c.mode;
    const std::vector<nlohmann::json> ellipses = Elements("ellipse");
    ASSERT_EQ(ellipses.size(), before + 1) << c.mode;
    EXPECT_NEAR(ellipses.back()["center"][0].get<double>(), c.centreX, 1e-9) << c.mode;
    EXPECT_NEAR(ellipses.back()["secondaryRadius"].get<double>(), 5.0, 1e-9) << c.mode;
    Run("key ESC\n");
  }
}

TEST_F(EllipseCommandTest, NegativeRadiusIsTakenByItsSize) {
  ASSERT_EQ(Run(std::string(kView) + "run Ellipse_Command CENTER\nkeyin 1573 -4 mm\nmove 0 0\nclick 0 0\n"
                                     "move 12 0\nclick 12 0\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("ribbon"), (std::vector<std::string>{"1573 = 4.00 mm"}));
  const std::vector<nlohmann::json> ellipses = Elements("ellipse");
  ASSERT_EQ(ellipses.size(), 1u) << "the keyed second radius finishes with the axis end";
  EXPECT_NEAR(ellipses[0]["primaryRadius"].get<double>(), 12.0, 1e-9);
  EXPECT_NEAR(ellipses[0]["secondaryRadius"].get<double>(), 4.0, 1e-9);
}

TEST_F(EllipseCommandTest, WithdrawnRadiusLetsThePointerGiveIt) {
  ASSERT_EQ(Run(std::string(kView) + "run Ellipse_Command CENTER\nkeyin 1573 4 mm\nwithdraw 1573\nmove 0 0\n"
                                     "click 0 0\nmove 10 0\nclick 10 0\nmove 6 4\nclick 6 4\n"),
            "");
  const std::vector<nlohmann::json> ellipses = Elements("ellipse");
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_NEAR(ellipses[0]["secondaryRadius"].get<double>(), 5.0, 1e-9);
}

// The refusal is told once: the moves after it do not show it again, and
// nothing is left in the document.
TEST_F(EllipseCommandTest, EllipseTheHostCannotMakeIsReportedOnce) {
  host::FailCall("ZCoCreateInstance " + GuidToString(host::EllipseElement::kClassId), E_OUTOFMEMORY, -1);
  const std::string refused = Run(std::string(kView) + "run Ellipse_Command CENTER\nmove 0 0\nclick 0 0\n"
                                                       "move 10 0\nclick 10 0\nmove 6 4\nmove 7 4\nmove 5 3\n");
  host::ClearInjectedFailures();
  ASSERT_EQ(refused, "");
  const std::vector<std::string> boxes = trace_.TextsOf("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("HCreateEllipse2d Function Failed on Create Ellipse"), std::string::npos) << boxes[0];
  EXPECT_EQ(ElementCount(), 0u);
}

}  // namespace
