// What the command ribbon passes on to its command: entered and withdrawn
// fields, the section's commands, keys and accelerator characters; and the
// fields' values.
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "tests/framework/ribbon_fixture.h"

namespace {

using RibbonReports = RibbonFixture;

TEST_F(RibbonReports, AnEnteredFieldIsReportedWithItsIdAndMarked) {
  ribbon_->AddField(1001);
  ribbon_->AddField(1002);
  ribbon_->Show();
  // Enter sets off the whole chain: the field takes the value, the ribbon marks it and sends its
  // id to the command, and the focus moves on to 1002. The count at the end makes sure that the
  // command is told once.
  TypeAndEnter(Field(1001), "25");
  EXPECT_TRUE(owner_->Received(ZM_VALUE_ENTERED, 1001));
  EXPECT_EQ(ribbon_->GetFieldValue(1001), 25.0);
  EXPECT_EQ(GetFocus(), Field(1002));
  EXPECT_EQ(owner_->Count(ZM_VALUE_ENTERED), 1);
}

TEST_F(RibbonReports, AWithdrawnFieldIsReportedWithoutChangingItsState) {
  ribbon_->AddField(1001);
  ribbon_->AddField(1002);
  ribbon_->Show();
  SetFocus(Field(1001));
  SelectAllText(Field(1001));
  // Character 0x08 is the backspace, which deletes the selected text. Enter on the empty field
  // then reports a withdrawal instead of a value, and the focus does not move on.
  DeliverInput(Field(1001), WM_CHAR, 0x08, 1);
  PressKey(Field(1001), VK_RETURN);
  EXPECT_TRUE(owner_->Received(ZM_VALUE_WITHDRAWN, 1001));
  EXPECT_EQ(ribbon_->GetCurrentField(), 1001);
  EXPECT_EQ(owner_->Count(ZM_VALUE_ENTERED), 0);
}

TEST_F(RibbonReports, ReportsFromAFieldThatIsNotRegisteredStayInTheSection) {
  ribbon_->AddField(1001);
  ribbon_->Show();
  TypeAndEnter(Field(1003), "45");  // a unit field the command did not register
  EXPECT_EQ(owner_->Count(ZM_VALUE_ENTERED), 0);
  // The field takes the typed number as degrees and keeps radians: 45 * pi / 180 = 0.7854. The
  // value is stored although the command hears nothing of it.
  EXPECT_NEAR(ribbon_->GetFieldValue(1003), 0.7853981633974483, 1e-12);
}

TEST_F(RibbonReports, EnterInAPlainFieldDoesNotCloseTheRibbon) {
  ribbon_->Show();
  // In a dialog Enter normally triggers the default button, which would close the section if the
  // ribbon let it through.
  TypeAndEnter(Field(1005), "x");
  EXPECT_TRUE(IsWindowVisible(ribbon_->GetSafeHwnd()));
  EXPECT_TRUE(owner_->Received(WM_KEYDOWN, VK_RETURN));  // keys reach the command as well
}

TEST_F(RibbonReports, CommandsAndPrivateMessagesGoOnToTheCommandAfterTheSection) {
  ribbon_->Show();
  // The click reaches the parent as WM_COMMAND, with the control's id in the low word and
  // BN_CLICKED in the high word, and is passed on unchanged.
  SendMessage(Field(1007), BM_CLICK, 0, 0);
  EXPECT_TRUE(owner_->Received(WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED)));
  SendMessage(ribbon_->GetSafeHwnd(), 0x10F8, 5, 0);
  EXPECT_TRUE(owner_->Received(0x10F8, 5));
  SendMessage(ribbon_->GetSafeHwnd(), WM_USER, 1, 0);  // 0x400 itself is not above 0x400
  EXPECT_FALSE(owner_->Received(WM_USER, 1));
}

