// The style ribbon in placement mode: it shows the document's styles and
// stands on the active one; a named style chosen becomes active; a changed
// colour, weight or dash style makes a derived style active; a typed name
// makes a named style; the last values pass on to the next ribbon.
#include "tests/framework/style_ribbon_fixture.h"

namespace {

using StyleRibbonPlacement = StyleRibbonFixture;

// Works the ribbon as a user would and checks what happens to the document's active line style.
// Show comes first, since it fills the list and takes its values from the active style; picks in
// the drop-downs and names in the combo box follow. A changed weight, colour or pattern ends in an
// unnamed style that becomes active, while a newly typed name ends in a named one. Values left by
// one ribbon are read through LastStyleRibbonValues, which the next ribbon starts from.
TEST_F(StyleRibbonPlacement, ShowingListsTheStylesAndStandsOnTheActiveOne) {
  host::LineStyle* thick = AddStyle("Thick", RGB(255, 0, 0), 0.5);
  Manager().SetActiveLineStyle(thick);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Normal", "Thick"}));
  EXPECT_EQ(TextOf(Combo()), "Thick");
  EXPECT_EQ(ribbon_->GetStyleName(), "Thick");
  EXPECT_EQ(host::LineStyleOf(ribbon_->GetCurrentStyle()), thick);
  EXPECT_EQ(ribbon_->colourPicker().GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(ribbon_->weightDropdown().GetWeight(), 0.5);
  EXPECT_EQ(ribbon_->colourPicker().GetRegistryName(), "color test");
  EXPECT_EQ(ribbon_->IsInSelectionMode(), 0);
}

TEST_F(StyleRibbonPlacement, WithoutAnActiveStyleTheFirstListedOneBecomesActive) {
  Manager().SetActiveLineStyle(nullptr);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(Active(), Manager().table().Find("Normal"));
  EXPECT_EQ(ribbon_->GetStyleName(), "Normal");
  EXPECT_EQ(host::LineStyleOf(ribbon_->GetCurrentStyle()), Active());
}

TEST_F(StyleRibbonPlacement, AFailingStyleTableFailsTheShowing) {
  host::FailCall("IZStyleTable::Enumerate", E_OUTOFMEMORY);
  // The error of the enumeration comes back from Show unchanged, so the caller can tell that the
  // list could not be filled.
  EXPECT_EQ(ribbon_->Show(), E_OUTOFMEMORY);
  host::ClearInjectedFailures();
}

TEST_F(StyleRibbonPlacement, ANewWeightMakesADerivedStyleActive) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  host::LineStyle* normal = Active();
  PickWeight(0.5);
  host::LineStyle* derived = Active();
  // The derived style has no name of its own but still leads back to the named style it came from.
  EXPECT_FALSE(derived->IsNamed());
  EXPECT_EQ(derived->NamedStyle(), normal);
  EXPECT_EQ(derived->Look().width, 0.5);
  EXPECT_EQ(host::LineStyleOf(ribbon_->GetCurrentStyle()), derived);
  EXPECT_TRUE(owner_->choices.empty()) << "placement changes the document, not the command";
}

TEST_F(StyleRibbonPlacement, AWeightOfZeroOrLessChangesNothing) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  PickWeight(0.5);
  host::LineStyle* before = Active();
  // Zero, a negative weight and the weight already set are tried in turn. PickWeight asserts that
  // the drop-down took the pick, so it is the ribbon that ignores the value. Comparing the style
  // pointer also catches a needless new style with equal values.
  for (const double weight : {0.0, -0.25, 0.5}) {
    PickWeight(weight);
    EXPECT_EQ(Active(), before) << weight;
    EXPECT_EQ(ribbon_->GetWeight(), 0.5) << weight;
  }
}

TEST_F(StyleRibbonPlacement, WeightThenColourGiveASiblingWithBoth) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  host::LineStyle* normal = Active();
  PickWeight(0.5);
  host::LineStyle* first = Active();
  PickColour(RGB(0, 0, 255));
  host::LineStyle* second = Active();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->NamedStyle(), normal) << "a sibling of the first derived style, not its child";
  EXPECT_EQ(second->Look().width, 0.5);
  EXPECT_EQ(second->Look().color, RGB(0, 0, 255));
  // Picking the current colour again must not derive another style, or each repeated pick would
  // add one to the document.
  PickColour(RGB(0, 0, 255));
  EXPECT_EQ(Active(), second) << "the same colour again changes nothing";
}

