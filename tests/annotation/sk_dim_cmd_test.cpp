// The dimension placement commands as the user drives them: elements taken
// by clicks, the dimension following the pointer, the commit, chaining, the
// ribbon's modes and settings, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/registry.h"
#include "platform/win32/timer.h"
#include "platform/win32/window.h"
#include "tests/relationships/relationship_fixture.h"

namespace {

// Adds to the relationship fixture a way to load points and arcs, and access to the ribbon's
// windows for what a script line cannot express.
class SkDimCmdTest : public RelationshipScriptTest {
 protected:
  // Adds a point element after the ones LoadElements made.
  void LoadWithPoint(const std::vector<std::string>& shapes, double x, double y) {
    LoadElements(shapes);
    // The shapes are loaded, saved back to JSON, extended by the point and loaded again, so the
    // point joins elements that are already in the document's own form.
    nlohmann::json file = host::SaveDocument(application_->document());
    // The saved nextId was worked out before the point existed and could equal the point's new id,
    // so it is dropped. LoadArc's file has none either.
    file.erase("nextId");
    // The size is read before the element is appended: after one loaded line the point gets id 2.
    // This relies on no loaded element holding that id already.
    file["elements"].push_back({{"id", file["elements"].size() + 1},
                                {"kind", "point"},
                                {"owner", 0},
                                {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
                                {"geometry", {{"position", {x, y}}}}});
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  }
  // Loads a document with this arc as its sole element. Angles are in radians, counterclockwise:
  // centre (40, 30), radius 10, start 0 and sweep π/2 give the quarter from (50, 30) to (40, 40).
  void LoadArc(double cx, double cy, double radius, double start, double sweep) {
    nlohmann::json file = {{"format", "sketch-document/1"},
                           {"elements",
                            {{{"id", 1},
                              {"kind", "arc"},
                              {"owner", 0},
                              {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
                              {"geometry",
                               {{"center", {cx, cy}},
                                {"radius", radius},
                                {"sense", "counterclockwise"},
                                {"startAngle", start},
                                {"sweepAngle", sweep}}}}}}};
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  }
  // The result is a copy of the state at the time of the call, so it must be fetched again after a
  // further script. It also includes a dimension that still follows the pointer.
  std::vector<nlohmann::json> Dimensions() { return Elements("dimension"); }
  // Sends a ribbon control's notification to the command as the ribbon
  // would, also for a button the ribbon shows disabled.
  void Notify(int id, WORD code) {
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      if (HWND control = section->GetDlgItem(id); control != nullptr && IsWindowVisible(control)) {
        // WM_COMMAND carries the control id in the low word, the notification code in the high
        // word and the control's handle in lParam. SendMessage returns after the section has
        // handled it, so the effect can be checked at once. The return below keeps a second
        // section from getting it as well.
        SendMessage(section->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
        return;
      }
    }
    // This records the failure without ending the test, so the steps after it still run.
    ADD_FAILURE() << "no shown control " << id;
  }
  // Gives null both when no section has the control and when it exists but is hidden.
  HWND ShownControl(int id) {
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      if (HWND control = section->GetDlgItem(id); control != nullptr && IsWindowVisible(control)) return control;
    }
    return nullptr;
  }
  // Counts the message boxes that contain the text, not its occurrences: a box that repeats the
  // text still counts once.
  int MessageCount(const std::string& text) {
    int count = 0;
    for (const std::string& shown : trace_.TextsOf("messagebox")) count += shown.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

// Ends in a line break so that the commands of a test can be appended directly.
constexpr const char* kDimView = "view 400 300 0.25 -10 -10\n";

TEST_F(SkDimCmdTest, SmartCommandPlacesADrivingLengthAtTheSecondClick) {
  LoadElements({"line 10 10 50 10"});
  // The line lies at y = 10, so the pointer at y = 20 gives an offset of 10. The dimension is in
  // the document already at this stage, hence the count alone does not show that it was placed;
  // the prompt does.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 30 10\nmove 30 20\n"), "");
  // The dimension follows the pointer before it is placed.
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_NEAR(Dimensions()[0]["offset"].get<double>(), 10.0, 1e-9);
  EXPECT_EQ(LastPrompt(), "Click where the dimension goes");
  // The second click at y = 25 settles the offset at 25 - 10 = 15, and the prompt returns to the
  // first element, ready for another dimension.
  ASSERT_EQ(Run("click 30 25\n"), "");
  const std::vector<nlohmann::json> dimensions = Dimensions();
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0]["measures"], "length");
  EXPECT_NEAR(dimensions[0]["value"].get<double>(), 40.0, 1e-9);
  EXPECT_NEAR(dimensions[0]["offset"].get<double>(), 15.0, 1e-9);
  EXPECT_EQ(dimensions[0]["driving"], true);
  EXPECT_EQ(LastPrompt(), "Click a line, arc, circle, ellipse or curve to dimension");
}

// The same command, with no mode button pressed, picks the measure from the kind of element
// clicked: a circle of radius 10 gets a diameter of 20, a line its length of 40.
TEST_F(SkDimCmdTest, SmartModeChosenForEachElementKind) {
  struct Case {
    const char* shape;
    double x, y;
    const char* measures;
    double value;
  };
  // The circle is clicked on its curve at 30°: x = 50 + 10·cos 30° = 58.66 and y = 50 + 10·sin 30°
  // = 55.
  const Case cases[] = {
      {"circle 50 50 10", 58.660254037844386, 55.0, "diameter", 20.0},
      {"line 0 0 40 0", 20.0, 0.0, "length", 40.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    LoadElements({c.shape});
    // to_string keeps six decimals, so the click falls within a millionth of the curve, which is
    // near enough to pick it.
    const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    // The closing right click comes after the placing click, so it must not take the finished
    // dimension away.
    ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick " + at + "\nclick 70 70\nrclick 70 70\n"), "");
    const std::vector<nlohmann::json> dimensions = Dimensions();
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_EQ(dimensions[0]["measures"], c.measures);
    EXPECT_NEAR(dimensions[0]["value"].get<double>(), c.value, 1e-9);
  }
}

TEST_F(SkDimCmdTest, RadiusButtonRecreatesTheDimensionFollowingThePointer) {
  LoadElements({"circle 50 50 10"});
  // The button is pressed between the pick and the placing click, when a diameter already follows
  // the pointer. One dimension of 10, not 20, shows that it was replaced and that the circle did
  // not have to be picked again.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 58.660254037844386 55\npress 1303\nclick 70 70\n"), "");
  const std::vector<nlohmann::json> dimensions = Dimensions();
  ASSERT_EQ(dimensions.size(), 1u);
  EXPECT_EQ(dimensions[0]["measures"], "radius");
  EXPECT_NEAR(dimensions[0]["value"].get<double>(), 10.0, 1e-9);
}

TEST_F(SkDimCmdTest, MismatchedKindIsToldOnceAndGivesUpTheElement) {
  LoadElements({"line 10 10 50 10"});
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 30 10\n"), "");
  Notify(1301, BN_CLICKED);  // no diameter of a line
  // Several moves are made because a dimension is created while the pointer moves. If the line
  // were kept after the refusal, each move could bring the message up again.
  ASSERT_EQ(Run("move 30 20\nmove 30 30\nmove 31 30\n"), "");
  EXPECT_EQ(MessageCount("Mismatched dimType and LocatedEle"), 1);
  EXPECT_TRUE(Dimensions().empty());
  EXPECT_EQ(LastPrompt(), "Click a line, arc, circle, ellipse or curve to dimension");
  // The line is taken again, in the smart mode.
  ASSERT_EQ(Run("click 30 10\nclick 30 25\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]["measures"], "length");
}

TEST_F(SkDimCmdTest, DistancesChainOntoTheDimensionJustPlaced) {
  LoadElements({"line 0 0 40 0", "line 0 10 40 10", "line 0 35 40 35"});
  // After the first distance is placed at (50, 5), a single further pick at (30, 35) is enough for
  // the next one. The values follow from the lines' heights: 10 - 0 = 10 and 35 - 10 = 25.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Distance_Command\nclick 20 0\nclick 20 10\nclick 50 5\n"
                                        "click 30 35\nclick 50 20\nrclick 50 20\n"),
            "");
  // The saved document is read here instead of Dimensions() because the ids are needed as well as
  // the geometry.
  const nlohmann::json saved = host::SaveDocument(application_->document());
  std::vector<nlohmann::json> dimensions;
  std::vector<int> ids;
  for (const nlohmann::json& element : saved["elements"]) {
    if (element["kind"] != "dimension") continue;
    dimensions.push_back(element["geometry"]);
    ids.push_back(element["id"].get<int>());
  }
  ASSERT_EQ(dimensions.size(), 2u);
  EXPECT_NEAR(dimensions[0]["value"].get<double>(), 10.0, 1e-9);
  EXPECT_NEAR(dimensions[1]["value"].get<double>(), 25.0, 1e-9);
  // The chain shows in the data: the first element of the second dimension is the first dimension
  // itself, not the line at y = 10.
  EXPECT_EQ(dimensions[1]["elements"][0].get<int>(), ids[0]);
}

TEST_F(SkDimCmdTest, ProfileEnvironmentDoesNotChain) {
  // The registry value is set before the command starts. The clicks that follow are those of the
  // chaining test, so the setting accounts for the different outcome.
  ASSERT_EQ(Run("registry HKEY_LOCAL_MACHINE\\SOFTWARE\\Vantrel\\Applications\\SketchHost.Application\\Environments\\"
                "Draft\\CmdInfo\\DimensionRibbon - PELN\n"),
            "");
  LoadElements({"line 0 0 40 0", "line 0 10 40 10", "line 0 35 40 35"});
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Distance_Command\nclick 20 0\nclick 20 10\nclick 50 5\n"
                                        "click 30 35\nclick 50 20\nrclick 50 20\n"),
            "");
  // Without chaining, the pick at (30, 35) begins a new pair, and the click at (50, 20) meets no
  // second line. The final right click drops the unfinished pair, which leaves the first distance
  // alone.
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_NEAR(Dimensions()[0]["value"].get<double>(), 10.0, 1e-9);
}

TEST_F(SkDimCmdTest, AngleBetweenTwoLines) {
  LoadElements({"line 0 0 40 0", "line 0 0 0 30"});
  // One line runs along the x axis and the other along the y axis, so the angle is a right one.
  // The document keeps it in radians, as π/2.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Angle_Command\nclick 30 0\nclick 0 20\nclick 15 15\nrclick 15 15\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]["measures"], "angle-between");
  EXPECT_NEAR(Dimensions()[0]["value"].get<double>(), std::numbers::pi / 2, 1e-9);
}

TEST_F(SkDimCmdTest, AxisTwoAsksForAThirdElementAfterTwoCurves) {
  // The clicks at (70, 0) and (0, 70) lie on the circles, 10 beyond their centres. The point at
  // the origin serves as the third element.
  LoadWithPoint({"circle 60 0 10", "circle 0 60 10"}, 0.0, 0.0);
  ASSERT_EQ(Run(std::string(kDimView) + "pref 0 Dimension Axis 2\nrun Dim_Angle_Command\nclick 70 0\nclick 0 70\n"), "");
  // Two elements would otherwise be enough for an angle. Here the prompt must still ask for an
  // element, and nothing may follow the pointer yet.
  EXPECT_EQ(LastPrompt(), "Click the next element to dimension");
  EXPECT_TRUE(Dimensions().empty());
  ASSERT_EQ(Run("click 0 0\nclick 20 20\nrclick 20 20\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]["measures"], "three-element-angle");
}

TEST_F(SkDimCmdTest, JoggedRadiusTakesAJogPoint) {
  LoadArc(40, 30, 10, 0.0, std::numbers::pi / 2);
  // The pick is the middle of the quarter arc: 40 + 10·cos 45° = 47.07 and 30 + 10·sin 45° =
  // 37.07. With the jog preference on, the click at (60, 50) does not finish the dimension but
  // leads to one more step.
  ASSERT_EQ(Run(std::string(kDimView) + "pref 0 Dimension Jog true\nrun Dim_Smart_Command\n"
                                        "click 47.0710678118654755 37.0710678118654755\nclick 60 50\n"),
            "");
  EXPECT_EQ(LastPrompt(), "Click where the jog of the dimension goes");
  ASSERT_EQ(Run("click 55 40\nrclick 55 40\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_EQ(Dimensions()[0]["jog"], true);
  EXPECT_TRUE(Dimensions()[0].contains("jogPoint"));
}

TEST_F(SkDimCmdTest, RefusedInputLeavesNoDimension) {
  const char* scripts[] = {
      // the right button while the dimension follows the pointer
      "run Dim_Smart_Command\nclick 30 10\nmove 30 25\nrclick 30 25\n",
      // another command started then
      "run Dim_Smart_Command\nclick 30 10\nmove 30 25\nrun Dim_Distance_Command\n",
      // a point element takes nothing
      "run Dim_Smart_Command\nclick 80 80\nclick 90 90\n",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    // Each script gets a newly loaded document, so a dimension left by one of them could not be
    // mistaken for the next one's.
    LoadWithPoint({"line 10 10 50 10"}, 80.0, 80.0);
    ASSERT_EQ(Run(std::string(kDimView) + script), "");
    // In the first two scripts a dimension is already in the document when the input breaks off,
    // so an empty list means it was removed again. In the third none should ever be made.
    EXPECT_TRUE(Dimensions().empty());
  }
}

TEST_F(SkDimCmdTest, DimensionIsTakenAsFirstElementAgainAfterAStartOver) {
  LoadElements({"line 0 0 40 0", "line 0 10 40 10", "line 0 35 40 35"});
  // The first right click ends the chain from the placed dimension. The line at y = 35 is then
  // picked and dropped again by the second right click, so the command is back at its first
  // element.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Distance_Command\nclick 20 0\nclick 20 10\nclick 50 5\n"
                                        "rclick 50 5\nclick 30 35\nrclick 30 35\n"),
            "");
  // After two starts over, the placed dimension is picked as a first element.
  ASSERT_EQ(Run("click 50 5\n"), "");
  // The click at (50, 5) is where the dimension was placed, away from the lines, which end at x =
  // 40. A prompt for the next element therefore means the dimension was accepted as the first.
  EXPECT_EQ(LastPrompt(), "Click the next element to dimension");
}

TEST_F(SkDimCmdTest, DisplayTypeShowsItsSectionAndAnEmptyClassIsSentAsABlank) {
  LoadElements({"line 10 10 50 10"});
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 30 10\nmove 30 25\npress 1209\nchoose 33334 1\n"), "");
  // A hidden field reads as an empty string and a shown one with an empty class as a blank. The
  // pair of checks thus tells which of the two sections is on show, and the next choice must swap
  // them.
  EXPECT_EQ(FieldText(20257), " ");
  EXPECT_EQ(FieldText(20256), "");
  ASSERT_EQ(Run("press 1209\nchoose 33334 2\n"), "");
  EXPECT_EQ(FieldText(20257), "") << "the tolerance section is hidden";
  EXPECT_EQ(FieldText(20256), " ");
  // The right click drops the dimension that was following the pointer, and a new one is made from
  // the same line. It must take over the chosen settings, which therefore outlive the dimension
  // they were chosen for.
  ASSERT_EQ(Run("rclick 30 25\nclick 30 10\nclick 30 25\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  // The list entry counts from zero and the stored type from one, so choosing entry 2 gives 3.
  EXPECT_EQ(Dimensions()[0]["displayType"], 3);
  EXPECT_EQ(Dimensions()[0]["toleranceClass"], " ");
}

TEST_F(SkDimCmdTest, AnElementIsTakenWhereThePointerIsPlumbWithTheFirstPick) {
  LoadElements({"line 0 0 10 0", "line 0 5 10 5"});
  // At this zoom the second click is inferred plumb with the first one.
  ASSERT_EQ(Run("view 400 300 0.05 -2 -2\nrun Dim_Distance_Command\nmove 5 0\nclick 5 0\nmove 5 5\nclick 5 5\n"
                "click 14 2.5\n"),
            "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_NEAR(Dimensions()[0]["value"].get<double>(), 5.0, 1e-9);
}

TEST_F(SkDimCmdTest, ThePauseTimerEndsWithTheCommand) {
  LoadElements({"line 10 10 50 10"});
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Distance_Command\nmove 30 10\n"), "");
  const HWND view = application_->view().window();
  // Set again by the move: killing it answers that it was there.
  ASSERT_TRUE(KillTimer(view, 1));
  // The check above has removed the timer, so it takes another move to set it. Without this move
  // the last check would pass even if stopping the command left its timer running.
  ASSERT_EQ(Run("move 31 10\n"), "");
  ASSERT_EQ(application_->StopCommand(), S_OK);
  EXPECT_FALSE(KillTimer(view, 1));
}

TEST_F(SkDimCmdTest, EscIsNoKeyOfTheCommand) {
  LoadElements({"line 10 10 50 10"});
  // ESC comes while the dimension follows the pointer, and the next click still places it, at 25 -
  // 10 = 15. This differs from the select tool, which ESC ends.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 30 10\nmove 30 25\nkey ESC\nclick 30 25\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_NEAR(Dimensions()[0]["offset"].get<double>(), 15.0, 1e-9);
}

TEST_F(SkDimCmdTest, ANewStyleNameMakesAStyleLikeTheActiveOneWithoutActivatingIt) {
  LoadElements({"line 10 10 50 10"});
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\n"), "");
  const HWND combo = ShownControl(1156);
  ASSERT_NE(combo, nullptr);
  // The three names try an existing style, a new one and a mere beginning of an existing one.
  // "Nor" must become a style of its own, so names are matched whole.
  for (const char* typed : {"Normal", "Fine", "Nor"}) {
    SetWindowText(combo, typed);
    // Setting the text alone does not commit the name; the command takes it when the combo box
    // loses the focus, so that notification is sent by hand.
    Notify(1156, CBN_KILLFOCUS);
  }
  const nlohmann::json saved = host::SaveDocument(application_->document());
  std::vector<std::string> names;
  for (const nlohmann::json& style : saved["dimensionStyles"]) {
    // The star marks the active style. Its place in the expected list shows that Normal stays
    // active after both additions.
    names.push_back(style["name"].get<std::string>() + (style["active"].get<bool>() ? "*" : ""));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Normal*", "Fine", "Nor"}));
}

TEST_F(SkDimCmdTest, APrecisionChosenGoesToTheDimensionFollowingThePointerOrTheNextOne) {
  LoadElements({"line 10 10 50 10"});
  // The first choice falls between the pick and the placing click, so it goes to the dimension
  // under way. The second comes after placing and must leave that one alone, waiting for the
  // dimension placed at y = -5.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Smart_Command\nclick 30 10\nchoose 1259 0.001\nclick 30 25\n"
                                        "choose 1259 0.1\nclick 30 10\nclick 30 -5\n"),
            "");
  const std::vector<nlohmann::json> dimensions = Dimensions();
  ASSERT_EQ(dimensions.size(), 2u);
  // A new style's unit mode is 1: the first of the precision pair.
  EXPECT_EQ(dimensions[0]["record"]["LinearPrecision1"], 4);
  // The stored number is one more than the decimals chosen: 0.001 has three and gives 4, 0.1 has
  // one and gives 2.
  EXPECT_EQ(dimensions[1]["record"]["LinearPrecision1"], 2);
}

TEST_F(SkDimCmdTest, AFailedCreationGivesUpTheLastElementToBePickedAgain) {
  // Lines that cross have no distance.
  LoadElements({"line 0 0 40 0", "line 0 0 30 30", "line 0 10 40 10"});
  // The first two lines meet at the origin. Creation is tried when the pointer moves on after the
  // second pick, so the move is what brings up the message.
  ASSERT_EQ(Run(std::string(kDimView) + "run Dim_Distance_Command\nclick 35 0\nclick 20 20\nmove 50 50\n"), "");
  EXPECT_EQ(trace_.TextsOf("messagebox").size(), 1u);
  EXPECT_TRUE(Dimensions().empty());
  EXPECT_EQ(LastPrompt(), "Click the next element to dimension");
  // The first line is still held, so a single pick on the line at y = 10 completes the pair, and
  // the distance comes out as 10.
  ASSERT_EQ(Run("click 35 10\nclick 50 5\n"), "");
  ASSERT_EQ(Dimensions().size(), 1u);
  EXPECT_NEAR(Dimensions()[0]["value"].get<double>(), 10.0, 1e-9);
}

}  // namespace
