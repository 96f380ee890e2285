// Line styles and the elements that use them: the look of named and derived
// styles, their values and patterns, their users, and an element's style
// through IZElementStyle and IZStyledElement.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "host/elements/rectangle_element.h"
#include "host/styles/iz_color.h"
#include "host/styles/pattern_value.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"

namespace {

using host::ComPtr;
using host::ElementStyle;
using host::LineStyle;

// These tests run styles and elements of a freshly started application against each other. Values
// set on the named style `normal_` reach an element once AddUser makes it a user, and a later
// SetColor or SetWidth on that element moves it to a style derived from the named one. Derived
// styles store just the values their mask sets and read the rest from the parent. Steps that later
// lines depend on use ASSERT, the answers under test EXPECT.
class StylesLineStyleTest : public ::testing::Test {
 protected:
  // Normal is looked up again for each test, because the pointer belongs to the document of the
  // application just started.
  void SetUp() override {
    application_ = host::Application::Start();
    normal_ = application_->document().styleManager().table().Find("Normal");
  }
  void TearDown() override { application_->Shutdown(); }

  // The check is an EXPECT because gtest's ASSERT macros return without a value and so cannot
  // stand in a function that returns one.
  ComPtr<host::LineElement> FiledLine() {
    auto line = host::LineElement::Create();
    EXPECT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  // Starting from -1 keeps a call that leaves its output untouched apart from the counts 0 and 1
  // that the tests expect.
  static LONG InUse(LineStyle* style) {
    LONG inUse = -1;
    style->IsInUse(&inUse);
    return inUse;
  }

  ComPtr<host::Application> application_;
  // A plain pointer without a reference of its own, to be used before TearDown shuts the
  // application down.
  LineStyle* normal_ = nullptr;
};

TEST_F(StylesLineStyleTest, ANamedStyleKeepsTheValuesItIsGiven) {
  // The -1.0 stands for a length that follows the line's width, so it is accepted and kept with
  // its sign, while an ordinary negative such as -2.0 is refused in the next test.
  const double dashes[] = {2.0, -1.0, 0.5};
  ASSERT_EQ(normal_->SetColour(RGB(10, 20, 30)), S_OK);
  ASSERT_EQ(normal_->SetWidth(0.5), S_OK);
  ASSERT_EQ(normal_->SetDashPattern(3, dashes, 2), S_OK);
  ASSERT_EQ(normal_->SetValueKind(kLineStyleValueKind), S_OK);
  COLORREF colour = 0;
  double width = 0;
  LONG count = 0;
  LONG type = 0;
  double read[kMaxDashLengths] = {};
  ASSERT_EQ(normal_->GetColour(&colour), S_OK);
  ASSERT_EQ(normal_->GetWidth(&width), S_OK);
  ASSERT_EQ(normal_->GetDashCount(&count), S_OK);
  ASSERT_EQ(normal_->GetDashPattern(kMaxDashLengths, read, &type), S_OK);
  EXPECT_EQ(colour, RGB(10, 20, 30));
  EXPECT_EQ(width, 0.5);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(read[1], -1.0) << "the length that follows the width is kept as it is";
  EXPECT_EQ(normal_->GetDashPattern(2, read, &type), E_INVALIDARG) << "no room for three lengths";
}

TEST_F(StylesLineStyleTest, BadValuesAreRefusedAndChangeNothing) {
  const double negative[] = {-2.0};
  const double seven[7] = {1, 1, 1, 1, 1, 1, 1};
  // 0x1000000 is the lowest value above the 24 bits that RGB fills.
  EXPECT_EQ(normal_->SetColour(0x1000000), E_INVALIDARG);
  EXPECT_EQ(normal_->SetWidth(-0.1), E_INVALIDARG);
  EXPECT_EQ(normal_->SetWidth(1000.5), E_INVALIDARG);
  EXPECT_EQ(normal_->SetDashPattern(1, negative, 1), E_INVALIDARG);
  EXPECT_EQ(normal_->SetDashPattern(7, seven, 1), E_INVALIDARG);
  // Count 1 and a length of 1 are acceptable, which leaves the type of -1 as the reason for the
  // refusal.
  EXPECT_EQ(normal_->SetDashPattern(1, seven, -1), E_INVALIDARG);
  EXPECT_EQ(normal_->SetValueKind(13), E_INVALIDARG);
  // No call above succeeded, so the whole look must still equal a default ElementStyle; a setter
  // that wrote before it checked would show here.
  EXPECT_EQ(normal_->Look(), ElementStyle{}) << "Normal looks as a new element does";
}

TEST_F(StylesLineStyleTest, ADerivedStyleChangesOnlyTheValuesItsMaskSets) {
  ComPtr<LineStyle> derived = LineStyle::CreateDerived(normal_);
  // The parent's width changes after the derived style is made, so reading 0.25 below shows that
  // unset values come from the parent at the time of the call and are not copied at creation.
  ASSERT_EQ(normal_->SetWidth(0.25), S_OK);
  StyleValues values{};
  values.kind = kLineStyleValueKind;
  values.mask = kStyleColourSet;
  values.colour = RGB(255, 0, 0);
  values.weight = 0.7;  // not in the mask
  ASSERT_EQ(derived->SetValues(&values), S_OK);
  EXPECT_EQ(derived->Look().color, RGB(255, 0, 0));
  EXPECT_EQ(derived->Look().width, 0.25) << "the parent's width, read now";
  EXPECT_EQ(derived->Look().name, "Normal");
  values.kind = 3;
  EXPECT_EQ(derived->SetValues(&values), E_INVALIDARG);
  // The kind is still the refused 3, yet the answer is E_FAIL and not E_INVALIDARG: a named style
  // turns the call down for being named, whatever the values hold.
  EXPECT_EQ(normal_->SetValues(&values), E_FAIL) << "a named style's values are its own look";
}

TEST_F(StylesLineStyleTest, ADerivedStyleHandsItsPatternOutCounted) {
  ComPtr<host::PatternValue> pattern = host::PatternValue::Create();
  const double lengths[] = {3.0, -1.0};
  // Two lengths, dash type 1 and scale 2.0: 3.0 becomes 6.0 in the look, while -1.0 is a marker
  // and not a measure, so it stays -1.0.
  const DashPatternRecord record{kLineStyleValueKind, 2, lengths, 1, 2.0};
  ASSERT_EQ(pattern->Set(&record), S_OK);
  ComPtr<LineStyle> derived = LineStyle::CreateDerived(normal_);
  StyleValues values{};
  values.mask = kStylePatternSet;
  values.pattern = pattern.Get();
  ASSERT_EQ(derived->SetValues(&values), S_OK);
  EXPECT_EQ(derived->Look().dashLengths, (std::vector<double>{6.0, -1.0})) << "scaled but for the width's length";
  EXPECT_EQ(derived->Look().dashType, 1);
  StyleValues read{};
  ASSERT_EQ(derived->GetValues(&read), S_OK);
  EXPECT_EQ(read.pattern, static_cast<IZPatternValue*>(pattern.Get()));
  // GetValues hands the pattern out with a reference added for the caller, which this Release
  // gives back.
  read.pattern->Release();
  // The mask still has the pattern bit, so null counts as a value that was set and gives a solid
  // line; it does not fall back to the parent's pattern.
  values.pattern = nullptr;
  ASSERT_EQ(derived->SetValues(&values), S_OK);
  EXPECT_EQ(derived->Look().dashType, 0) << "a null pattern is a solid line";
  const DashPatternRecord otherKind{13, 2, lengths, 1, 1.0};
  EXPECT_EQ(pattern->Set(&otherKind), E_INVALIDARG);
  const DashPatternRecord noScale{kLineStyleValueKind, 2, lengths, 1, 0.0};
  EXPECT_EQ(pattern->Set(&noScale), E_INVALIDARG);
}

TEST_F(StylesLineStyleTest, ASourceIsKeptAndHandedBack) {
  ComPtr<LineStyle> derived = LineStyle::CreateDerived(normal_);
  ComPtr<IUnknown> source;
  // Having no source is a normal answer, told by S_FALSE and not by an error.
  EXPECT_EQ(derived->GetSource(source.Out()), S_FALSE);
  auto line = host::LineElement::Create();
  ASSERT_EQ(derived->SetSource(line->Unknown()), S_OK);
  ASSERT_EQ(derived->GetSource(source.Out()), S_OK);
  EXPECT_EQ(source.Get(), line->Unknown());
}

TEST_F(StylesLineStyleTest, AUserTakesTheLookAndIsCountedUntilItGoes) {
  ASSERT_EQ(normal_->SetColour(RGB(0, 128, 0)), S_OK);
  EXPECT_EQ(InUse(normal_), 0);
  {
    // The inner block lets the test's own reference to the line go before the last count is read.
    ComPtr<host::LineElement> line = FiledLine();
    ASSERT_EQ(normal_->AddUser(line->Unknown()), S_OK);
    EXPECT_EQ(line->style().color, RGB(0, 128, 0));
    EXPECT_EQ(InUse(normal_), 1);
    // The new colour moves the line to a style derived from Normal; Normal's count stays 1 because
    // users of its derived styles are counted with its own.
    ASSERT_EQ(line->SetColor(RGB(1, 2, 3)), S_OK);
    EXPECT_EQ(InUse(normal_), 1) << "a user of a style derived from it still uses it";
    // The document holds the line too, so it must be removed there as well as released at the end
    // of the block before the count can drop to 0.
    ASSERT_EQ(application_->document().RemoveElement(line->Unknown()), S_OK);
  }
  EXPECT_EQ(InUse(normal_), 0);
  EXPECT_EQ(normal_->AddUser(normal_->Unknown()), E_INVALIDARG) << "only elements use styles";
}

TEST_F(StylesLineStyleTest, AChangedValueGivesAnElementASiblingOfItsNamedStyle) {
  ComPtr<host::LineElement> line = FiledLine();
  ASSERT_EQ(normal_->AddUser(line->Unknown()), S_OK);
  ASSERT_EQ(line->SetWidth(0.5), S_OK);
  LineStyle* first = line->lineStyle();
  ASSERT_NE(first, normal_);
  // The second change must carry the first along: the new style holds both the width 0.5 and the
  // blue, with Normal as its direct parent.
  ASSERT_EQ(line->SetColor(RGB(0, 0, 255)), S_OK);
  LineStyle* second = line->lineStyle();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->NamedStyle(), normal_) << "derived from the named style, not from the first derived one";
  EXPECT_EQ(second->Look().width, 0.5);
  EXPECT_EQ(second->Look().color, RGB(0, 0, 255));
  // Black and width 0.0 are Normal's own values here. After this call the width of 0.5 still
  // differs; once the next call resets it nothing does, and the line returns to Normal itself.
  ASSERT_EQ(line->SetColor(RGB(0, 0, 0)), S_OK);
  ASSERT_EQ(line->SetWidth(0.0), S_OK);
  EXPECT_EQ(line->lineStyle(), normal_) << "back to the named look, back to the named style";
  BSTR name = nullptr;
  ASSERT_EQ(line->GetStyleName(&name), S_OK);
  EXPECT_EQ(platform::BstrToUtf8(name), "Normal");
  SysFreeString(name);
}

TEST_F(StylesLineStyleTest, AnElementTakesANamedStyleByNameAsAWhole) {
  ComPtr<IUnknown> thick;
  ASSERT_EQ(application_->document().styleManager().table().Create(u"Thick", nullptr, thick.Out()), S_OK);
  ASSERT_EQ(host::LineStyleOf(thick.Get())->SetWidth(0.7), S_OK);
  ComPtr<host::LineElement> line = FiledLine();
  // A colour of the line's own is set first so that taking Thick as a whole can be seen: it gives
  // way to Thick's black and is not kept on top.
  ASSERT_EQ(line->SetColor(RGB(9, 9, 9)), S_OK);
  BSTR name = platform::BstrFromUtf8("Thick");
  ASSERT_EQ(line->SetStyleName(name), S_OK);
  SysFreeString(name);
  EXPECT_EQ(line->lineStyle(), host::LineStyleOf(thick.Get()));
  EXPECT_EQ(line->style().width, 0.7);
  EXPECT_EQ(line->style().color, RGB(0, 0, 0));
  // A failed lookup must leave the line with the style it had, which the last check reads back as
  // Thick.
  name = platform::BstrFromUtf8("NoSuchStyle");
  EXPECT_EQ(line->SetStyleName(name), E_INVALIDARG);
  SysFreeString(name);
  EXPECT_EQ(line->style().name, "Thick");
}

TEST_F(StylesLineStyleTest, AnElementAnswersItsDocumentsStyleManagerAndItsDashes) {
  auto loose = host::LineElement::Create();
  ComPtr<IUnknown> manager;
  EXPECT_EQ(loose->GetStyleManager(manager.Out()), E_FAIL) << "filed nowhere";
  ComPtr<host::LineElement> line = FiledLine();
  ASSERT_EQ(line->GetStyleManager(manager.Out()), S_OK);
  EXPECT_EQ(manager.Get(), application_->document().styleManager().Unknown());
  const double dashes[] = {4.0, 1.0};
  // The pattern is set on the style and read through the element, which shows that the element
  // answers from the style it uses.
  ASSERT_EQ(normal_->SetDashPattern(2, dashes, 3), S_OK);
  ASSERT_EQ(normal_->AddUser(line->Unknown()), S_OK);
  LONG count = 0;
  double read[kMaxDashLengths] = {};
  ASSERT_EQ(line->GetDashCount(&count), S_OK);
  ASSERT_EQ(line->GetDashLengths(kMaxDashLengths, read), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(read[0], 4.0);
  EXPECT_EQ(read[1], 1.0);
  // Room for one length is too little for the two in use; the call is refused and does not hand
  // out a part.
  EXPECT_EQ(line->GetDashLengths(1, read), E_INVALIDARG);
  SHORT type = 0;
  ASSERT_EQ(line->GetDashType(&type), S_OK);
  EXPECT_EQ(type, 3);
}

TEST_F(StylesLineStyleTest, AnElementWithoutAStyleKeepsALookOfItsOwn) {
  // The line is not filed in a document and has no style to derive from, so SetColor changes a
  // look kept in the element, with the same limit on colours as a style has.
  auto line = host::LineElement::Create();
  ASSERT_EQ(line->SetColor(RGB(255, 0, 0)), S_OK);
  EXPECT_EQ(line->lineStyle(), nullptr);
  EXPECT_EQ(line->style().color, RGB(255, 0, 0));
  EXPECT_EQ(line->SetColor(0x1000000), E_INVALIDARG);
}

TEST_F(StylesLineStyleTest, ARectanglesLineWidthIsNotItsBoxWidth) {
  auto rectangle = host::RectangleElement::Create();
  // Both interfaces have SetWidth and GetWidth on the same object, so each is queried by itself.
  // The box width is read after the line width was written, which would reveal one overwriting the
  // other.
  const auto style = host::QueryPtr<IZElementStyle>(rectangle->Unknown());
  const auto box = host::QueryPtr<IZRectangle2d>(rectangle->Unknown());
  ASSERT_EQ(box->SetWidth(6.0), S_OK);
  ASSERT_EQ(style->SetWidth(0.5), S_OK);
  double width = 0;
  ASSERT_EQ(box->GetWidth(&width), S_OK);
  EXPECT_EQ(width, 6.0);
  ASSERT_EQ(style->GetWidth(&width), S_OK);
  EXPECT_EQ(width, 0.5);
}

}  // namespace
