// The fill command as the user drives it: what a click fills, the boundary
// it creates over a region, the beep over nothing, and the candidate bar
// when several closed elements lie under the pointer.

#include "tests/placement/placement_script_fixture.h"

namespace {

constexpr const char* kFillView = "run Fill_Command\n";
constexpr int kBlue = 0xFF0000;

class FillCommandTest : public PlacementScriptTest {
 protected:
  // The view first: it is set up afresh with its document.
  void Load(const nlohmann::json& elements) {
    ASSERT_EQ(Run("view 800 600 0.05 -10 -10\n"), "");
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", elements},
                                    {"nextId", static_cast<int>(elements.size()) + 1}},
                                   &error))
        << error;
  }
  static nlohmann::json Line(int id, double x1, double y1, double x2, double y2) {
    return {{"id", id}, {"kind", "line"}, {"owner", 0}, {"geometry", {{"start", {x1, y1}}, {"end", {x2, y2}}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  static nlohmann::json Circle(int id, double x, double y, double radius) {
    return {{"id", id}, {"kind", "circle"}, {"owner", 0}, {"geometry", {{"center", {x, y}}, {"orientation", 0.0}, {"radius", radius}, {"sense", "counterclockwise"}}},
            {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}};
  }
  static nlohmann::json SquareAndCircle() {
    return nlohmann::json::array({Line(1, 0, 0, 10, 0), Line(2, 10, 0, 10, 10), Line(3, 10, 10, 0, 10),
                                  Line(4, 0, 10, 0, 0), Circle(5, 5, 5, 2)});
  }
  // The saved elements of a kind, whole.
  std::vector<nlohmann::json> Saved(const std::string& kind) {
    std::vector<nlohmann::json> found;
    const nlohmann::json saved = host::SaveDocument(application_->document());
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == kind) found.push_back(element);
    }
    return found;
  }
  std::size_t Beeps() const { return trace_.TextsOf("beep").size(); }
};

TEST_F(FillCommandTest, AClickInsideTheSquareMakesOneBoundaryWithTheCircleAsAHole) {
  Load(SquareAndCircle());
  ASSERT_EQ(Run(std::string(kFillView) + "move 1 1\nclick 1 1\n"), "");
  const std::vector<nlohmann::json> boundaries = Saved("boundary");
  ASSERT_EQ(boundaries.size(), 1u);
  EXPECT_EQ(boundaries[0]["geometry"]["loops"].size(), 2u) << boundaries[0].dump();
  EXPECT_EQ(boundaries[0]["style"]["color"], kBlue);
  EXPECT_EQ(Saved("circle")[0]["style"]["color"], 0);
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(FillCommandTest, AClickInsideALoneCircleOrOnItsOutlineRestylesTheCircle) {
  for (const char* click : {"move 5 6\nclick 5 6\n", "move 8 5\nclick 8 5\n"}) {
    Load(nlohmann::json::array({Circle(1, 5, 5, 3)}));
    ASSERT_EQ(Run(std::string(kFillView) + click), "");
    EXPECT_TRUE(Saved("boundary").empty());
    EXPECT_EQ(Saved("circle")[0]["style"]["color"], kBlue) << click;
    Run("key ESCAPE\n");
  }
}

TEST_F(FillCommandTest, AClickOutsideEveryRegionBeepsOnceAndFillsNothing) {
  Load(SquareAndCircle());
  ASSERT_EQ(Run(std::string(kFillView) + "move 15 15\nclick 15 15\n"), "");
  EXPECT_TRUE(Saved("boundary").empty());
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(FillCommandTest, SeveralClosedElementsUnderTheClickOpenTheBarAndTheChosenOneIsFilled) {
  // Two circles touching at (5, 5): the click is on both outlines.
  Load(nlohmann::json::array({Circle(1, 2, 5, 3), Circle(2, 8, 5, 3)}));
  ASSERT_EQ(Run(std::string(kFillView) + "move 5 5\nwait 700\n"), "");
  // The pause shows the several-candidates cursor.
  const std::string paused = trace_.TextsOf("cursor").back();
  const int id = std::stoi(paused.substr(paused.find('#') + 1));
  EXPECT_TRUE(id >= 1031 && id <= 1050) << paused;
  ASSERT_EQ(Run("click 5 5\n"), "");
  EXPECT_TRUE(Saved("boundary").empty());
  for (const nlohmann::json& circle : Saved("circle")) EXPECT_EQ(circle["style"]["color"], 0);
  ASSERT_EQ(Run("candidate 2\n"), "");
  const std::vector<nlohmann::json> circles = Saved("circle");
  EXPECT_EQ(circles[0]["style"]["color"].get<int>() + circles[1]["style"]["color"].get<int>(), kBlue);
  EXPECT_TRUE(Saved("boundary").empty());
}

}  // namespace
