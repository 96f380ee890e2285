// Buttons, combo boxes and the drop-down pickers: what the user's clicks and
// picks report to the parent.
#include <cstring>

#include "host/control/color_combo_box.h"
#include "host/control/color_picker.h"
#include "host/control/control_messages.h"
#include "host/control/style_combo_box.h"
#include "host/control/style_dropdown.h"
#include "host/control/weight_dropdown.h"
#include "tests/host/control_recording_section.h"

namespace {

using PickerTest = RecordingSectionFixture;

// Clicks buttons and picks entries as a user would, then checks both the control's own state and
// what it told its parent. The parent is a RecordingSection built from template 7001, whose ids
// the tests use. A control sends its report there, the section writes it down, and Reported
// searches the record. The record is not emptied during a test, so a check that something was not
// reported has to come before the step that causes it.
TEST_F(PickerTest, AStateButtonKeepsItsStateThroughClicks) {
  auto& button = *dynamic_cast<ZButton*>(section_.GetControl(1007));
  SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(button.GetState(), 0u);  // an ordinary push button
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED)));
  button.SetButtonStyle(2);
  SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(button.GetState() & ZButton::kStateOn, ZButton::kStateOn);
  EXPECT_EQ(static_cast<UINT>(SendMessage(button.GetSafeHwnd(), BM_GETSTATE, 0, 0)), ZButton::kStateOn);
  SendMessage(button.GetSafeHwnd(), BM_CLICK, 0, 0);
  EXPECT_EQ(button.GetState(), 0u);
}

TEST_F(PickerTest, ADropDownButtonAsksItsOwnerForTheDropDown) {
  // The click reaches the owner as WM_NOTIFY in place of BN_CLICKED, so a handler for ordinary
  // clicks does not see it.
  SendMessage(section_.GetDlgItem(1008), BM_CLICK, 0, 0);
  EXPECT_TRUE(Reported(WM_NOTIFY, 1008));
  EXPECT_FALSE(Reported(WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED)));
}

TEST_F(PickerTest, TheColourPickerReportsAPickAsACommandOfItsId) {
  ZColorPicker picker;
  ASSERT_TRUE(picker.Create(&section_, 0, 0, 0x80800006, 1051));
  picker.SetRegistryName("color test");
  EXPECT_EQ(picker.GetRegistryName(), "color test");
  EXPECT_FALSE(picker.IsDroppedDown());
  EXPECT_FALSE(picker.PickColor(RGB(1, 2, 3)));  // closed: nothing to pick from
  EXPECT_FALSE(Reported(WM_COMMAND, MAKEWPARAM(1051, ZCPN_COLORPICKED)));
  CWnd button;
  // ShowDropDown takes a CWnd, so the section's button is wrapped for a while. The window outlives
  // this local object and must be released from it again before the test ends.
  button.SubclassWindow(section_.GetDlgItem(1008));
  ASSERT_TRUE(picker.ShowDropDown(&button));
  EXPECT_TRUE(picker.IsDroppedDown());
  EXPECT_TRUE(picker.PickColor(RGB(1, 2, 3)));
  EXPECT_EQ(picker.GetColor(), RGB(1, 2, 3));
  // A successful pick closes the drop-down by itself.
  EXPECT_FALSE(picker.IsDroppedDown());
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1051, ZCPN_COLORPICKED)));
  button.UnsubclassWindow();
  EXPECT_TRUE(picker.DestroyWindow());
  EXPECT_FALSE(picker.ShowDropDown(nullptr));
}

TEST_F(PickerTest, TheStyleDropDownFindsStylesWhoseDotsFollowTheWeight) {
  ZStyleDropdown dropdown;
  ASSERT_TRUE(dropdown.Create(&section_));
  // The first length is the dot and the second the gap. The dot may be any length that a weight
  // gives it, so this matches entry 2, while a gap of 1.0 in place of 1.5 below matches nothing.
  tagDashStyleStr dotted{2, 2, {0.5, 1.5}};  // a dot drawn at weight 0.5
  dropdown.SetDashStyle(dotted);
  EXPECT_EQ(dropdown.GetIndex(), 2);
  dropdown.SetDashStyle(tagDashStyleStr{2, 2, {0.5, 1.0}});
  EXPECT_EQ(dropdown.GetIndex(), -1);
  // Filled with values no style has, so the comparison shows that GetDashStyle overwrites the
  // whole structure when nothing is selected.
  tagDashStyleStr shown{9, 9, {}};
  dropdown.GetDashStyle(&shown);
  EXPECT_EQ(shown, tagDashStyleStr{});

  EXPECT_FALSE(dropdown.PickIndex(1));
  dropdown.ShowDropDown(nullptr);
  // An index out of range is refused without closing the drop-down: the pick after it succeeds
  // with no second ShowDropDown.
  EXPECT_FALSE(dropdown.PickIndex(99));
  EXPECT_TRUE(dropdown.PickIndex(3));
  dropdown.GetDashStyle(&shown);
  EXPECT_EQ(shown.type, 3);
  EXPECT_EQ(shown.count, 4);
  // The dot comes back as -1.0 and not as a measured length, because it follows the weight.
  EXPECT_EQ(shown.lengths[2], -1.0);
  EXPECT_TRUE(Reported(ZM_LINESTYLE_PICKED, 3));
}

