// The fill command as the user drives it: what a click fills, the boundary
// it creates over a region, the beep over nothing, and the candidate bar
// when several closed elements lie under the pointer, and the boundary that
// still follows its elements after a save and a reload.
#include <algorithm>
#include <cmath>

#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_boundary2d.h"
#include "host/elements/iz_line2d.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

// Only starts the command; the view is set in Load, because setting it up again here would replace
// the loaded document.
constexpr const char* kFillView = "run Fill_Command\n";
// Windows colour order, with blue in the highest of the three bytes. It is the fill colour the
// command uses when nothing else has been set.
constexpr int kBlue = 0xFF0000;

// The tests load a document from JSON, drive the command by script and read the result back from a
// saved copy, so they see what a user's file would hold. Areas are the exception: they come from
// the live boundary elements.
class FillCommandTest : public PlacementScriptTest {
 protected:
  // The view first: it is set up afresh with its document.
  void Load(const nlohmann::json& elements) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with whatever document there is.
    ASSERT_EQ(Run("view 800 600 0.05 -10 -10\n"), "");
    std::string error;
    // The next free id is the element count plus one, so the elements passed in must be numbered
    // from 1 without gaps.
    ASSERT_TRUE(host::LoadDocument(
        application_->document(),
        {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", static_cast<int>(elements.size()) + 1}},
        &error))
        << error;
  }
  static nlohmann::json Line(int id, double x1, double y1, double x2, double y2) {
    return {{"id", id},
            {"kind", "line"},
            {"owner", 0},
            {"geometry", {{"start", {x1, y1}}, {"end", {x2, y2}}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  static nlohmann::json Circle(int id, double x, double y, double radius) {
    return {{"id", id},
            {"kind", "circle"},
            {"owner", 0},
            {"geometry", {{"center", {x, y}}, {"orientation", 0.0}, {"radius", radius}, {"sense", "counterclockwise"}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  // Four lines joined end to end round a 10 by 10 square, with a circle of radius 2 about its
  // middle. The point (1, 1) is inside the square and outside the circle.
  static nlohmann::json SquareAndCircle() {
    return nlohmann::json::array({Line(1, 0, 0, 10, 0), Line(2, 10, 0, 10, 10), Line(3, 10, 10, 0, 10),
                                  Line(4, 0, 10, 0, 0), Circle(5, 5, 5, 2)});
  }
  // A quadratic B-spline, order 3, that begins and ends on its outer poles. It needs at least
  // three poles.
  static nlohmann::json Bspline(int id, const std::vector<std::pair<double, double>>& poles) {
    nlohmann::json points = nlohmann::json::array();
    nlohmann::json knots = nlohmann::json::array();
    const int count = static_cast<int>(poles.size());
    for (const auto& [x, y] : poles) points.push_back({x, y});
    // Order 3 needs count + 3 knots, with the end values repeated three times. Three poles give 0
    // 0 0 1 1 1 and five give 0 0 0 1 2 3 3 3.
    for (int i = 0; i < count + 3; ++i) knots.push_back(std::clamp(i - 2, 0, count - 2));
    return {{"id", id},
            {"kind", "bspline"},
            {"owner", 0},
            {"geometry", {{"order", 3}, {"form", 0}, {"poles", points}, {"knots", knots}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  static nlohmann::json Rectangle(int id, double x, double y, double width, double height) {
    return {{"id", id},
            {"kind", "rectangle"},
            {"owner", 0},
            {"geometry", {{"origin", {x, y}}, {"width", width}, {"height", height}, {"angle", 0.0}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  // The area of each boundary's outer loop, in filing order.
  std::vector<double> BoundaryAreas() {
    // Filing order matters to callers: the boundary made first is at index 0 and a later one
    // follows it.
    std::vector<double> areas;
    for (const host::ComPtr<IUnknown>& filed : application_->document().filed()) {
      const auto boundary = host::QueryPtr<IZBoundary2d>(filed.Get());
      TypedCurve2dList* loops = nullptr;
      if (!boundary || FAILED(boundary->GetBoundaryLoops(&loops))) continue;
      // The boundary's list is a list of lists: each entry's curve is itself a curve list, and the
      // first is the outer loop.
      const auto& outer = *static_cast<const TypedCurve2dList*>(loops->curves[0].curve);
      // No area is negative, so a failed computation cannot pass for one.
      double area = -1.0;
      EXPECT_EQ(ComputeEnclosedArea2d(outer.count, outer.curves, 1e-9, &area), 0);
      areas.push_back(area);
      // The outer loop points into this list, so the area is taken before anything is freed. The
      // contents go first and the list's own block after them.
      FreeTypedCurve2dList(loops);
      FreeGeom2dMemory(loops);
    }
    return areas;
  }
  // The line moved, and everything that follows it brought up to date.
  static void MoveLine(IUnknown* element, Point2d start, Point2d end) {
    // Both ends are set before the line is marked, so the recompute sees the finished line and not
    // one with a single end moved. Without the mark and the recompute the setters alone are not
    // relied on to move the boundary.
    const auto line = host::QueryPtr<IZLine2d>(element);
    ASSERT_EQ(line->SetStartPoint(start.x, start.y), S_OK);
    ASSERT_EQ(line->SetEndPoint(end.x, end.y), S_OK);
    ASSERT_EQ(MarkAssocObjectModified(element, &IZLine2d::iid), S_OK);
    ASSERT_EQ(RecomputeAssociations(), S_OK);
  }

  // The saved elements of a kind, whole.
  std::vector<nlohmann::json> Saved(const std::string& kind) {
    // Each call saves the document anew, so the result shows its state at that moment and does not
    // change with later commands.
    std::vector<nlohmann::json> found;
    const nlohmann::json saved = host::SaveDocument(application_->document());
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == kind) found.push_back(element);
    }
    return found;
  }
  std::size_t Beeps() const { return trace_.TextsOf("beep").size(); }
};

// The circle does not stop the fill; it becomes the second loop of the boundary and keeps its own
// style. The second click lies in the same region and adds one element only, which shows that the
// two symbologies of the first fill are used again.
TEST_F(FillCommandTest, AClickInsideTheSquareMakesOneBoundaryWithTheCircleAsAHole) {
  Load(SquareAndCircle());
  const std::size_t filed = application_->document().filed().size();
  ASSERT_EQ(Run(std::string(kFillView) + "move 1 1\n"), "");
  EXPECT_EQ(application_->document().filed().size(), filed) << "no symbology before the first fill";
  ASSERT_EQ(Run("click 1 1\n"), "");
  // The boundary, and the fill and area symbologies it was filled with.
  EXPECT_EQ(application_->document().filed().size(), filed + 3);
  const std::vector<nlohmann::json> boundaries = Saved("boundary");
  ASSERT_EQ(boundaries.size(), 1u);
  EXPECT_EQ(boundaries[0]["geometry"]["loops"].size(), 2u) << boundaries[0].dump();
  EXPECT_EQ(boundaries[0]["style"]["fill"], kBlue);
  EXPECT_FALSE(Saved("circle")[0]["style"].contains("fill"));
  ASSERT_EQ(Run("move 2 1\nclick 2 1\n"), "");
  EXPECT_EQ(application_->document().filed().size(), filed + 4) << "the next fill makes only its boundary";
  EXPECT_EQ(Beeps(), 0u);
}

// A lone closed element is filled through its own style, without a boundary. The point (5, 6) is 1
// from the centre, well inside, and (8, 5) is exactly on the radius of 3.
TEST_F(FillCommandTest, AClickInsideALoneCircleOrOnItsOutlineRestylesTheCircle) {
  for (const char* click : {"move 5 6\nclick 5 6\n", "move 8 5\nclick 8 5\n"}) {
    Load(nlohmann::json::array({Circle(1, 5, 5, 3)}));
    ASSERT_EQ(Run(std::string(kFillView) + click), "");
    EXPECT_TRUE(Saved("boundary").empty());
    EXPECT_EQ(Saved("circle")[0]["style"]["fill"], kBlue) << click;
    EXPECT_EQ(Saved("circle")[0]["style"]["color"], 0) << "the outline keeps its colour";
    // Ends the command, so that the next round loads its document with no fill in progress.
    Run("key ESCAPE\n");
  }
}

// The view reaches from (-10, -10) to (30, 20), so the click at (15, 15) lands on the sheet and
// beeps because no region surrounds it.
TEST_F(FillCommandTest, AClickOutsideEveryRegionBeepsOnceAndFillsNothing) {
  Load(SquareAndCircle());
  ASSERT_EQ(Run(std::string(kFillView) + "move 15 15\nclick 15 15\n"), "");
  EXPECT_TRUE(Saved("boundary").empty());
  EXPECT_EQ(Beeps(), 1u);
}

// Three steps are kept apart: resting only changes the cursor, the click opens the bar without
// filling, and choosing a candidate fills.
TEST_F(FillCommandTest, SeveralClosedElementsUnderTheClickOpenTheBarAndTheChosenOneIsFilled) {
  // Two circles touching at (5, 5): the click is on both outlines.
  Load(nlohmann::json::array({Circle(1, 2, 5, 3), Circle(2, 8, 5, 3)}));
  ASSERT_EQ(Run(std::string(kFillView) + "move 5 5\nwait 700\n"), "");
  // The pause shows the several-candidates cursor.
  const std::string paused = trace_.TextsOf("cursor").back();
  // The number after the # is the cursor's id. With no # in the text, npos + 1 wraps to 0 and the
  // number is read from the start.
  const int id = std::stoi(paused.substr(paused.find('#') + 1));
  EXPECT_TRUE(id >= 1031 && id <= 1050) << paused;
  ASSERT_EQ(Run("click 5 5\n"), "");
  EXPECT_TRUE(Saved("boundary").empty());
  for (const nlohmann::json& circle : Saved("circle")) EXPECT_FALSE(circle["style"].contains("fill"));
  ASSERT_EQ(Run("candidate 2\n"), "");
  const std::vector<nlohmann::json> circles = Saved("circle");
  // Each contains gives 0 or 1, so a sum of 1 means one circle was filled and the other left
  // alone; which of them is not fixed here.
  EXPECT_EQ(circles[0]["style"].contains("fill") + circles[1]["style"].contains("fill"), 1);
  EXPECT_TRUE(Saved("boundary").empty());
}

TEST_F(FillCommandTest, AfterASaveAndAReloadTheBoundaryStillFollowsAMovedSide) {
  Load(nlohmann::json::array({Line(1, 0, 0, 10, 0), Line(2, 10, 0, 0, 10), Line(3, 0, 10, 0, 0)}));
  ASSERT_EQ(Run(std::string(kFillView) + "move 2 2\nclick 2 2\nkey ESCAPE\n"), "");
  const nlohmann::json saved = host::SaveDocument(application_->document());
  ASSERT_EQ(Saved("boundary").size(), 1u) << saved.dump();
  // One relation for each side of the triangle; these are what must survive the file for the
  // boundary to follow later.
  ASSERT_EQ(Saved("boundary")[0]["geometry"]["bounds"].size(), 3u);
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  // Saving what was just loaded must give the same JSON, so nothing is lost or renumbered on the
  // way.
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);

  // The slope no longer reaches the others: the corners go to where the lines cross.
  IUnknown* slope = application_->document().FindElement(2);
  const auto line = host::QueryPtr<IZLine2d>(slope);
  // The slope becomes x + y = 18, which meets the x axis at (18, 0) and the y axis at (0, 18).
  // Both crossings are on extensions, as the other two sides still end at 10.
  ASSERT_EQ(line->SetStartPoint(15, 3), S_OK);
  ASSERT_EQ(line->SetEndPoint(3, 15), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(slope, &IZLine2d::iid), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  std::vector<std::pair<double, double>> corners;
  const nlohmann::json moved = Saved("boundary")[0];
  // In a closed loop each corner is the start of one piece, so the starts alone give all corners.
  for (const nlohmann::json& piece : moved["geometry"]["loops"][0]) {
    corners.emplace_back(piece["start"][0].get<double>(), piece["start"][1].get<double>());
  }
  // Sorted by x and then y, so the check does not depend on which piece the loop begins with or
  // which way it runs.
  std::sort(corners.begin(), corners.end());
  const std::vector<std::pair<double, double>> expected{{0.0, 0.0}, {0.0, 18.0}, {18.0, 0.0}};
  ASSERT_EQ(corners.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(corners[i].first, expected[i].first, 1e-9);
    EXPECT_NEAR(corners[i].second, expected[i].second, 1e-9);
  }
}

// A boundary over B-spline and rectangle pieces follows a moved line as a
// region filled afresh after the move would lie.
TEST_F(FillCommandTest, ABoundaryOverBsplineAndRectanglePiecesFollowsAMovedLine) {
  // The moved line must be the last element, because its id is taken from the element count. The
  // click must lie in the region both before and after the move, as it is used for both fills.
  struct Case {
    const char* meaning;
    nlohmann::json elements;
    Point2d click;
    Point2d movedStart;
    Point2d movedEnd;
  };
  // The rectangle is the simplest to follow: cut at x = 4 its left part has area 4 * 5 = 20, and
  // at x = 6 it has 30. The arch is y = x(10 - x) / 5 with its top at (5, 5), so raising the base
  // to 1 still leaves (5, 2) inside.
  const Case cases[] = {
      {"an arch over its base line, the base raised",
       nlohmann::json::array({Bspline(1, {{0, 0}, {5, 10}, {10, 0}}), Line(2, -1, 0, 11, 0)}),
       {5, 2},
       {-1, 1},
       {11, 1}},
      {"an arch cut down its middle, the cut moved aside",
       nlohmann::json::array({Bspline(1, {{0, 0}, {5, 10}, {10, 0}}), Line(2, 0, 0, 10, 0), Line(3, 5, -1, 5, 8)}),
       {2, 1},
       {6, -1},
       {6, 8}},
      {"a closed B-spline cut over its seam, the cut raised",
       nlohmann::json::array({Bspline(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), Line(2, -5, 1, 15, 1)}),
       {1, 0.5},
       {-5, 2},
       {15, 2}},
      {"a rectangle cut across, the cut moved aside",
       nlohmann::json::array({Rectangle(1, 0, 0, 10, 5), Line(2, 4, -1, 4, 6)}),
       {2, 2},
       {6, -1},
       {6, 6}},
  };
  for (const Case& c : cases) {
    Load(c.elements);
    const std::string click = "move " + std::to_string(c.click.x) + " " + std::to_string(c.click.y) + "\nclick " +
                              std::to_string(c.click.x) + " " + std::to_string(c.click.y) + "\n";
    ASSERT_EQ(Run(std::string(kFillView) + click), "") << c.meaning;
    ASSERT_EQ(Saved("boundary").size(), 1u) << c.meaning;
    // Equal counts mean that no piece is left without an element to follow; such a piece would
    // stay behind when the line moves.
    EXPECT_EQ(Saved("boundary")[0]["geometry"]["bounds"].size(), Saved("boundary")[0]["geometry"]["loops"][0].size())
        << c.meaning << ": every piece is related to its element";
    const double before = BoundaryAreas().at(0);
    MoveLine(application_->document().FindElement(static_cast<int>(c.elements.size())), c.movedStart, c.movedEnd);
    // The command is still running, so the same click alone fills again and makes the second
    // boundary to compare with.
    ASSERT_EQ(Run(click), "") << c.meaning;
    const std::vector<double> areas = BoundaryAreas();
    ASSERT_EQ(areas.size(), 2u) << c.meaning;
    // Without this, two boundaries that both ignored the move would agree and the comparison below
    // would pass.
    EXPECT_GT(std::fabs(areas[0] - before), 0.1) << c.meaning << ": the boundary moved with the line";
    EXPECT_NEAR(areas[0], areas[1], 1e-9) << c.meaning;
    Run("key ESCAPE\n");
  }
}

}  // namespace
