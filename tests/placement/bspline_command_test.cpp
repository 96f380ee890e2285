// The B-spline command driven as a user does: the finished curve passes
// through every click, three clicks are enough, and a curve the host cannot
// make is told once.
#include <algorithm>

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

}  // namespace