TEST_F(PickerTest, TheWeightDropDownReportsAPick) {
  ZWeightDropdown dropdown;
  ASSERT_TRUE(dropdown.Create(&section_));
  EXPECT_EQ(dropdown.GetWeight(), 0.35);
  EXPECT_FALSE(dropdown.PickWeight(0.0005));
  dropdown.ShowDropDown(nullptr);
  EXPECT_TRUE(dropdown.PickWeight(0.0005));
  EXPECT_EQ(dropdown.GetWeight(), 0.0005);
  // The message's wParam is 0 and the recorder keeps no lParam, so the picked weight is read from
  // GetWeight instead.
  EXPECT_TRUE(Reported(ZM_WEIGHT_PICKED, 0));
}

TEST_F(PickerTest, AComboBoxListsSelectsAndFindsWithoutCase) {
  const HWND combo = section_.GetDlgItem(1006);
  for (const char* name : {"Normal", "Hidden", "Centre"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
  // Adding entries selects none of them.
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  // A start of -1 searches from the top. CB_SELECTSTRING is content with the beginning of an
  // entry, whereas CB_FINDSTRINGEXACT below wants the whole text, so "cent" finds nothing. Both
  // ignore case.
  EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("hid")), 1);
  EXPECT_EQ(TextOf(combo), "Hidden");
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("centre")), 2);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cent")), CB_ERR);
  char text[16] = {};
  // The result is the length without the terminator, 6 for "Centre"; the buffer needs one more.
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, "Centre");
  EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), CB_ERR);

  // Stands in for the user's pick and so notifies the parent, which setting the selection by
  // CB_SETCURSEL would not do.
  EXPECT_TRUE(PickComboBoxEntry(combo, 0));
  EXPECT_EQ(TextOf(combo), "Normal");
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1006, CBN_SELCHANGE)));
  EXPECT_FALSE(PickComboBoxEntry(combo, 5));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0) << "no entry was picked, so the selection stays";

  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(PickerTest, TheColourComboBoxListsItsColoursOnFirstUseAndAddsOthers) {
  ZColorComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(section_.GetDlgItem(1006)));
  // The list is still empty when the pick arrives, so the control has to fill it before the index
  // 1 can mean red.
  ASSERT_TRUE(PickComboBoxEntry(combo.GetSafeHwnd(), 1));  // the user picks before the page set anything
  EXPECT_EQ(combo.GetCurrentColor(), RGB(255, 0, 0));
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1006, CBN_SELCHANGE)));
  combo.SetCurrentColor(RGB(0, 0, 255));
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), "Blue");
  const LRESULT listed = SendMessage(combo.GetSafeHwnd(), CB_GETCOUNT, 0, 0);
  combo.SetCurrentColor(RGB(1, 2, 3));
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), "RGB 1 2 3");
  // A colour not in the list gets one new entry, named after its three components.
  EXPECT_EQ(SendMessage(combo.GetSafeHwnd(), CB_GETCOUNT, 0, 0), listed + 1);
  EXPECT_EQ(combo.GetCurrentColor(), RGB(1, 2, 3));
  combo.SetCurrentColor(ZColorComboBox::kNoColor);
  EXPECT_EQ(combo.GetCurrentColor(), ZColorComboBox::kNoColor);
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), "");
  combo.UnsubclassWindow();
}

TEST_F(PickerTest, TheStyleComboBoxShowsAListedDashStyleOrNone) {
  ZStyleComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(section_.GetDlgItem(1006)));
  const double dashDot[] = {3.0, 1.5, 0.35, 1.5};
  combo.SetDashStyle(3, 4, dashDot);
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), "Dash dot");
  tagDashStyleStr style;
  combo.GetDashStyle(&style);
  EXPECT_EQ(style, StandardDashStyles()[3]);
  // A count of four without lengths matches no entry and clears the selection. Solid, below, has a
  // count of zero and so needs no lengths.
  combo.SetDashStyle(3, 4, nullptr);  // no lengths: not the listed pattern
  combo.GetDashStyle(&style);
  EXPECT_EQ(style, tagDashStyleStr{});
  EXPECT_EQ(SendMessage(combo.GetSafeHwnd(), CB_GETCURSEL, 0, 0), CB_ERR);
  combo.SetDashStyle(0, 0, nullptr);
  EXPECT_EQ(TextOf(combo.GetSafeHwnd()), "Solid");
  combo.UnsubclassWindow();
}

TEST_F(PickerTest, FieldsReportFocusChangesToTheSection) {
  SetFocus(section_.GetDlgItem(1001));
  // One move of the focus makes two reports: EN_KILLFOCUS from the field left and CBN_SETFOCUS
  // from the combo box entered.
  SetFocus(section_.GetDlgItem(1006));
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1001, EN_SETFOCUS)));
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1001, EN_KILLFOCUS)));
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(1006, CBN_SETFOCUS)));
}

}  // namespace
