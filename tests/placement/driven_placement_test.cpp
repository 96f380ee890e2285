// The placement commands as a driving command feeds them through their
// placement control: points only for the step they are waiting for, and a
// rectangle, an arc and a line placed from the points a driver gives.
#include "catalogue/class_ids.h"
#include "framework/place/iz_place_control.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class DrivenPlacementTest : public PlacementScriptTest {
 protected:
  // The command of the class, initialised in the application's view and active.
  host::ComPtr<IZPlaceControl> StartDriven(const CLSID& commandClass, const char* argument) {
    host::ComPtr<IZCommand> command;
    EXPECT_EQ(ZCoCreateInstance(commandClass, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                reinterpret_cast<void**>(command.Out())),
              S_OK);
    if (!command) return {};
    EXPECT_EQ(command->Initialize(application_->document().Unknown(), application_->view().Unknown(), argument), S_OK);
    command->Activate(3);
    command_ = command;
    return host::QueryPtr<IZPlaceControl>(command.Get());
  }
  void TearDown() override {
    if (command_) command_->Deactivate(1);
    command_ = {};
    PlacementScriptTest::TearDown();
  }
  host::ComPtr<IZCommand> command_;
};

TEST_F(DrivenPlacementTest, CirclePointsOnlyForTheStepAwaited) {
  ASSERT_EQ(Run(kView), "");
  const host::ComPtr<IZPlaceControl> control = StartDriven(catalogue::CLSID_SkCirCmd, "3PT");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->InputPoint(1, 0.0, 10.0), S_OK);
  EXPECT_EQ(control->InputPoint(0, 10.0, 0.0), S_OK);
  EXPECT_EQ(control->InputPoint(2, -10.0, 0.0), S_OK) << "the second point is awaited, not the third";
  EXPECT_EQ(control->InputPoint(1, 0.0, 10.0), S_OK);
  EXPECT_TRUE(Elements("circle").empty());
  EXPECT_EQ(control->InputPoint(2, -10.0, 0.0), S_OK);
  const std::vector<nlohmann::json> circles = Elements("circle");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0]["radius"].get<double>(), 10.0, 1e-9);
  EXPECT_NEAR(circles[0]["center"][0].get<double>(), 0.0, 1e-9);
}

// A driver's points lie between pixels: the arc takes them as given.
TEST_F(DrivenPlacementTest, ArcTakesGivenPointsExactly) {
  ASSERT_EQ(Run(kView), "");
  const host::ComPtr<IZPlaceControl> control = StartDriven(catalogue::CLSID_SkArcCmd, "3PT");
  ASSERT_TRUE(control);
  EXPECT_EQ(control->InputPoint(0, 20.13, 30.07), S_OK);
  EXPECT_EQ(control->InputPoint(1, 30.13, 30.07), S_OK);
  EXPECT_EQ(control->InputPoint(2, 25.13, 35.07), S_OK);
  const std::vector<nlohmann::json> arcs = Elements("arc");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]["center"][0].get<double>(), 25.13, 1e-9);
  EXPECT_NEAR(arcs[0]["center"][1].get<double>(), 30.07, 1e-9);
  EXPECT_NEAR(arcs[0]["radius"].get<double>(), 5.0, 1e-9);
  EXPECT_EQ(arcs[0]["sense"], "clockwise");
}

// The chain hands its line the end of the arc before, between pixels.
TEST_F(DrivenPlacementTest, LineTakesGivenPointsExactly) {
  ASSERT_EQ(Run(kView), "");
  const host::ComPtr<IZPlaceControl> control = StartDriven(catalogue::CLSID_SkLineCmd, nullptr);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->InputPoint(0, 20.13, 30.07), S_OK);
  EXPECT_EQ(control->InputPoint(1, 30.13, 30.07), S_OK);
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]["start"][0].get<double>(), 20.13, 1e-9);
  EXPECT_NEAR(lines[0]["start"][1].get<double>(), 30.07, 1e-9);
  EXPECT_NEAR(lines[0]["end"][0].get<double>(), 30.13, 1e-9);
}

TEST_F(DrivenPlacementTest, RectangleFromThreeGivenPoints) {
  ASSERT_EQ(Run(kView), "");
  const host::ComPtr<IZPlaceControl> control = StartDriven(catalogue::CLSID_SkRectCmd, nullptr);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->InputPoint(0, 0.0, 0.0), S_OK);
  EXPECT_EQ(control->InputPoint(1, 0.0, 30.0), S_OK);
  EXPECT_EQ(control->InputPoint(2, -12.0, 15.0), S_OK);
  const std::vector<nlohmann::json> boxes = Elements("rectangle");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0]["width"].get<double>(), 30.0, 1e-9);
  EXPECT_NEAR(boxes[0]["height"].get<double>(), 12.0, 1e-9);
}

}  // namespace