TEST_F(StyleRibbonPlacement, ADashLengthThatFollowsTheLineTakesTheWeight) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  PickWeight(0.5);
  // A length of -1.0 stands for the line's own weight. With the weight at 0.5 the pattern {-1.0,
  // 1.5} becomes {0.5, 1.5}, which is why the weight is picked first.
  PickDashStyle(2);  // dotted: {-1.0, 1.5}
  EXPECT_EQ(ribbon_->GetDashStyle().lengths[0], 0.5);
  EXPECT_EQ(ribbon_->GetStyleIndex(), 2);
  const host::ElementStyle look = Active()->Look();
  EXPECT_EQ(look.dashType, 2);
  EXPECT_EQ(look.dashLengths, (std::vector<double>{0.5, 1.5}));
  EXPECT_EQ(look.width, 0.5) << "the derived weight is kept with the pattern";
  PickDashStyle(0);
  EXPECT_TRUE(Active()->Look().dashLengths.empty()) << "solid again";
}

TEST_F(StyleRibbonPlacement, ANamedStyleChosenInTheListBecomesActive) {
  AddStyle("Thick", RGB(255, 0, 0), 0.5);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  // Entry 1 is "Thick", because the list holds "Normal" at 0.
  ASSERT_TRUE(PickComboBoxEntry(Combo(), 1));
  EXPECT_EQ(Active(), Manager().table().Find("Thick"));
  EXPECT_EQ(ribbon_->GetStyleName(), "Thick");
  EXPECT_EQ(ribbon_->GetColour(), RGB(255, 0, 0));
  EXPECT_EQ(ribbon_->weightDropdown().GetWeight(), 0.5);
  EXPECT_EQ(ribbon_->GetStyleIndex(), 0);
}

TEST_F(StyleRibbonPlacement, ATypedNewNameMakesANamedStyleOfTheRibbonsValues) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  PickWeight(0.7);
  PickColour(RGB(0, 128, 0));
  // TypeName ends by moving the focus to the view, and leaving the combo box is what makes the
  // typed name count. The weight and colour have to be picked before that, as the new style is
  // made of the ribbon's values at that moment.
  TypeName("Green");
  host::LineStyle* green = Manager().table().Find("Green");
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(Active(), green);
  EXPECT_EQ(green->Look().width, 0.7);
  EXPECT_EQ(green->Look().color, RGB(0, 128, 0));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Normal", "Green"}));
  EXPECT_EQ(ribbon_->GetStyleName(), "Green");
}

TEST_F(StyleRibbonPlacement, ATypedBeginningOfAListedNamePicksItButKeepsTheActiveStyle) {
  AddStyle("Thick", RGB(255, 0, 0), 0.5);
  ASSERT_EQ(ribbon_->Show(), S_OK);
  host::LineStyle* before = Active();
  // The lower-case "th" still finds "Thick", so the match ignores case. Only the text is
  // completed: the active style stays and the table keeps its two styles.
  TypeName("th");
  EXPECT_EQ(TextOf(Combo()), "Thick");
  EXPECT_EQ(Active(), before);
  EXPECT_EQ(Manager().table().styles().size(), 2u) << "no style made";
}

TEST_F(StyleRibbonPlacement, TheLastValuesPassToTheNextRibbon) {
  ASSERT_EQ(ribbon_->Show(), S_OK);
  PickWeight(0.5);
  PickDashStyle(1);
  PickColour(RGB(0, 0, 255));
  ASSERT_EQ(ribbon_->Hide(), S_OK);
  // This refers to the shared values themselves and is no copy, so they are checked before another
  // ribbon is made.
  const StyleRibbonValues& last = LastStyleRibbonValues();
  EXPECT_EQ(last.colour, RGB(0, 0, 255));
  EXPECT_EQ(last.weight, 0.5);
  EXPECT_EQ(last.styleIndex, 1);
  EXPECT_EQ(last.dashStyle.count, 2);
  // The new ribbon is constructed before the old one is destroyed by the assignment, so both exist
  // for a moment.
  ribbon_ = MakeRibbon();
  ASSERT_EQ(ribbon_->Show(), S_OK);
  EXPECT_EQ(ribbon_->lineStyleDropdown().GetIndex(), 1) << "shown again by the next ribbon";
  EXPECT_EQ(ribbon_->colourPicker().GetColor(), RGB(0, 0, 255));
}

TEST_F(StyleRibbonPlacement, WithoutTheComboBoxTheNameCannotBeSet) {
  SkRibbon plain(application_->document().Unknown(), owner_, 7001, resources_);
  EXPECT_EQ(plain.SetStyleName("Thick"), E_FAIL);
  // The name can be set on a ribbon that has not been shown yet, as long as its template has the
  // combo box.
  ASSERT_EQ(ribbon_->SetStyleName("Thick"), S_OK);
  EXPECT_EQ(TextOf(Combo()), "Thick");
}

}  // namespace
