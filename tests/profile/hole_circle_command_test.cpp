// The hole circle command in a hole feature's profile window: circles sized
// from the feature's hole parameters, one a point, none left behind when the
// command ends, and every circle resized when the hole options change what
// is drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/basekit/failure_injection.h"
#include "host/control/input_routing.h"
#include "host/partdoc/part_class_ids.h"
#include "platform/com/guid.h"
#include "platform/mfc/dialog.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/profile/profile_script_fixture.h"

namespace {

using Record = std::vector<double>;  // x, y, size 1, 2, 3

// Counts the dialogs that open; each closes as by Cancel.
class OpeningCounter : public platform::ModalDriver {
 public:
  // The driver found here is kept and put back by the destructor, so counters have to be nested
  // and must not outlive the driver they replaced.
  OpeningCounter() : previous_(platform::GetModalDriver()) { platform::SetModalDriver(this); }
  ~OpeningCounter() override { platform::SetModalDriver(previous_); }
  void Opened(platform::ModalWindow&, int) override { ++opened; }
  void Drive(platform::ModalWindow&) override {}
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}
  int opened = 0;

 private:
  platform::ModalDriver* previous_;
};

class HoleCircleCommandTest : public ProfileScriptTest {
 protected:
  // The hole circles of every profile of the feature, as saved.
  std::vector<Record> HoleCircles() {
    std::vector<Record> circles;
    for (const nlohmann::json& profile : Profiles()) {
      for (const nlohmann::json& element : profile["elements"]) {
        // Profiles may hold other elements beside the hole circles, and those have no sizes array
        // to read.
        if (element["kind"] != "holeCircle") continue;
        const nlohmann::json& geometry = element["geometry"];
        // All profiles go into one flat list in saved order, so the expected records below also
        // fix the order in which circles were placed.
        circles.push_back({geometry["center"][0], geometry["center"][1], geometry["sizes"][0],
                           geometry["sizes"][1], geometry["sizes"][2]});
      }
    }
    return circles;
  }
  nlohmann::json HoleParameters() { return Features().back()["profileSets"][0]["holeParameters"]; }
  HWND ViewWindow() { return application_->view().window(); }
  // A click on the ribbon's options button, without the posted messages
  // that a script statement delivers after it.
  void ClickOptions() {
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      // The button is looked up by its id in each section, and a hidden one is passed over because
      // a user could not click it.
      if (HWND button = section->GetDlgItem(1019); button != nullptr && IsWindowVisible(button)) {
        // A click is a press followed by a release, and both go straight to the button's window
        // without draining the message queue.
        DeliverInput(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        DeliverInput(button, WM_LBUTTONUP, 0, 0);
      }
    }
  }
};

// The script has no view statement, so each test puts kProfileView in front of it.
constexpr const char* kStart = "feature 3 top\nrun PlaceHoleCircle_Command\n";
// The second click repeats the first point, so three clicks are expected to leave two circles.
constexpr const char* kTwoHoles = "click 10 10\nclick 10 10\nclick 30 10\n";
constexpr const char* kPointPrompt = "Click where the point goes, or type its X and Y";

TEST_F(HoleCircleCommandTest, AClickPlacesOneCircleOfTheHoleSizeAPoint) {
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + kTwoHoles), "");
  // The size of 10 comes from the feature's hole parameters, and -1 stands for a size that is not
  // drawn.
  EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}, {30, 10, 10, -1, -1}}));
  EXPECT_EQ(trace_.TextsOf("prompt").front(), "Click where the hole circle goes");
}

TEST_F(HoleCircleCommandTest, AClickThatSnapsOntoAHoleAddsNoSecond) {
  // A pixel and a half from the first centre: the click snaps onto it.
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + "click 10 10\nmove 10.1 10.1\nclick 10.1 10.1\n"), "");
  // The record holds exactly 10, 10: the snapped click counts as the same point, not as a new one
  // beside it.
  EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}}));
}

TEST_F(HoleCircleCommandTest, TheFollowingCircleGoesWhenTheCommandEndsOrStartsAgain) {
  for (const char* leaving : {"key ESCAPE\n", "run PlaceHoleCircle_Command\n", "run End_Profile\n"}) {
    SCOPED_TRACE(leaving);
    // After the click the two moves drag a further circle along, which must not be saved at (25,
    // 15). Each pass makes a new feature and the readers look at the last feature alone, so
    // earlier passes do not disturb the count.
    ASSERT_EQ(Run(std::string(kProfileView) + kStart + "click 10 10\nmove 20 20\nmove 25 15\n" + leaving), "");
    EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}}));
  }
}

struct Options {
  const char* meaning;
  const char* dialog;  // dialog statements before the button is pressed
  Record placed;       // the circle at (10, 10) after the options
};

