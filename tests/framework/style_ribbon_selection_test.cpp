// The style ribbon in selection mode: it shows what the selected elements
// have in common and blanks the rest, reads no element of a large selection,
// sends every choice to its command instead of changing the active style,
// and leaves the last values of placement alone.
#include "host/elements/line_element.h"
#include "host/zengine/select_set.h"
#include "tests/framework/style_ribbon_fixture.h"

namespace {

// Fills a select set with lines, tells the ribbon about it and checks which common values it shows
// and what it sends to its command. SelectLine adds one line at a time, and nothing reaches the
// ribbon until TellSelection posts the whole set to its window, which puts it into selection mode.
// From then on picks are recorded by owner_ as StyleChoice entries and the active style stays as
// it was. Show comes before TellSelection in these tests, so that the list and fields are already
// filled.
class StyleRibbonSelection : public StyleRibbonFixture {
 protected:
  void SetUp() override {
    StyleRibbonFixture::SetUp();
    selection_ = host::SelectSet::Create();
  }
  // A filed line of the named style with its own colour and width.
  void SelectLine(const char* styleName, COLORREF colour, double width) {
    // The line joins the style first and gets its colour and width afterwards, so these are its
    // own values and not the style's. A failing ASSERT leaves only this helper; the test itself
    // goes on.
    auto line = host::LineElement::Create();
    ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(Manager().table().Find(styleName)->AddUser(line->Unknown()), S_OK);
    ASSERT_EQ(line->SetColor(colour), S_OK);
    ASSERT_EQ(line->SetWidth(width), S_OK);
    ASSERT_EQ(selection_->Add(line->Unknown()), S_OK);
  }
  LRESULT TellSelection() {
    // SendMessage returns only after the ribbon has handled the message, so its fields can be
    // checked at once and the result is the handler's own.
    return SendMessage(ribbon_->GetSafeHwnd(), kSelectSetChangedMessage, 0,
                       reinterpret_cast<LPARAM>(selection_->Unknown()));
  }

