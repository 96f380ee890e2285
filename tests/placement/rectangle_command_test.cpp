// The rectangle command driven as a user does: typed values that skip or
// finish steps, the side of the height point, the first side refused on its
// own corner, and the switch that drops rectangles into lines.
#include "host/basekit/failure_injection.h"
#include "host/elements/rectangle_element.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class RectangleCommandTest : public PlacementScriptTest {
 protected:
  static constexpr const char* kDropSwitch =
      "registry HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Applications\\SketchHost.Application\\Environments\\Draft"
      "\\CmdInfo DropGeometry ";
};

TEST_F(RectangleCommandTest, TypedWidthAndAngleSkipTheSecondPoint) {
  ASSERT_EQ(Run(std::string(kView) + "run Rectangle_Command\nmove 10 10\nclick 10 10\nkeyin 1568 40 mm\n"
                                     "keyin 1569 90 deg\nmove 0 30\nclick -5 30\n"),
            "");
  const std::vector<nlohmann::json> boxes = Elements("rectangle");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["width"].get<double>(), 40.0, 1e-9);
  EXPECT_NEAR(boxes[0]["height"].get<double>(), 15.0, 1e-9) << "left of a side running up";
  EXPECT_NEAR(boxes[0]["angle"].get<double>(), 1.5707963267948966, 1e-9);
}

TEST_F(RectangleCommandTest, AllThreeTypedFinishAtOnce) {
  ASSERT_EQ(Run(std::string(kView) + "run Rectangle_Command\nmove 10 10\nclick 10 10\nkeyin 1568 30 mm\n"
                                     "keyin 1567 12 mm\nkeyin 1569 0 deg\n"),
            "");
  const std::vector<nlohmann::json> boxes = Elements("rectangle");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["width"].get<double>(), 30.0, 1e-9);
  EXPECT_NEAR(boxes[0]["height"].get<double>(), 12.0, 1e-9);
}

TEST_F(RectangleCommandTest, HeightPointOnTheRightGivesANegativeHeight) {
  ASSERT_EQ(Run(std::string(kView) + "run Rectangle_Command\nclick 10 10\nmove 50 10\nclick 50 10\n"
                                     "move 30 0\nclick 30 -2\n"),
            "");
  const std::vector<nlohmann::json> boxes = Elements("rectangle");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["height"].get<double>(), -12.0, 1e-9) << "taken from the click, not the pointer before it";
}

TEST_F(RectangleCommandTest, SecondClickOnTheFirstCornerBeepsAndWaits) {
  ASSERT_EQ(Run(std::string(kView) + "run Rectangle_Command\nclick 10 10\nclick 10 10\nmove 40 10\n"
                                     "click 40 10\nmove 30 20\nclick 30 20\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  const std::vector<nlohmann::json> boxes = Elements("rectangle");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["width"].get<double>(), 30.0, 1e-9);
  EXPECT_NEAR(boxes[0]["height"].get<double>(), 10.0, 1e-9);
}

// Any value of the switch counts, a text longer than a number too; without
// it the rectangle stays one element.
TEST_F(RectangleCommandTest, DropSwitchOfAnyValueDropsIntoLines) {
  const std::string draw = "run Rectangle_Command\nclick 10 10\nmove 40 10\nclick 40 10\nmove 30 30\nclick 30 30\n"
                           "key ESC\n";
  ASSERT_EQ(Run(std::string(kView) + draw), "");
  EXPECT_EQ(Elements("rectangle").size(), 1u);
  for (const char* value : {"1", "\"yes, as lines\""}) {
    ASSERT_EQ(Run(std::string(kDropSwitch) + value + "\n" + draw), "") << value;
  }
  EXPECT_EQ(Elements("rectangle").size(), 1u) << "only the first was drawn without the switch";
  EXPECT_EQ(Elements("line").size(), 8u);
}

// The typed values of a rectangle that was just dropped into lines have no
// rectangle left to measure: no dimension is made for them.
TEST_F(RectangleCommandTest, DroppedRectangleGetsNoDimensions) {
  ASSERT_EQ(Run(std::string("pref 1 Options-General AutoDimenKeyinValues true\n") + kDropSwitch + "1\n" + kView +
                "run Rectangle_Command\nclick 10 10\nkeyin 1568 30 mm\nkeyin 1569 0 deg\nmove 20 30\nclick 20 30\n"),
            "");
  EXPECT_EQ(Elements("line").size(), 4u);
  EXPECT_TRUE(Elements("dimension").empty());
}

// A rectangle the host cannot make is told to the user and leaves nothing.
TEST_F(RectangleCommandTest, RectangleTheHostCannotMakeIsReported) {
  host::FailCall("ZCoCreateInstance " + GuidToString(host::RectangleElement::kClassId), E_OUTOFMEMORY, -1);
  const std::string refused =
      Run(std::string(kView) + "run Rectangle_Command\nclick 10 10\nmove 40 10\nclick 40 10\nmove 30 30\n");
  host::ClearInjectedFailures();
  ASSERT_EQ(refused, "");
  const std::vector<std::string> boxes = trace_.TextsOf("messagebox");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("HCreateRectangle2d Function Failed on Create Rectangle"), std::string::npos) << boxes[0];
  EXPECT_EQ(ElementCount(), 0u);
}

}  // namespace
