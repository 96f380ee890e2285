// The command ribbon's focus cycle over the fields not yet entered, and its
// showing and hiding in the main frame's ribbon bar.
#include "host/control/control_messages.h"
#include "tests/framework/ribbon_fixture.h"

namespace {

using RibbonFocus = RibbonFixture;

TEST_F(RibbonFocus, ShowInsertsTheSectionAndFocusesTheFirstFieldNotEntered) {
  ribbon_->AddField(1001);
  ribbon_->AddField(1002);
  // The first field is marked before the ribbon is shown, so the focus must pass over it and land
  // on 1002.
  ribbon_->SetFieldEntered(1001, 1);
  EXPECT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ribbon_->IsShown(), 1);
  EXPECT_TRUE(IsWindowVisible(ribbon_->GetSafeHwnd()));
  ASSERT_EQ(GetRibbonDialogBar()->Sections().size(), 1u);
  EXPECT_EQ(GetFocus(), Field(1002));
  EXPECT_EQ(ribbon_->GetCurrentField(), 1002);

  EXPECT_EQ(ribbon_->Hide(), S_OK);
  EXPECT_EQ(ribbon_->IsShown(), 0);
  EXPECT_FALSE(IsWindowVisible(ribbon_->GetSafeHwnd()));
  EXPECT_TRUE(GetRibbonDialogBar()->Sections().empty());
}