  host::ComPtr<host::SelectSet> selection_;
};

TEST_F(StyleRibbonSelection, ElevenSelectedElementsShowBlankFieldsWithoutBeingRead) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  // All eleven lines are alike, so blank fields cannot come from differences between them. Had
  // they been read, the ribbon would show red and 0.5.
  for (int i = 0; i < 11; ++i) SelectLine("Normal", RGB(255, 0, 0), 0.5);
  EXPECT_EQ(TellSelection(), S_OK);
  EXPECT_EQ(ribbon_->IsInSelectionMode(), 1);
  EXPECT_EQ(ribbon_->colourPicker().GetColor(), ZColorPicker::kNoColor);
  EXPECT_EQ(ribbon_->weightDropdown().GetWeight(), 0.0);
  EXPECT_EQ(ribbon_->lineStyleDropdown().GetIndex(), -1);
  EXPECT_EQ(SendMessage(Combo(), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(ribbon_->GetColour(), RGB(0, 0, 0)) << "the fields keep Normal's values: no element was read";
  EXPECT_EQ(ribbon_->GetWeight(), 0.0);
}

TEST_F(StyleRibbonSelection, OneColourAndTwoWeightsShowTheColourAndABlankWeight) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  SelectLine("Normal", RGB(0, 0, 255), 0.5);
  SelectLine("Normal", RGB(0, 0, 255), 0.5);
  // The third line differs in weight alone: 0.5, 0.5 and 0.7 have no common value, which the
  // ribbon reports as 0.0, while the shared blue stays.
  SelectLine("Normal", RGB(0, 0, 255), 0.7);
  EXPECT_EQ(TellSelection(), S_OK);
  EXPECT_EQ(ribbon_->GetColour(), RGB(0, 0, 255));
  EXPECT_EQ(ribbon_->colourPicker().GetColor(), RGB(0, 0, 255));
  EXPECT_EQ(ribbon_->GetWeight(), 0.0);
  EXPECT_EQ(ribbon_->GetStyleName(), "Normal");
  EXPECT_EQ(SendMessage(Combo(), CB_GETCURSEL, 0, 0), 0) << "the common style is selected in the list";
  EXPECT_EQ(ribbon_->GetStyleIndex(), 0) << "all solid";
}

TEST_F(StyleRibbonSelection, DifferentStylesAndDashesAreBlank) {
  AddStyle("Thick", RGB(0, 0, 0), 0.5);
  const double dashes[] = {3.0, 1.5};
  // The dashes belong to the style, and the line selected from "Thick" gets no pattern of its own.
  // One solid and one dashed line then give index -1, which differs from 0 for solid.
  ASSERT_EQ(Manager().table().Find("Thick")->SetDashPattern(2, dashes, 1), S_OK);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  SelectLine("Normal", RGB(0, 0, 0), 0.5);
  SelectLine("Thick", RGB(0, 0, 0), 0.5);
  EXPECT_EQ(TellSelection(), S_OK);
  EXPECT_EQ(ribbon_->GetStyleName(), "");
  EXPECT_EQ(SendMessage(Combo(), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(ribbon_->GetStyleIndex(), -1);
  EXPECT_EQ(ribbon_->lineStyleDropdown().GetIndex(), -1);
  // Both lines have a weight of 0.5, so this field stays filled although style and dashes are
  // blank.
  EXPECT_EQ(ribbon_->GetWeight(), 0.5);
}

TEST_F(StyleRibbonSelection, EveryChoiceGoesToTheCommandWithItsValue) {
  AddStyle("Thick", RGB(0, 0, 0), 0.5);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  SelectLine("Normal", RGB(0, 0, 0), 0.25);
  ASSERT_EQ(TellSelection(), S_OK);
  PickColour(RGB(255, 0, 0));
  PickWeight(0.5);
  // The weight has to be picked before the dashes, since the pattern's first length of -1.0 is
  // replaced by the current weight, here 0.5.
  PickDashStyle(2);
  ASSERT_TRUE(PickComboBoxEntry(Combo(), 1));
  // The four picks must give exactly four messages in the order they were made; the count is
  // asserted before the entries are indexed.
  ASSERT_EQ(owner_->choices.size(), 4u);
  EXPECT_EQ(owner_->choices[0].message, kStyleColourChosenMessage);
  EXPECT_EQ(owner_->choices[0].colour, RGB(255, 0, 0));
  EXPECT_EQ(owner_->choices[1].message, kStyleWeightChosenMessage);
  EXPECT_EQ(owner_->choices[1].weight, 0.5);
  EXPECT_EQ(owner_->choices[2].message, kStyleDashChosenMessage);
  EXPECT_EQ(owner_->choices[2].dashes.lengths[0], 0.5) << "the length that follows the line takes the weight";
  EXPECT_EQ(owner_->choices[3].message, kStyleNameChosenMessage);
  EXPECT_EQ(owner_->choices[3].name, "Thick");
}

TEST_F(StyleRibbonSelection, AColourOrWeightDerivesNoStyleInSelectionMode) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  SelectLine("Normal", RGB(0, 0, 0), 0.25);
  ASSERT_EQ(TellSelection(), S_OK);
  host::LineStyle* active = Active();
  PickColour(RGB(255, 0, 0));
  PickWeight(0.5);
  EXPECT_EQ(Active(), active);
}

TEST_F(StyleRibbonSelection, ATypedBeginningOfANameGoesToTheCommandAsTyped) {
  AddStyle("Thick", RGB(0, 0, 0), 0.5);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  SelectLine("Normal", RGB(0, 0, 0), 0.25);
  ASSERT_EQ(TellSelection(), S_OK);
  // In placement such a beginning is completed to the listed name. Here the command receives "Th"
  // itself, although "Thick" is in the list.
  TypeName("Th");
  ASSERT_EQ(owner_->choices.size(), 1u);
  EXPECT_EQ(owner_->choices[0].name, "Th");
}

TEST_F(StyleRibbonSelection, ARibbonShownAfterAModifyCommandKeepsThePlacementValues) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  PickWeight(0.5);
  PickDashStyle(1);
  ASSERT_EQ(ribbon_->Hide(), S_OK);
  ribbon_ = MakeRibbon();
  ASSERT_EQ(ribbon_->Show(), S_OK);
  // The line is solid and 0.9 wide, unlike the placement values of 0.5 and dash style 1. If hiding
  // the ribbon in selection mode stored its fields, the checks below would find the line's values
  // instead.
  SelectLine("Normal", RGB(0, 255, 0), 0.9);
  ASSERT_EQ(TellSelection(), S_OK);
  ASSERT_EQ(ribbon_->Hide(), S_OK);
  EXPECT_EQ(LastStyleRibbonValues().weight, 0.5);
  EXPECT_EQ(LastStyleRibbonValues().styleIndex, 1);
  ribbon_ = MakeRibbon();
  ASSERT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ribbon_->lineStyleDropdown().GetIndex(), 1);
}

TEST_F(StyleRibbonSelection, ASelectSetIsNeeded) {
  // A missing select set is refused before the mode changes, so the ribbon stays in placement.
  EXPECT_EQ(ribbon_->OnSelectSetChanged(nullptr), E_INVALIDARG);
  EXPECT_EQ(ribbon_->IsInSelectionMode(), 0);
}

}  // namespace
