// The style helpers over the document's style manager: the active line style,
// styles by name, the merge of style values, derived styles made as siblings
// on their named parent, dash patterns, and the style new elements take.
#include "framework/document/style_helpers.h"

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "framework/document/style_derivation.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "host/styles/iz_symbology.h"
#include "host/styles/pattern_value.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "host/zassoc/steps.h"

namespace {

using host::ComPtr;
using host::LineStyle;

// Runs the style helpers against the document of a started application and checks the outcome on
// the host's own style objects. SetUp looks up the style "Normal", which is the base from which
// most derived styles here descend. Helpers hand styles out as IUnknown, and LineStyleOf turns
// these back into host styles whose Look gives the resulting width, colour and dashes. Change
// builds the masked values to apply, and failures injected into named host calls show how the
// helpers behave when a step breaks.
class StyleHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    normal_ = Manager().table().Find("Normal");
  }
  void TearDown() override {
    // A test can end with an injected failure still pending, so these are cleared before Shutdown
    // makes host calls of its own.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }
  host::StyleManager& Manager() { return application_->document().styleManager(); }
  IUnknown* Document() { return application_->document().Unknown(); }
  // Only the fields named in the mask are meant to count, so callers pass 0 for the others.
  // Change(kStyleWeightSet, 0, 0.5) asks for a weight of 0.5 and says nothing about colour,
  // although the colour field holds 0.
  static StyleValues Change(ULONG mask, COLORREF colour, double weight) {
    StyleValues values{};
    values.kind = kLineStyleValueKind;
    values.mask = mask;
    values.colour = colour;
    values.weight = weight;
    return values;
  }

  ComPtr<host::Application> application_;
  // A plain pointer to a style found in the document's table; it holds no reference and must not
  // be used after the application shuts down.
  LineStyle* normal_ = nullptr;
};

