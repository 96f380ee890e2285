// Ending a profile: the window closes on a usable profile, each fault of the
// profile is told or asked about, and profiles without geometry are folded
// into the first drawn one.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/create_instance.h"
#include "tests/profile/profile_script_fixture.h"

namespace {

// Five clicks draw four lines: each click after the first ends one line, and the fifth repeats 0 0
// so the last end meets the first. ESCAPE leaves the line command before the next statement runs.
constexpr const char* kRectangleLines =
    "run Line_Command\n"
    "click 0 0\nclick 40 0\nclick 40 25\nclick 0 25\nclick 0 0\n"
    "key ESCAPE\n";

using EndProfileTest = ProfileScriptTest;

TEST_F(EndProfileTest, AClosedProfileClosesTheWindowAndFinishesTheFeature) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\n" + kRectangleLines + "run End_Profile\n"), "");
  EXPECT_TRUE(Done());
  EXPECT_EQ(ProfileKinds(), (std::vector<std::vector<std::string>>{{"line", "line", "line", "line"}}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EndProfileTest, AnOpenProfileIsToldAndStaysUntilItIsClosed) {
  // Three clicks give two lines, so the ends at (0, 0) and (20, 25) meet nothing.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\nrun Line_Command\nclick 0 0\nclick 40 0\nclick 20 25\n"
                                            "key ESCAPE\nrun End_Profile\n"),
            "");
  EXPECT_FALSE(Done());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("every end must meet another end"), std::string::npos) << Messages()[0];
  // The third line runs between the two free ends and turns the open profile into a closed
  // triangle.
  ASSERT_EQ(Run("run Line_Command\nclick 20 25\nclick 0 0\nkey ESCAPE\nrun End_Profile\n"), "");
  EXPECT_TRUE(Done());
  // Messages add up over the runs of a test, so a count still at one means the second ending told
  // nothing.
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(EndProfileTest, AnEmptyProfileIsFoldedIntoTheDrawnOne) {
  // The window's own profile stays empty, and the invoked call puts a second one with a circle
  // beside it. The names ps and top come from kFeatureProfiles, which therefore has to stand
  // before the call.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\n" + kFeatureProfiles +
                "invoke ps NewProfileWithCircle top 10.0 10.0 4.0\nrun End_Profile\n"),
            "");
  EXPECT_TRUE(Done());
  // An empty profile that was merely skipped would still show here as an empty inner list, so the
  // single list proves it is gone.
  EXPECT_EQ(ProfileKinds(), (std::vector<std::vector<std::string>>{{"circle"}}));
}

TEST_F(EndProfileTest, WhatTheEmptyProfileHeldMovesToTheDrawnOne) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\nrun Point_Command\nclick 5 5\nkey ESCAPE\n" +
                kFeatureProfiles + "invoke ps NewProfileWithCircle top 10.0 10.0 4.0\nrun End_Profile\n"),
            "");
  EXPECT_TRUE(Done());
  // The point was drawn first but comes second, because it joins the circle's profile behind what
  // that already holds.
  EXPECT_EQ(ProfileKinds(), (std::vector<std::vector<std::string>>{{"circle", "point"}}));
}

TEST_F(EndProfileTest, NoGeometryInAnyProfileIsToldAndTheWindowStays) {
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\n" + kFeatureProfiles +
                "invoke ps NewProfileOnOwner top\nrun End_Profile\n"),
            "");
  EXPECT_FALSE(Done());
  // Both profiles are still there: the window's own and the invoked one. Nothing is folded when
  // there is no drawn profile to fold into.
  EXPECT_EQ(Profiles().size(), 2u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("holds nothing the feature can use"), std::string::npos) << Messages()[0];
}

TEST_F(EndProfileTest, ARevolvedFeatureOfTwoLoopsAsksBeforeDeletingTheProfiles) {
  // Rectangle_Command takes three corners a rectangle, so six clicks give two separate loops, from
  // x 0 to 10 and from x 20 to 30.
  const std::string twoRectangles = std::string(kProfileView) + "feature 2 top\nrun Rectangle_Command\n" +
                                    "click 0 0\nclick 10 0\nclick 10 10\nclick 20 0\nclick 30 0\nclick 30 10\n" +
                                    "key ESCAPE\n";
  // The answer is given ahead of the command, since the question comes up while End_Profile is
  // running.
  ASSERT_EQ(Run(twoRectangles + "answer IDNO\nrun End_Profile\n"), "");
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("one closed loop"), std::string::npos) << Messages()[0];
  EXPECT_FALSE(Done());
  EXPECT_EQ(ProfileKinds(), (std::vector<std::vector<std::string>>{{"rectangle", "rectangle"}}));
  ASSERT_EQ(Run("answer IDYES\nrun End_Profile\n"), "");
  EXPECT_TRUE(Done());
  EXPECT_TRUE(Profiles().empty());
}

TEST_F(EndProfileTest, AFailingCheckEndsTheCommandAndKeepsTheWindow) {
  host::FailCall("IZProfileCheck::CheckProfile", E_OUTOFMEMORY);
  const std::string refused = Run(std::string(kProfileView) + "feature 1 top\n" + kRectangleLines + "run End_Profile\n");
  // The failure is cleared before the expectations, so the document is read back without it.
  host::ClearInjectedFailures();
  EXPECT_NE(refused.find("could not be started: 0x8007000E"), std::string::npos) << refused;
  EXPECT_FALSE(Done());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(EndProfileTest, ANewInstanceCannotClearTheRunOfAnother) {
  // A single line has two free ends, which gives the first instance something to tell and leaves
  // the window open.
  ASSERT_EQ(Run(std::string(kProfileView) + "feature 1 top\nrun Line_Command\nclick 0 0\nclick 40 0\nkey ESCAPE\n"),
            "");
  host::ComPtr<IZCommand> first;
  // The command is created directly rather than by a script, so that the test can hold two
  // instances at the same time.
  ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_EndProfile, nullptr, 1, IZCommand::iid,
                                    reinterpret_cast<void**>(first.Out())),
            S_OK);
  host::ComPtr<IUnknown> view = host::ComPtr<IUnknown>::Share(application_->view().Unknown());
  IUnknown* content = application_->view().ShownDocument()->Unknown();
  ASSERT_EQ(first->Initialize(content, view.Get(), ""), S_OK);
  ASSERT_EQ(first->Activate(1), S_OK);
  ASSERT_EQ(Messages().size(), 1u);
  host::ComPtr<IZCommand> second;
  ASSERT_EQ(ZCoCreateInstance(catalogue::CLSID_EndProfile, nullptr, 1, IZCommand::iid,
                                    reinterpret_cast<void**>(second.Out())),
            S_OK);
  // If creating the second instance had reset the state of the run, this call would check the open
  // profile again and add a second message.
  EXPECT_EQ(first->Activate(1), S_OK);
  EXPECT_EQ(Messages().size(), 1u) << "the first run is still on";
}

}  // namespace
