// Fill and area symbologies as document styles: what they accept, the inside
// they give the elements that take them (and keep under a later line
// style), their users, and the fill colour in the element's saved look.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/elements/circle_element.h"
#include "host/styles/fill_style_ids.h"
#include "host/styles/iz_area_symbology.h"
#include "host/styles/iz_fill_symbology.h"
#include "host/styles/iz_style_users.h"
#include "host/styles/iz_symbology.h"
#include "host/styles/style_manager.h"
#include "tests/host/create_by_class.h"

namespace {

using host::ComPtr;

// Follows a fill colour from a symbology object to the elements that use it and on into the saved
// document. A fill gets its colour through Set, an area takes its colour from a fill through
// SetFrom, and either one reaches a circle when the circle is added through IZStyleUsers. The
// circle's look then carries the fill beside its line colour, and IsInUse tells whether a
// symbology still has users. A COLORREF keeps red in the low byte and blue in the third, so
// 0x00FF0000 is RGB(0, 0, 255).
constexpr COLORREF kBlue = 0x00FF0000;

class StylesFillStyleTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& Document() { return application_->document(); }
  ComPtr<host::CircleElement> FiledCircle() {
    auto circle = host::CircleElement::Create();
    circle->SetRadius(2.0);
    EXPECT_EQ(Document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return circle;
  }
  ComPtr<IZFillSymbology> Fill(COLORREF colour) {
    auto fill = CreateByClass<IZFillSymbology>(kFillSymbologyClass);
    const FillValues values{colour};
    EXPECT_EQ(fill->Set(&values), S_OK);
    return fill;
  }
  static LONG InUse(IUnknown* style) {
    // Starts at -1, which is neither answer, so a call that succeeds without writing a result
    // fails the comparison with 0 or 1.
    LONG inUse = -1;
    EXPECT_EQ(host::QueryPtr<IZStyleUsers>(style)->IsInUse(&inUse), S_OK);
    return inUse;
  }

  ComPtr<host::Application> application_;
};

TEST_F(StylesFillStyleTest, AFillSymbologyFillsItsUsersAndKeepsTheirLineLook) {
  auto circle = FiledCircle();
  // Written straight into the look without a line style; the unusual colour shows below that
  // taking the fill left the outline alone.
  circle->style().color = RGB(10, 20, 30);
  auto fill = Fill(kBlue);
  EXPECT_EQ(InUse(fill.Get()), 0);
  ASSERT_EQ(host::QueryPtr<IZStyleUsers>(fill.Get())->AddUser(circle->Unknown()), S_OK);
  EXPECT_EQ(circle->style().fill, kBlue);
  EXPECT_EQ(circle->style().color, RGB(10, 20, 30));
  EXPECT_EQ(InUse(fill.Get()), 1);
  // A line style taken afterwards changes the outline, not the inside.
  host::LineStyle* normal = Document().styleManager().table().Find("Normal");
  ASSERT_EQ(normal->AddUser(circle->Unknown()), S_OK);
  EXPECT_EQ(circle->style().fill, kBlue);
  EXPECT_EQ(circle->style().color, normal->Look().color);
  // A second fill takes the user over from the first.
  auto red = Fill(RGB(255, 0, 0));
  // An element has one fill symbology at a time: joining the second must also take the circle off
  // the first one's users, which the drop to 0 below confirms.
  ASSERT_EQ(host::QueryPtr<IZStyleUsers>(red.Get())->AddUser(circle->Unknown()), S_OK);
  EXPECT_EQ(circle->style().fill, RGB(255, 0, 0));
  EXPECT_EQ(InUse(fill.Get()), 0);
  // This circle is not filed in the document, and Reset gives up the test's reference to it. If
  // the fill kept its users alive, the count would stay at 1.
  auto loose = host::CircleElement::Create();
  ASSERT_EQ(host::QueryPtr<IZStyleUsers>(fill.Get())->AddUser(loose->Unknown()), S_OK);
  EXPECT_EQ(InUse(fill.Get()), 1);
  loose.Reset();
  EXPECT_EQ(InUse(fill.Get()), 0) << "a user that goes leaves the style";
}

TEST_F(StylesFillStyleTest, AnAreaTakesItsColourFromTheFillItIsSetFrom) {
  auto area = CreateByClass<IZAreaSymbology>(kAreaSymbologyClass);
  const auto areaSymbology = host::QueryPtr<IZSymbology>(area.Get());
  EXPECT_EQ(area->SetFillKind(0), E_INVALIDARG);
  EXPECT_EQ(area->SetFillKind(2), E_INVALIDARG);
  ASSERT_EQ(area->SetFillKind(kSolidAreaFill), S_OK);
  ComPtr<IUnknown> parent;
  // S_FALSE is a success code meaning that no parent is set yet, so callers have to compare the
  // exact value; SUCCEEDED would not tell it from the S_OK expected after SetFrom.
  EXPECT_EQ(areaSymbology->Get(parent.Out()), S_FALSE);
  EXPECT_EQ(areaSymbology->SetFrom(nullptr), E_INVALIDARG);
  EXPECT_EQ(areaSymbology->SetFrom(area.Get()), E_INVALIDARG) << "an area is no fill symbology";
  auto fill = Fill(kBlue);
  ASSERT_EQ(areaSymbology->SetFrom(fill.Get()), S_OK);
  EXPECT_EQ(areaSymbology->Get(parent.Out()), S_OK);
  EXPECT_NE(parent.Get(), nullptr);
  auto circle = FiledCircle();
  ASSERT_EQ(host::QueryPtr<IZStyleUsers>(area.Get())->AddUser(circle->Unknown()), S_OK);
  EXPECT_EQ(circle->style().fill, kBlue);
  EXPECT_EQ(InUse(area.Get()), 1);
  EXPECT_EQ(InUse(fill.Get()), 0) << "the element uses the area, not the fill behind it";
  // The link goes one way, from area to fill: a fill cannot be set from an area. The last check
  // below refuses a style as the user of a style, since users are elements.
  EXPECT_EQ(host::QueryPtr<IZSymbology>(fill.Get())->SetFrom(area.Get()), E_FAIL);
  EXPECT_EQ(fill->Set(nullptr), E_POINTER);
  EXPECT_EQ(host::QueryPtr<IZStyleUsers>(fill.Get())->AddUser(fill.Get()), E_INVALIDARG);
}

TEST_F(StylesFillStyleTest, TheFillColourIsSavedWithTheElementAndReadBack) {
  auto circle = FiledCircle();
  // The test's reference to the fill ends with this statement, and the colour must still be in the
  // circle's look when the document is saved.
  ASSERT_EQ(host::QueryPtr<IZStyleUsers>(Fill(kBlue).Get())->AddUser(circle->Unknown()), S_OK);
  const nlohmann::json saved = host::SaveDocument(Document());
  ASSERT_EQ(saved["elements"].size(), 1u);
  EXPECT_EQ(saved["elements"][0]["style"]["fill"], kBlue) << saved.dump();
  std::string error;
  ASSERT_TRUE(host::LoadDocument(Document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(Document()), saved);
  struct Case {
    const char* meaning;
    nlohmann::json fill;
  };
  // The colours at the edge are 0xFFFFFF, the largest in 24 bits, and 0x1000000, one past it.
  // Damage goes into a fresh copy of the good file, so a refusal has a single cause.
  for (const Case& each : {Case{"a negative colour", -1}, Case{"past 24 bits", 0x1000000}, Case{"a text", "blue"}}) {
    nlohmann::json damaged = saved;
    damaged["elements"][0]["style"]["fill"] = each.fill;
    EXPECT_FALSE(host::LoadDocument(Document(), damaged, &error)) << each.meaning;
    EXPECT_NE(error.find("fill colour"), std::string::npos) << each.meaning << ": " << error;
  }
}

}  // namespace