TEST_F(RibbonFocus, EnteringAFieldMovesTheFocusOnToTheNextFieldNotEntered) {
  struct Case {
    const char* name;
    std::vector<int> fields;
    std::vector<int> entered;
    int typedInto;
    int focusAfter;
  };
  const Case cases[] = {
      {"the next one not entered, over an entered one", {1001, 1002, 1003}, {1002}, 1001, 1003},
      {"all entered: the focus stays", {1001, 1002, 1003}, {1001, 1002}, 1003, 1003},
      {"from the last field round to the first not entered", {1001, 1002, 1003, 1004}, {1003}, 1004, 1001},
      {"a field the ribbon does not know keeps the focus", {1001, 1002}, {}, 1004, 1004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh ribbon, as fields and their entered marks would otherwise carry
    // over. The new ribbon is constructed before the assignment destroys the old one, so for a
    // moment both exist.
    ribbon_ = std::make_unique<ZRibbon>(nullptr, owner_, 7001, resources_, nullptr);
    for (int id : c.fields) ribbon_->AddField(id);
    for (int id : c.entered) ribbon_->SetFieldEntered(id, 1);
    ribbon_->Show();
    // Enter marks the typed field first and then looks for the next one. In the third case the
    // search starts at 1004, runs past the end of the list and finds 1001, which is not entered.
    // In the second case the mark on 1003 completes the set, so nothing is left to move to.
    TypeAndEnter(Field(c.typedInto), "10");
    EXPECT_EQ(GetFocus(), Field(c.focusAfter));
  }
}

// Only the field that has the focus is marked, and the result tells whether the given field counts
// as entered after the call. An id that was never added answers 0.
TEST_F(RibbonFocus, MarkEnteredAnswersWhetherTheFieldIsEntered) {
  ribbon_->AddField(1001);
  ribbon_->AddField(1002);
  ribbon_->Show();
  ASSERT_EQ(ribbon_->GetCurrentField(), 1001);
  EXPECT_EQ(ribbon_->MarkEntered(1002), 0);  // not the current field: not marked, but the focus moves on
  EXPECT_EQ(ribbon_->GetCurrentField(), 1002);
  EXPECT_EQ(ribbon_->MarkEntered(1002), 1);
  EXPECT_EQ(ribbon_->GetCurrentField(), 1001);  // round to the first field not entered
  EXPECT_EQ(ribbon_->MarkEntered(4242), 0);
  EXPECT_EQ(ribbon_->MarkEntered(1001), 1);
  EXPECT_EQ(ribbon_->GetCurrentField(), 1001);  // all entered: the focus stays
}

TEST_F(RibbonFocus, LosingTheFocusMakesTheCurrentFieldTheLastOneAndShowBringsItBack) {
  ribbon_->AddField(1001);
  ribbon_->AddField(1002);
  ribbon_->Show();
  SetFocus(Field(1002));
  EXPECT_EQ(ribbon_->GetCurrentField(), 1002);
  SetFocus(view_);
  // No field is current while the focus is outside the ribbon; the field that lost it is
  // remembered separately as the last one.
  EXPECT_EQ(ribbon_->GetCurrentField(), -1);
  EXPECT_EQ(ribbon_->GetLastField(), 1002);
  ribbon_->Hide();
  ribbon_->Show();
  // The remembered field wins over 1001, the first field not entered. Returning to it uses up the
  // memory, so the last field is -1 again.
  EXPECT_EQ(GetFocus(), Field(1002));
  EXPECT_EQ(ribbon_->GetLastField(), -1);
}

TEST_F(RibbonFocus, FocusCurrentFieldLeavesTheFocusWhereNothingApplies) {
  ribbon_->AddField(1001);
  ribbon_->SetFieldEntered(1001, 1);
  ribbon_->Show();  // a single field, entered, no current field
  EXPECT_EQ(GetFocus(), view_);
  ribbon_->AddField(1002);
  ribbon_->SetFieldEntered(1002, 1);
  ribbon_->FocusCurrentField();  // two fields, both entered: the first
  EXPECT_EQ(GetFocus(), Field(1001));
}

TEST_F(RibbonFocus, NoFocusMovesWhileNoWindowHasTheFocus) {
  ribbon_->AddField(1001);
  SetFocus(nullptr);
  platform::ResetInputState();
  ribbon_->Show();
  EXPECT_EQ(GetFocus(), nullptr);
  // The id is registered, yet the call is refused and no field becomes current. Focus is only
  // moved when some window already has it.
  EXPECT_EQ(ribbon_->FocusField(1001), 0);
  EXPECT_EQ(ribbon_->GetCurrentField(), -1);
}

TEST_F(RibbonFocus, FocusFieldSelectsTheWholeText) {
  ribbon_->Show();
  ribbon_->SetFieldValue(1002, 12.0, 0);
  // The field was never added to the cycle, so FocusField works on the section's controls and not
  // only on registered fields. The earlier SetFieldValue with 0 as its last argument wrote the
  // text without asking for the focus.
  EXPECT_EQ(ribbon_->FocusField(1002), 1);
  DWORD start = 99;
  DWORD end = 0;
  SendMessage(Field(1002), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(TextOf(Field(1002)).size()));
  EXPECT_EQ(ribbon_->FocusField(4242), 0);
}

TEST_F(RibbonFocus, WithoutABarTheSectionIsNeverCreatedOrShown) {
  // The fixture's ribbon was constructed while the main frame existed, so it is replaced by one
  // constructed after the frame is closed.
  ribbon_.reset();
  CloseMainFrame();
  ribbon_ = std::make_unique<ZRibbon>(nullptr, owner_, 7001, resources_, nullptr);
  ribbon_->AddField(1001);
  EXPECT_EQ(ribbon_->GetSafeHwnd(), nullptr);
  // Show and Hide answer S_OK even though nothing appears, so IsShown is the way to find out
  // whether the ribbon is there.
  EXPECT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ribbon_->IsShown(), 0);
  EXPECT_EQ(ribbon_->Hide(), S_OK);
  EXPECT_EQ(ribbon_->GetFieldValue(1001), 0.0);
}

TEST_F(RibbonFocus, WithoutAnOwnerShowDoesNothing) {
  // The main frame's bar is available here, so the missing owner alone keeps the ribbon from being
  // shown.
  ZRibbon ownerless(nullptr, nullptr, 7001, resources_, nullptr);
  ownerless.AddField(1001);
  EXPECT_EQ(ownerless.Show(), S_OK);
  EXPECT_EQ(ownerless.IsShown(), 0);
  EXPECT_EQ(GetFocus(), view_);
}

TEST_F(RibbonFocus, AGivenBarIsUsedInsteadOfTheMainFrames) {
  // The bar is declared before the ribbon that holds a pointer to it. Locals are destroyed in
  // reverse order, so the ribbon goes first and its pointer stays valid throughout its life.
  ZDialogBar bar;
  ASSERT_TRUE(bar.Create(GetMainFrameWindow(), 77));
  ZRibbon ribbon(nullptr, owner_, 7001, resources_, &bar);
  ribbon.Show();
  EXPECT_EQ(bar.Sections().size(), 1u);
  EXPECT_TRUE(GetRibbonDialogBar()->Sections().empty());
  ribbon.Hide();
}

}  // namespace