TEST_F(StyleHelpersTest, TheActiveLineStyleIsReadAndSetByDocument) {
  ComPtr<IUnknown> active;
  ASSERT_EQ(GetActiveLineStyle(Document(), active.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(active.Get()), normal_);
  ComPtr<IUnknown> thick;
  ASSERT_EQ(Manager().table().Create(u"Thick", nullptr, thick.Out()), S_OK);
  ASSERT_EQ(SetActiveLineStyle(Document(), thick.Get()), S_OK);
  ASSERT_EQ(GetActiveLineStyle(Document(), active.Out()), S_OK);
  EXPECT_EQ(active.Get(), thick.Get());
  // The active style is cleared on the manager directly. A document without an active style then
  // has its own error code, apart from the failure for a missing document.
  Manager().SetActiveLineStyle(nullptr);
  EXPECT_EQ(GetActiveLineStyle(Document(), active.Out()), ZE_NO_ACTIVE_STYLE);
  EXPECT_TRUE(FAILED(GetActiveLineStyle(nullptr, active.Out()))) << "no document to ask";
}

TEST_F(StyleHelpersTest, StylesAreFoundAndNamedThroughTheManager) {
  ComPtr<IUnknown> found;
  ASSERT_EQ(FindStyleByName(Document(), u"Normal", found.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(found.Get()), normal_);
  char name[261] = {};
  // The size goes in as the buffer's capacity of 261 and comes back as 7, the six letters of
  // "Normal" plus the terminating zero.
  LONG size = sizeof name;
  ASSERT_EQ(GetLineStyleName(Document(), found.Get(), name, &size), S_OK);
  EXPECT_STREQ(name, "Normal");
  EXPECT_EQ(size, 7);
  EXPECT_EQ(FindStyleByName(nullptr, u"Normal", found.Out()), E_INVALIDARG);
  EXPECT_EQ(FindStyleByName(Document(), nullptr, found.Out()), E_INVALIDARG);
}

TEST_F(StyleHelpersTest, MergeCopiesTheMaskedFieldsAndJoinsTheMasks) {
  // The weight of 0.9 is filled in without its mask bit, so it must not replace the 0.25 already
  // in the target.
  StyleValues from = Change(kStyleColourSet | kStyleShorts40Set, RGB(1, 2, 3), 0.9);
  from.shorts40[0] = 4;
  from.shorts40[1] = 5;
  StyleValues to{};
  to.mask = kStyleWeightSet;
  to.weight = 0.25;
  EXPECT_EQ(MergeStyleValues(&from, &to), S_OK);
  EXPECT_EQ(to.colour, RGB(1, 2, 3));
  EXPECT_EQ(to.weight, 0.25) << "not in from's mask";
  EXPECT_EQ(to.shorts40[1], 5);
  EXPECT_EQ(to.mask, kStyleColourSet | kStyleShorts40Set | kStyleWeightSet);
  EXPECT_EQ(to.kind, kLineStyleValueKind) << "taken while to had none";
  // This one has an empty mask and differs only in its kind, which isolates the rule that a kind
  // already set wins over the incoming one.
  StyleValues other = Change(0, 0, 0);
  other.kind = 7;
  MergeStyleValues(&other, &to);
  EXPECT_EQ(to.kind, kLineStyleValueKind) << "a kind is kept";
  // A missing target is accepted as nothing to do, not reported as an error.
  EXPECT_EQ(MergeStyleValues(&from, nullptr), S_OK);
}

TEST_F(StyleHelpersTest, AStyleDerivedFromADerivedOneIsItsSibling) {
  const StyleValues weight = Change(kStyleWeightSet, 0, 0.5);
  ComPtr<IUnknown> first;
  ASSERT_EQ(DeriveStyleWithValues(Document(), &weight, normal_->Unknown(), first.Out()), S_OK);
  const StyleValues colour = Change(kStyleColourSet, RGB(255, 0, 0), 0);
  ComPtr<IUnknown> second;
  // The base passed in is the first derived style, yet the parent found below is "Normal". The
  // sibling hangs on the named style, so the weight of 0.5 has to be merged into its own values to
  // survive.
  ASSERT_EQ(DeriveStyleWithValues(Document(), &colour, first.Get(), second.Out()), S_OK);
  ComPtr<IUnknown> parent;
  ASSERT_EQ(host::QueryPtr<IZSymbology>(second.Get())->Get(parent.Out()), S_OK);
  EXPECT_EQ(parent.Get(), normal_->Unknown());
  const host::ElementStyle look = host::LineStyleOf(second.Get())->Look();
  EXPECT_EQ(look.width, 0.5);
  EXPECT_EQ(look.color, RGB(255, 0, 0));
  EXPECT_EQ(host::LineStyleOf(first.Get())->Look().color, RGB(0, 0, 0)) << "the first is left as it was";
}

TEST_F(StyleHelpersTest, ASourceIsCarriedToTheSibling) {
  auto source = host::LineElement::Create();
  const StyleValues weight = Change(kStyleWeightSet, 0, 0.5);
  ComPtr<IUnknown> first;
  ASSERT_EQ(CreateDerivedStyle(Document(), &weight, normal_->Unknown(), first.Out(), source->Unknown()), S_OK);
  ComPtr<IUnknown> second;
  // This call has no source argument, so the source found on the second style can only have come
  // from the first.
  ASSERT_EQ(DeriveStyleWithValues(Document(), &weight, first.Get(), second.Out()), S_OK);
  ComPtr<IUnknown> carried;
  ASSERT_EQ(host::QueryPtr<IZStyleValues>(second.Get())->GetSource(carried.Out()), S_OK);
  EXPECT_EQ(carried.Get(), source->Unknown());
}

TEST_F(StyleHelpersTest, APatternGivesDashesAndNoPatternASolidLineOnADerivedBase) {
  const double lengths[] = {2.0, 1.0};
  const DashPatternRecord pattern{kLineStyleValueKind, 2, lengths, 1, 1.0};
  ComPtr<IUnknown> dashed;
  ASSERT_EQ(DeriveStyleWithPattern(Document(), &pattern, normal_->Unknown(), dashed.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(dashed.Get())->Look().dashLengths, (std::vector<double>{2.0, 1.0}));
  ComPtr<IUnknown> unchanged;
  ASSERT_EQ(DeriveStyleWithPattern(Document(), nullptr, normal_->Unknown(), unchanged.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(unchanged.Get())->Look(), normal_->Look()) << "nothing to change on a named base";
  const StyleValues colour = Change(kStyleColourSet, RGB(0, 255, 0), 0);
  ComPtr<IUnknown> green;
  // The green style is derived from the dashed one, so it carries both dashes and colour. Removing
  // the pattern next must drop the first and keep the second.
  ASSERT_EQ(DeriveStyleWithValues(Document(), &colour, dashed.Get(), green.Out()), S_OK);
  ComPtr<IUnknown> solid;
  ASSERT_EQ(DeriveStyleWithPattern(Document(), nullptr, green.Get(), solid.Out()), S_OK);
  const host::ElementStyle look = host::LineStyleOf(solid.Get())->Look();
  EXPECT_TRUE(look.dashLengths.empty());
  EXPECT_EQ(look.dashType, 0);
  EXPECT_EQ(look.color, RGB(0, 255, 0)) << "the base's other values are kept";
}

TEST_F(StyleHelpersTest, AFailureOfAStepHandsNothingOut) {
  const StyleValues weight = Change(kStyleWeightSet, 0, 0.5);
  IUnknown* sentinel = normal_->Unknown();
  // Creating the style, setting its values and linking it to its parent are made to fail in turn,
  // so a style left half-built at any of these steps is covered.
  for (const char* call : {"IZStyleManager::CreateStyleObject", "IZStyleValues::SetValues", "IZSymbology::SetFrom"}) {
    host::FailCall(call, E_OUTOFMEMORY);
    // The output starts as a valid pointer, so finding null afterwards shows that it was
    // overwritten and not merely left alone.
    IUnknown* out = sentinel;
    EXPECT_EQ(CreateDerivedStyle(Document(), &weight, normal_->Unknown(), &out, nullptr), E_OUTOFMEMORY) << call;
    EXPECT_EQ(out, nullptr) << call;
  }
  host::FailCall("IZColor::Set", E_OUTOFMEMORY);
  const double lengths[] = {2.0};
  const DashPatternRecord pattern{kLineStyleValueKind, 1, lengths, 1, 1.0};
  ComPtr<IUnknown> out;
  EXPECT_EQ(DeriveStyleWithPattern(Document(), &pattern, normal_->Unknown(), out.Out()), E_OUTOFMEMORY);
  EXPECT_FALSE(out);
  // Missing values, a missing base and a missing output pointer are each answered with
  // E_INVALIDARG.
  EXPECT_EQ(DeriveStyleWithValues(Document(), nullptr, normal_->Unknown(), out.Out()), E_INVALIDARG);
  EXPECT_EQ(DeriveStyleWithPattern(Document(), &pattern, nullptr, out.Out()), E_INVALIDARG);
  EXPECT_EQ(CreateDerivedStyle(Document(), &weight, normal_->Unknown(), nullptr, nullptr), E_INVALIDARG);
}

TEST_F(StyleHelpersTest, ForceRecomputeLeavesTheStepsAsItFoundThem) {
  EXPECT_EQ(ForceRecompute(), S_OK);
  // The calls return the number of open steps. Starting from none, Begin gives 1; after a
  // recompute inside that step, End must give 0. A step left open by the recompute would make End
  // return 1, and a step closed but not reopened would upset the count too.
  EXPECT_EQ(BeginAssocStep(), 1) << "no step left open";
  EXPECT_EQ(ForceRecompute(), S_OK);
  EXPECT_EQ(EndAssocStep(), 0) << "the command's step is open again, and only it";
}

TEST_F(StyleHelpersTest, ANewElementTakesTheActiveLineStyle) {
  ComPtr<IUnknown> thick;
  ASSERT_EQ(Manager().table().Create(u"Thick", nullptr, thick.Out()), S_OK);
  // The width is set on the style and not on the line, so the 0.7 read from the new element below
  // shows that it draws its look from the style.
  ASSERT_EQ(host::LineStyleOf(thick.Get())->SetWidth(0.7), S_OK);
  ASSERT_EQ(SetActiveLineStyle(Document(), thick.Get()), S_OK);
  Line2d line{};
  ASSERT_EQ(CreateLine2dFromPoints(&line, Point2d{0, 0}, Point2d{5, 0}), 0);
  ComPtr<IUnknown> element;
  ASSERT_EQ(HCreateLine2d(nullptr, &line, nullptr, element.Out(), 0), S_OK);
  const host::ElementBase* created = host::ElementOf(element.Get());
  EXPECT_EQ(created->lineStyle(), host::LineStyleOf(thick.Get()));
  EXPECT_EQ(created->style().width, 0.7);
  EXPECT_EQ(created->style().name, "Thick");
}

}  // namespace