TEST_F(HoleCircleCommandTest, OptionsThatChangeTheDrawnSizesResizeEveryCircle) {
  // A threaded hole saves its pitch diameter first and its nominal size second: with a 1.5 mm
  // pitch, 10 - 0.6495 * 1.5 gives 9.026, and with 1.25 mm it gives 9.188. Counterbore and
  // countersink set fields 109 and 106 to different values, so taking the third size from the
  // wrong field shows up as 20 instead of 16 or the reverse.
  const Options cases[] = {
      {"metric coarse thread", "dialog set 103 1\ndialog set 112 3\n", {10, 10, 9.026, 10, -1}},
      {"metric fine thread", "dialog set 103 1\ndialog set 112 4\n", {10, 10, 9.188, 10, -1}},
      {"a thread the tables lack is drawn unthreaded", "dialog set 105 11\ndialog set 103 1\n", {10, 10, 11, -1, -1}},
      {"counterbore", "dialog set 101 1\ndialog set 109 16\ndialog set 106 20\n", {10, 10, 10, -1, 16}},
      {"countersink", "dialog set 101 2\ndialog set 109 16\ndialog set 106 20\n", {10, 10, 10, -1, 20}},
      {"counterdrill", "dialog set 101 3\ndialog set 106 18\n", {10, 10, 10, -1, 18}},
      {"another kind has no third size", "dialog set 101 4\ndialog set 106 18\n", {10, 10, 10, -1, -1}},
  };
  // Every case starts from a new feature with a hole size of 10, so the 11 set in one case does
  // not reach the next.
  for (const Options& each : cases) {
    SCOPED_TRACE(each.meaning);
    // The dialog statements come before the press of 1019, because they have to be waiting when
    // that press opens the options.
    ASSERT_EQ(Run(std::string(kProfileView) + kStart + "click 10 10\n" + each.dialog + "dialog press OK\npress 1019\n"),
              "");
    EXPECT_EQ(HoleCircles(), (std::vector<Record>{each.placed}));
    // And the next circle is placed with them.
    ASSERT_EQ(Run("move 30 10\nclick 30 10\n"), "");
    // Only the centre's x differs from the resized circle; a circle still placed with the old
    // sizes would fail here.
    Record next = each.placed;
    next[0] = 30;
    EXPECT_EQ(HoleCircles().back(), next);
    // The profile is ended so that the next case can open a window for a feature of its own.
    ASSERT_EQ(Run("run End_Profile\n"), "");
  }
}

TEST_F(HoleCircleCommandTest, AnInchHoleTakesItsUnifiedPitchDiameterInMillimetres) {
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + kTwoHoles +
                "dialog set 105 12.7\ndialog set 103 1\ndialog set 112 0\ndialog press OK\npress 1019\n"),
            "");
  const std::vector<Record> circles = HoleCircles();
  ASSERT_EQ(circles.size(), 2u);
  for (const Record& circle : circles) {
    // A half inch coarse thread has a pitch diameter of 0.4500 inch, and 0.45 * 25.4 is 11.43 mm.
    // The comparison allows for rounding in the conversion.
    EXPECT_NEAR(circle[2], 11.43, 1e-9);
    EXPECT_EQ(circle[3], 12.7);
  }
}

TEST_F(HoleCircleCommandTest, APropertyThatDrawsNothingReachesTheFeatureAlone) {
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + kTwoHoles + "dialog set 107 25\ndialog press OK\npress 1019\n"),
            "");
  EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}, {30, 10, 10, -1, -1}}));
  // Field 107 sets the depth, which is no part of a saved circle, so it can be seen in the
  // feature's parameters alone.
  EXPECT_EQ(HoleParameters()["depth"], 25.0);
  EXPECT_EQ(HoleParameters()["holeSize"], 10.0);
}

TEST_F(HoleCircleCommandTest, CancelledOrRefusedOptionsChangeNothing) {
  // Two attempts share the checks below: 12 is typed and cancelled, then -4 is confirmed and
  // refused. A hole size of 10 rules out both.
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + "click 10 10\ndialog set 105 12\ndialog press CANCEL\npress 1019\n"
                                                     "dialog set 105 -4\ndialog press OK\npress 1019\n"),
            "");
  EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}}));
  EXPECT_EQ(HoleParameters()["holeSize"], 10.0);
  EXPECT_FALSE(Messages().empty());
}

TEST_F(HoleCircleCommandTest, TheButtonIsIgnoredWhileTheOptionsRun) {
  ASSERT_EQ(Run(std::string(kProfileView) + kStart), "");
  // The counter is installed after the script has run, so it counts just the dialogs opened by the
  // clicks below.
  OpeningCounter dialogs;
  // The options tell the command they closed by a posted message: until it
  // is delivered they still run.
  ClickOptions();
  ClickOptions();
  EXPECT_EQ(dialogs.opened, 1);
  // Delivering the queue lets the command learn that its options have closed, after which the
  // button works again.
  platform::DispatchPostedMessages();
  ClickOptions();
  EXPECT_EQ(dialogs.opened, 2);
}

TEST_F(HoleCircleCommandTest, WithoutOptionsTheClosingMessageAndAFailedStartDoNothing) {
  ASSERT_EQ(Run(std::string(kProfileView) + kStart + "click 10 10\n"), "");
  // The closing message is sent to the view although no options were opened, and the circle
  // already placed must survive it.
  SendMessage(ViewWindow(), 5025, 0, 0);
  // The failure is tied to the class id in the call's name, so creating objects of other classes
  // still works.
  host::FailCall("ZCoCreateInstance " + GuidToString(host::CLSID_HoleOptionsCommand), E_OUTOFMEMORY);
  ASSERT_EQ(Run("dialog set 105 12\ndialog press OK\npress 1019\nclick 30 10\n"), "");
  EXPECT_TRUE(trace_.TextsOf("dialog").empty());
  // The circle at (30, 10) shows that the command still places holes after the failed start, and
  // its size of 10 that the waiting 12 was never taken.
  EXPECT_EQ(HoleCircles(), (std::vector<Record>{{10, 10, 10, -1, -1}, {30, 10, 10, -1, -1}}));
}

TEST_F(HoleCircleCommandTest, EachLibraryShowsItsOwnPrompt) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 3 top\nrun Point_Command\nrun PlaceHoleCircle_Command\n"), "");
  // The trace holds every prompt since the start, so each text is searched for without regard to
  // its place.
  const std::vector<std::string> prompts = trace_.TextsOf("prompt");
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), kPointPrompt), prompts.end());
  EXPECT_NE(std::find(prompts.begin(), prompts.end(), "Click where the hole circle goes"), prompts.end());
}

}  // namespace
