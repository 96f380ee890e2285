// The point command driven as a user does: typing X and then Y places a
// point without a click and empties the fields again; a plain click places
// one at the pointer.
#include "tests/placement/placement_script_fixture.h"

namespace {

class PointCommandTest : public PlacementScriptTest {};

TEST_F(PointCommandTest, TypedXAndYPlaceAPointAndClearTheFields) {
  ASSERT_EQ(Run(std::string(kView) + "run Point_Command\nkeyin 1184 12 mm\nkeyin 1189 34 mm\nmove 80 80\n"
                                     "click 80 80\n"),
            "");
  const std::vector<nlohmann::json> points = Elements("point");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0]["position"][0].get<double>(), 12.0, 1e-9);
  EXPECT_NEAR(points[0]["position"][1].get<double>(), 34.0, 1e-9);
  EXPECT_NEAR(points[1]["position"][0].get<double>(), 80.0, 1e-9) << "the typed X was not kept";
}

TEST_F(PointCommandTest, WithdrawnXLetsThePointerMoveItAgain) {
  ASSERT_EQ(Run(std::string(kView) + "run Point_Command\nkeyin 1184 12 mm\nmove 40 40\nwithdraw 1184\n"
                                     "move 60 50\nclick 60 50\n"),
            "");
  const std::vector<nlohmann::json> points = Elements("point");
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0]["position"][0].get<double>(), 60.0, 1e-9);
}

}  // namespace
