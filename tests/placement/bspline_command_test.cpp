// The B-spline command driven as a user does: the finished curve passes
// through every click, three clicks are enough, and a curve the host cannot
// make is told once; a driver's start connection gives the first point.
#include <algorithm>
#include <utility>

#include "catalogue/class_ids.h"
#include "framework/place/iz_place_control.h"
#include "host/comkit/create_instance.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/elements/bspline_element.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class BsplineCommandTest : public PlacementScriptTest {
 protected:
  // The clicks as script lines, each after a move to it.
  static std::string ClicksAt(const std::vector<Point2d>& points) {
    std::string lines;
    for (const Point2d& p : points) {
      const std::string at = std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
      lines += "move " + at + "click " + at;
    }
    return lines;
  }
  // How far the saved curve passes from the point.
  static double MissedBy(const nlohmann::json& saved, Point2d point) {
    BspCurve2d curve{};
    std::string error;
    EXPECT_TRUE(host::BsplineFromJson(saved, &curve, &error)) << error;
    double t = 0.0;
    ProjectPointOnBspCurve2d(&curve, point, &t);
    Point2d on{};
    EvaluateBspCurve2d(&curve, t, &on);
    FreeBspCurve2dData(&curve);
    return GetDistancePoint2d(on, point);
  }
};

TEST_F(BsplineCommandTest, FinishedCurvePassesThroughEveryClick) {
  for (int count : {3, 5, 8}) {
    std::vector<Point2d> points;
    for (int i = 0; i < count; ++i) points.push_back({10.0 * i, i % 2 == 0 ? 0.0 : 7.5});
    ASSERT_EQ(Run(std::string(kView) + "run BspCurve_Command\n" + ClicksAt(points) + "rclick 0 0\nkey ESC\n"), "");
    const std::vector<nlohmann::json> curves = Elements("bspline");
    ASSERT_FALSE(curves.empty());
    // The curve library lowers the order to three for three points.
    EXPECT_EQ(curves.back()["order"], std::min(count, 4)) << count << " clicks";
    for (const Point2d& p : points) EXPECT_LT(MissedBy(curves.back(), p), 1e-9) << count << " clicks";
  }
  EXPECT_EQ(Elements("bspline").size(), 3u);
}

TEST_F(BsplineCommandTest, CurveTheHostCannotMakeIsReportedOnce) {
  host::FailCall("ZCoCreateInstance " + GuidToString(host::BsplineElement::kClassId), E_OUTOFMEMORY, -1);
  const std::string refused =
      Run(std::string(kView) + "run BspCurve_Command\n" + ClicksAt({{0, 0}, {10, 0}}) + "move 20 5\nmove 25 5\n");
  host::ClearInjectedFailures();
  ASSERT_EQ(refused, "");
  const std::vector<std::string> boxes = trace_.TextsOf("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("HCreateBspCurve2d Function Failed on Create Bspline"), std::string::npos) << boxes[0];
  EXPECT_EQ(ElementCount(), 0u);
}

// The command takes no points from a driver: the connection's point is the
// curve's first, and the curve is connected to the previous element there.
TEST_F(BsplineCommandTest, DriversStartConnectionGivesTheFirstPoint) {
  ASSERT_EQ(Run(std::string(kView) + "run Line_Command\n" + ClicksAt({{20, 100}, {60, 100}}) + "rclick 60 100\nkey ESC\n"),
            "");
  // The line, then its horizontal relationship.
  const std::vector<host::ComPtr<IUnknown>> filed = application_->document().filed();
  ASSERT_FALSE(filed.empty());
  host::ComPtr<IZCommand> command;
  ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_SkBspCurveCmd, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                              reinterpret_cast<void**>(command.Out())),
            S_OK);
  ASSERT_EQ(application_->StartCommand(command.Get(), nullptr, 0), S_OK);
  const host::ComPtr<IZPlaceControl> control = host::QueryPtr<IZPlaceControl>(command.Get());
  ASSERT_TRUE(control);
  EXPECT_EQ(control->SetStartConnection(filed[0].Get(), 60.0, 100.0, 1), S_OK);
  ASSERT_EQ(Run(ClicksAt({{80, 110}, {100, 100}}) + "rclick 100 100\n"), "");
  application_->StopCommand();
  const std::vector<nlohmann::json> curves = Elements("bspline");
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_LT(MissedBy(curves[0], {60, 100}), 1e-9);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  int connections = 0;
  for (const nlohmann::json& relation : saved["relations"]) {
    if (relation["kind"] != "keyPointConnection") continue;
    ++connections;
    std::vector<std::pair<int, int>> joined;
    for (const nlohmann::json& operand : relation["operands"]) joined.emplace_back(operand["element"], operand["keyPoint"]);
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}})) << "the line's end to the curve's start";
  }
  EXPECT_EQ(connections, 1);
}

}  // namespace
