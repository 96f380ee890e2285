// Unit edits and combo boxes: values shown in the user's units, typed values
// read by the unit parser, and the entered and withdrawn reports.
#include "host/control/control_messages.h"
#include "host/control/unit_combo_box.h"
#include "host/control/unit_edit.h"
#include "host/units/unit_table.h"
#include "platform/trace.h"
#include "tests/host/control_recording_section.h"

namespace {

// Simulated typing goes into unit fields hosted in a recording section, and the tests compare the
// stored value, the text shown again and the reports the parent received. Fields are addressed by
// control id: Edit gives the control object that holds the value, while the window from GetDlgItem
// carries text and input messages. Lengths are stored in millimetres and angles in radians,
// whatever unit is shown. The reports pile up in section_.reports across steps, so a test that
// judges one step clears the list before it.
class UnitEditTest : public RecordingSectionFixture {
 protected:
  // The id must belong to a field backed by a ZUnitEdit: the cast gives null for another kind of
  // control, and the result is dereferenced at once.
  ZUnitEdit& Edit(int id) { return *dynamic_cast<ZUnitEdit*>(section_.GetControl(id)); }
};

TEST_F(UnitEditTest, AnEnteredValueIsReadInTheUsersUnitsShownAgainAndReported) {
  struct Case {
    const char* name;
    int field;
    int distanceUnit;
    const char* typed;
    // The stored value, in millimetres or radians and not in the shown unit: 2 typed as inches is
    // 2 * 25.4 = 50.8, and 90 degrees is pi / 2.
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"a bare number is in millimetres", 1001, units::kMillimetre, "25", 25.0, "25.00 mm"},
      {"a typed unit wins", 1001, units::kMillimetre, "1 in", 25.4, "25.40 mm"},
      {"a bare number is in the user's inches", 1002, units::kInch, "2", 50.8, "2.00 in"},
      {"an angle is in degrees and kept in radians", 1003, units::kMillimetre, "90", 1.5707963267948966, "90.00°"},
      {"minus zero shows no sign", 1001, units::kMillimetre, "-0.0", 0.0, "0.00 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    units::UnitsSettings settings;
    settings.distanceUnit = c.distanceUnit;
    // Applied before typing in each case, because the settings decide both how a bare number is
    // read and how the result is shown. A typed unit affects the reading alone, so "1 in" comes
    // back as "25.40 mm".
    SetFieldUnits(settings);
    // Field 1001 serves several cases, and a report left over from an earlier one would satisfy
    // the check below.
    section_.reports.clear();
    TypeAndEnter(section_.GetDlgItem(c.field), c.typed);
    EXPECT_NEAR(Edit(c.field).GetValue(), c.value, 1e-12);
    EXPECT_EQ(TextOf(section_.GetDlgItem(c.field)), c.shown);
    EXPECT_TRUE(Reported(ZM_VALUE_ENTERED, static_cast<WPARAM>(c.field)));
  }
}

TEST_F(UnitEditTest, BadTextIsRefusedWithABeepAndChangesNothing) {
  // A known starting value makes an unwanted change visible. It is compared exactly later, since a
  // refusal must not recompute it.
  Edit(1001).SetValue(12.0);
  platform::TraceRecorder recorder;
  // An unknown unit, no number at all, an angle unit in a length field, and a comma in place of
  // the decimal point.
  for (const char* typed : {"25 qq", "abc", "1 deg", "25,4"}) {
    SCOPED_TRACE(typed);
    section_.reports.clear();
    recorder.Clear();
    TypeAndEnter(section_.GetDlgItem(1001), typed);
    EXPECT_EQ(Edit(1001).GetValue(), 12.0);
    // The refused text stays as typed and is not replaced by the formatted old value, so text and
    // value differ at this point.
    EXPECT_EQ(TextOf(section_.GetDlgItem(1001)), typed);
    EXPECT_EQ(recorder.TextsOf("beep").size(), 1u);
    ASSERT_EQ(recorder.TextsOf("field").size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means the trace begins
    // with this prefix. The ASSERT before it guards the index.
    EXPECT_EQ(recorder.TextsOf("field")[0].rfind("1001 refused: ", 0), 0u) << recorder.TextsOf("field")[0];
    // Other reports may arrive; just the entered and withdrawn ones are ruled out.
    for (const SectionReport& report : section_.reports) {
      EXPECT_NE(report.message, ZM_VALUE_ENTERED);
      EXPECT_NE(report.message, ZM_VALUE_WITHDRAWN);
    }
  }
}

TEST_F(UnitEditTest, EmptyTextWithdrawsTheValue) {
  TypeAndEnter(section_.GetDlgItem(1002), "5");
  section_.reports.clear();
  SetFocus(section_.GetDlgItem(1002));
  // Selecting from 0 to -1 takes the whole text, so one backspace empties the field however long
  // the formatted value is.
  SendMessage(section_.GetDlgItem(1002), EM_SETSEL, 0, -1);
  DeliverInput(section_.GetDlgItem(1002), WM_CHAR, 0x08, 1);
  PressKey(section_.GetDlgItem(1002), VK_RETURN);
  EXPECT_TRUE(Reported(ZM_VALUE_WITHDRAWN, 1002));
  EXPECT_EQ(section_.okCount, 0);  // the unit edit takes Return itself
}

TEST_F(UnitEditTest, TypingReplacesTheSelectionAndBackspaceDeletesWholeCharacters) {
  const HWND field = section_.GetDlgItem(1005);
  SetWindowText(field, "12°");
  SetFocus(field);
  DeliverInput(field, WM_CHAR, 0x08, 1);  // the caret is at the end: the two bytes of ° go
  EXPECT_EQ(TextOf(field), "12");
  // Selects the "1" alone, so the typed 7 replaces it and "12" becomes "72".
  SendMessage(field, EM_SETSEL, 0, 1);
  DeliverInput(field, WM_CHAR, '7', 1);
  EXPECT_EQ(TextOf(field), "72");
  DeliverInput(field, WM_CHAR, 0x1B, 1);  // control characters are no text
  EXPECT_EQ(TextOf(field), "72");
}

TEST_F(UnitEditTest, SetValueFormatsAndUnitTypesOutsideTheKindsAreRefused) {
  ZUnitEdit& edit = Edit(1004);
  // Type 7 is refused and the earlier type 1 stays in force. Type 13 is accepted, as the square
  // millimetre text below shows.
  edit.SetUnitType(7);
  EXPECT_EQ(edit.GetUnitType(), 1);
  edit.SetUnitType(13);
  edit.SetValue(200.0);
  EXPECT_EQ(TextOf(section_.GetDlgItem(1004)), "200.00 mm²");
}

TEST_F(UnitEditTest, AUnitComboBoxTakesTypedValuesAsAUnitEditDoes) {
  ZUnitComboBox combo;
  ASSERT_TRUE(combo.SubclassWindow(section_.GetDlgItem(1006)));
  combo.SetValue(3.0);
  EXPECT_EQ(TextOf(section_.GetDlgItem(1006)), "3.00 mm");
  TypeAndEnter(section_.GetDlgItem(1006), "0.5 in");
  EXPECT_DOUBLE_EQ(combo.GetValue(), 12.7);
  EXPECT_TRUE(Reported(ZM_VALUE_ENTERED, 1006));
  TypeAndEnter(section_.GetDlgItem(1006), "x");
  EXPECT_DOUBLE_EQ(combo.GetValue(), 12.7);
  // Detached while the window still exists, because the combo is a local that ends before the
  // fixture's section does.
  combo.UnsubclassWindow();
}

TEST_F(UnitEditTest, ATemplatesAngleComboBoxListsAndTakesAnglesInDegrees) {
  const HWND window = section_.GetDlgItem(1010);
  // This object comes from the section itself and is not attached by the test, so the cast also
  // proves which class was made for the control.
  auto* combo = dynamic_cast<ZAngleComboBox*>(section_.GetControl(1010));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(StandardKindOf(window), StandardKind::kComboBox);
  // A quarter of pi goes in as radians and is listed as 45 degrees; the typed 30 comes back as pi
  // / 6.
  combo->AddListedValue(0.25 * 3.141592653589793);
  ASSERT_EQ(SendMessage(window, CB_GETCOUNT, 0, 0), 1);
  char listed[64] = {};
  SendMessage(window, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(listed));
  EXPECT_STREQ(listed, "45.00°");
  TypeAndEnter(window, "30");
  EXPECT_NEAR(combo->GetValue(), 3.141592653589793 / 6.0, 1e-12);
  EXPECT_EQ(TextOf(window), "30.00°");
  EXPECT_TRUE(Reported(ZM_VALUE_ENTERED, 1010));
}

}  // namespace
