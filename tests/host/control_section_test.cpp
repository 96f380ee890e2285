// Sections built from templates, shown in the ribbon bar, and their dialog
// navigation.
#include "host/control/control_messages.h"
#include "host/control/dialog_bar.h"
#include "host/control/unit_edit.h"
#include "tests/host/control_fixture.h"
#include "tests/host/control_recording_section.h"

namespace {

using ControlSection = ControlFixture;

// Builds sections from the templates and follows them through creation, a place in the ribbon bar,
// keyboard navigation and the closing of the frame. A section object and its window have separate
// lives: the object exists before Create, and remains when its window is hidden, taken out of the
// bar or destroyed. Some tests create the section themselves under the bar, others let
// InsertDialog do so. The ids and tab stops come from the templates in the control fixture.
TEST_F(ControlSection, ControlsBecomeChildWindowsWithTheirIdsAndHostObjects) {
  ZSectionDlg section(7001);
  ASSERT_TRUE(section.Create(GetRibbonDialogBar()));
  EXPECT_EQ(GetParent(section.GetSafeHwnd()), GetRibbonDialogBar()->GetSafeHwnd());
  // Create leaves the section hidden; tests that need the focus or a visible window call
  // ShowWindow themselves.
  EXPECT_FALSE(IsWindowVisible(section.GetSafeHwnd()));
  for (int id = 1001; id <= 1009; ++id) EXPECT_NE(section.GetDlgItem(id), nullptr) << id;
  EXPECT_NE(dynamic_cast<ZDistanceEdit*>(section.GetControl(1001)), nullptr);
  EXPECT_NE(dynamic_cast<ZAngleEdit*>(section.GetControl(1003)), nullptr);
  EXPECT_NE(dynamic_cast<ZButton*>(section.GetControl(1007)), nullptr);
  EXPECT_EQ(section.GetControl(1005), nullptr);  // a plain edit has no host object
  EXPECT_EQ(section.GetDlgItem(4242), nullptr);
  char className[32] = {};
  GetClassName(section.GetDlgItem(1001), className, static_cast<int>(sizeof className));
  EXPECT_STREQ(className, "ZDistanceEdit");
  EXPECT_EQ(TextOf(section.GetDlgItem(1007)), "Keep");
}

TEST_F(ControlSection, CreationIsRefusedWithoutParentTemplateOrKnownClasses) {
  ZSectionDlg missing(7999);
  EXPECT_FALSE(missing.Create(GetRibbonDialogBar()));
  ZSectionDlg unknownClass(7002);
  EXPECT_FALSE(unknownClass.Create(GetRibbonDialogBar()));
  // A control of an unknown class fails the whole section, and no half-built window stays behind.
  EXPECT_EQ(unknownClass.GetSafeHwnd(), nullptr);
  ZSectionDlg noParent(7001);
  EXPECT_FALSE(noParent.Create(nullptr));
  ZSectionDlg twice(7001);
  ASSERT_TRUE(twice.Create(GetRibbonDialogBar()));
  // A section has one window at a time, so a second Create is refused while the first window
  // exists.
  EXPECT_FALSE(twice.Create(GetRibbonDialogBar()));
}

TEST_F(ControlSection, TheBarShowsSectionsSideBySideAndTakesThemOut) {
  ZDialogBar& bar = *GetRibbonDialogBar();
  ZSectionDlg first(7001);
  ZSectionDlg second(7001);
  // The bar creates a section without a window from the given resources.
  AfxSetResourceHandle(nullptr);
  ASSERT_TRUE(bar.InsertDialog(&first, resources_, -1, 1));
  ASSERT_TRUE(bar.InsertDialog(&second, resources_, -1, 1));
  EXPECT_FALSE(bar.InsertDialog(&second, resources_, -1, 1));
  ASSERT_EQ(bar.Sections().size(), 2u);
  EXPECT_TRUE(IsWindowVisible(second.GetSafeHwnd()));
  RECT firstRect;
  RECT secondRect;
  GetWindowRect(first.GetSafeHwnd(), &firstRect);
  GetWindowRect(second.GetSafeHwnd(), &secondRect);
  // Sections stand in the order of their insertion, each starting where the one before it ends.
  EXPECT_EQ(secondRect.left, firstRect.right);

  EXPECT_TRUE(bar.RemoveDialog(&first, 1));
  EXPECT_FALSE(bar.RemoveDialog(&first, 1));
  EXPECT_FALSE(IsWindowVisible(first.GetSafeHwnd()));
  EXPECT_NE(first.GetSafeHwnd(), nullptr);  // taken out, not destroyed
  GetWindowRect(second.GetSafeHwnd(), &secondRect);
  // The remaining section moves up to the bar's left edge to fill the gap.
  EXPECT_EQ(secondRect.left, 0);
}

TEST_F(ControlSection, ASectionDestroyedInTheBarLeavesIt) {
  ZDialogBar& bar = *GetRibbonDialogBar();
  {
    // The inner scope destroys the section while it is still in the bar. It has to take itself
    // out, or the bar would keep a pointer to an object that is gone.
    ZSectionDlg section(7001);
    ASSERT_TRUE(bar.InsertDialog(&section, resources_, -1, 1));
  }
  EXPECT_TRUE(bar.Sections().empty());
}

TEST_F(ControlSection, TabMovesToTheNextTabStopAndWrapsRound) {
  ZSectionDlg section(7001);
  ASSERT_TRUE(section.Create(GetRibbonDialogBar()));
  ShowWindow(section.GetSafeHwnd(), SW_SHOW);
  SetFocus(section.GetDlgItem(1002));
  PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), section.GetDlgItem(1003));
  // Starts from a control without WS_TABSTOP, which may still be the starting point. The angle
  // combo box 1010 after it is no tab stop either, so the search runs off the end and begins again
  // at 1001.
  SetFocus(section.GetDlgItem(1006));
  PressKey(GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), section.GetDlgItem(1001));  // the buttons and the spacer are no tab stops
}