TEST_F(RibbonReports, AKeyTheCommandTakesIsConsumed) {
  ribbon_->AddField(1005);
  ribbon_->Show();
  // The command answers 1 for this key, and the ribbon turns that into TRUE, which ends the
  // handling of the message. For the letter A the command answers 0, so the message would go on to
  // the field.
  owner_->keyTaken = VK_RETURN;
  SetFocus(Field(1005));
  MSG message{Field(1005), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
  EXPECT_TRUE(ribbon_->PreTranslateMessage(&message));
  message.wParam = 'A';
  EXPECT_FALSE(ribbon_->PreTranslateMessage(&message));
}

TEST_F(RibbonReports, AnAcceleratorCharacterReachesItsTargetAndNotTheField) {
  ribbon_->AddField(1001);
  ribbon_->Show();
  ASSERT_EQ(ribbon_->SetAcceleratorKeys(2, "xy"), S_OK);
  auto* target = new RecordingCommand;
  ribbon_->SetAcceleratorTarget(target);
  SetWindowText(Field(1001), "");
  SetFocus(Field(1001));
  // Only y is an accelerator, so the digits around it reach the field and leave \"12\". The cast
  // keeps characters above 127 from becoming negative when they are widened.
  for (const char c : std::string("1y2")) DeliverInput(Field(1001), WM_CHAR, static_cast<unsigned char>(c), 1);
  EXPECT_EQ(TextOf(Field(1001)), "12");
  EXPECT_TRUE(target->Received(kRibbonAcceleratorMessage, 'y'));
  // A target takes the owner's place for accelerators and is not told in addition to it.
  EXPECT_FALSE(owner_->Received(kRibbonAcceleratorMessage, 'y'));
  ribbon_->SetAcceleratorTarget(nullptr);
  DeliverInput(Field(1001), WM_CHAR, 'x', 1);  // still consumed without a target
  EXPECT_EQ(TextOf(Field(1001)), "12");
  target->CommandInterface()->Release();
}

TEST_F(RibbonReports, MoreThanTenAcceleratorsAreRefusedAndChangeNothing) {
  ribbon_->Show();
  EXPECT_EQ(ribbon_->SetAcceleratorKeys(11, "abcdefghijk"), E_FAIL);
  // If the refused list had been taken over even in part, the letter a would be swallowed instead
  // of typed.
  SetFocus(Field(1005));
  DeliverInput(Field(1005), WM_CHAR, 'a', 1);
  EXPECT_EQ(TextOf(Field(1005)), "a");
  EXPECT_EQ(ribbon_->SetAcceleratorKeys(10, "abcdefghij"), S_OK);
  // The letter j is the tenth and last key, so the full ten can be used. No target is set, and so
  // the owner receives it.
  DeliverInput(Field(1005), WM_CHAR, 'j', 1);
  EXPECT_EQ(TextOf(Field(1005)), "a");
  EXPECT_TRUE(owner_->Received(kRibbonAcceleratorMessage, 'j'));
}

TEST_F(RibbonReports, FieldValuesAreReadAndWrittenThroughTheUnitFields) {
  ribbon_->AddField(1001);
  ribbon_->Show();
  EXPECT_EQ(ribbon_->SetFieldValue(1002, 40.0, 0), 1);
  EXPECT_EQ(TextOf(Field(1002)), "40.00 mm");
  EXPECT_EQ(ribbon_->GetFieldValue(1002), 40.0);
  EXPECT_EQ(ribbon_->SetFieldValue(1005, 1.0, 0), 0);  // a plain edit is no unit field
  EXPECT_EQ(ribbon_->SetFieldValue(4242, 1.0, 1), 0);
  EXPECT_EQ(ribbon_->GetFieldValue(4242), 0.0);
  // With 1 as the last argument the field is given the focus as well as the value. The field need
  // not be registered for either.
  EXPECT_EQ(ribbon_->SetFieldValue(1002, 41.0, 1), 1);
  EXPECT_EQ(GetFocus(), Field(1002));

  ribbon_->SetFieldValueAndEntered(1001, 7.0, 1, 0);
  EXPECT_EQ(ribbon_->GetFieldValue(1001), 7.0);
  EXPECT_EQ(ribbon_->MarkEntered(1001), 1);  // entered before, though not current
}

}  // namespace