TEST_F(ControlSection, ReturnInAPlainEditClosesThePlainSection) {
  RecordingSection section(7001);
  ASSERT_TRUE(section.Create(GetRibbonDialogBar()));
  ShowWindow(section.GetSafeHwnd(), SW_SHOW);
  // The plain edit leaves Return to the section, whose OnOK is counted and then hides the window
  // through the base class.
  TypeAndEnter(section.GetDlgItem(1005), "x");
  EXPECT_EQ(section.okCount, 1);
  EXPECT_FALSE(IsWindowVisible(section.GetSafeHwnd()));
}

TEST_F(ControlSection, ARadioButtonClearsTheOthersOfItsGroupOnly) {
  ZSectionDlg section(7003);
  ASSERT_TRUE(section.Create(GetRibbonDialogBar()));
  const auto checked = [&section](int id) { return IsDlgButtonChecked(section.GetSafeHwnd(), id) == BST_CHECKED; };
  SendMessage(section.GetDlgItem(1101), BM_CLICK, 0, 0);
  // WS_GROUP on 1103 starts the second group. Choosing 1104 between the two clicks in the first
  // group shows that the later click leaves it alone.
  SendMessage(section.GetDlgItem(1104), BM_CLICK, 0, 0);
  SendMessage(section.GetDlgItem(1102), BM_CLICK, 0, 0);
  EXPECT_FALSE(checked(1101));
  EXPECT_TRUE(checked(1102));
  EXPECT_FALSE(checked(1103));
  EXPECT_TRUE(checked(1104));
  SendMessage(section.GetDlgItem(1105), BM_CLICK, 0, 0);
  EXPECT_TRUE(checked(1105));
  EXPECT_TRUE(checked(1104));  // a check box is in no radio group
  SendMessage(section.GetDlgItem(1105), BM_CLICK, 0, 0);
  EXPECT_FALSE(checked(1105));
}

TEST_F(ControlSection, ClosingTheFrameTakesTheSectionsWindowsAlong) {
  ZSectionDlg section(7001);
  ASSERT_TRUE(GetRibbonDialogBar()->InsertDialog(&section, resources_, -1, 1));
  // The section object outlives its window here and must drop its handle and its control objects.
  // TearDown closes the frame once more, so closing it twice has to work.
  CloseMainFrame();
  EXPECT_EQ(GetRibbonDialogBar(), nullptr);
  EXPECT_EQ(section.GetSafeHwnd(), nullptr);
  EXPECT_EQ(section.GetControl(1001), nullptr);
}

}  // namespace
