// The document's styles in its saved file: a new document's styles are left
// out, named and derived looks and the active style read back the same, and
// a damaged styles entry changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/elements/element_base.h"
#include "host/elements/line_element.h"
#include "host/styles/style_manager.h"

namespace {

using host::ComPtr;

// Takes line styles through the document's JSON form and back, to pin down what is written, what
// is restored and what is refused. A test builds styles and lines in a freshly started
// application, saves the document or writes the JSON by hand, and loads it into that same
// document. Loading replaces the style table, so style pointers from before a load are looked up
// again by name afterwards. Saving a second time and comparing with the first JSON catches a loss
// that the single checks miss.
class StylesFileTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& Document() { return application_->document(); }
  host::StyleManager& Manager() { return Document().styleManager(); }
  // The lines are found later by id, and ids follow the order of filing from 1: the second line
  // filed in a test is FindElement(2) and sits at index 1 of the saved elements.
  ComPtr<host::LineElement> FiledLine(host::LineStyle* style) {
    auto line = host::LineElement::Create();
    line->SetEndPoint(10, 0);
    EXPECT_EQ(Document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(style->AddUser(line->Unknown()), S_OK);
    return line;
  }

  ComPtr<host::Application> application_;
};

// A filed line on "Normal" adds an element to the file but no style of its own, so the whole
// "styles" entry stays out rather than being written with default content.
TEST_F(StylesFileTest, ANewDocumentsStylesAreLeftOut) {
  FiledLine(Manager().table().Find("Normal"));
  EXPECT_FALSE(host::SaveDocument(Document()).contains("styles"));
}

// Covers three places a look can live: a named style in the table, a colour set on one element,
// and an active style derived from a named one. The blue and red looks must come back tied to
// their named styles without entering the table.
TEST_F(StylesFileTest, NamedAndDerivedStylesReadBackTheSame) {
  ComPtr<IUnknown> dashed;
  ASSERT_EQ(Manager().table().Create(u"Dashed", nullptr, dashed.Out()), S_OK);
  host::LineStyle* dashedStyle = host::LineStyleOf(dashed.Get());
  // A negative length in second place is kept with its sign through save and load;
  // ADamagedStylesEntryChangesNothing shows a pattern that consists of one negative length being
  // refused.
  const double lengths[] = {3.0, -1.0};
  ASSERT_EQ(dashedStyle->SetDashPattern(2, lengths, 1), S_OK);
  ASSERT_EQ(dashedStyle->SetWidth(0.35), S_OK);
  FiledLine(dashedStyle);
  ComPtr<host::LineElement> red = FiledLine(Manager().table().Find("Normal"));
  // Colouring the line leaves "Normal" itself alone and gives the line a style derived from it,
  // which is why the table still counts two styles when saved.
  ASSERT_EQ(red->SetColor(RGB(255, 0, 0)), S_OK);
  // The pointer that Giving returns is a temporary gone at the end of this statement, so the test
  // holds no reference to the active style from here on.
  Manager().SetActiveLineStyle(dashedStyle->Giving([&] {
    host::ElementStyle look = dashedStyle->Look();
    look.color = RGB(0, 0, 255);
    return look;
  }()).Get());
  const nlohmann::json saved = host::SaveDocument(Document());
  ASSERT_TRUE(saved.contains("styles"));
  // The two are "Normal" and "Dashed". The derived looks are written where they are used: blue in
  // the active entry, red in the style of its element.
  EXPECT_EQ(saved["styles"]["line"].size(), 2u);
  EXPECT_EQ(saved["styles"]["active"]["name"], "Dashed");
  EXPECT_EQ(saved["styles"]["active"]["color"], RGB(0, 0, 255));
  EXPECT_EQ(saved["elements"][0]["style"]["dashes"], nlohmann::json::array({3.0, -1.0}));

  std::string error;
  ASSERT_TRUE(host::LoadDocument(Document(), saved, &error)) << error;
  // Equality of the whole JSON also covers ids, geometry and order, which the checks below do not
  // look at.
  EXPECT_EQ(host::SaveDocument(Document()), saved);
  host::LineStyle* active = Manager().activeLineStyle();
  EXPECT_FALSE(active->IsNamed());
  EXPECT_EQ(active->NamedStyle(), Manager().table().Find("Dashed"));
  auto* loadedRed = host::ElementOf(Document().FindElement(2));
  ASSERT_NE(loadedRed, nullptr);
  EXPECT_EQ(loadedRed->lineStyle()->NamedStyle(), Manager().table().Find("Normal"))
      << "a saved look takes the named style of its name again";
  // Starts at 0 so that a call which leaves it unset cannot pass for a style in use.
  LONG inUse = 0;
  Manager().table().Find("Dashed")->IsInUse(&inUse);
  EXPECT_EQ(inUse, 1);
}

// The order of the flags matters: element 3 is red after plain, element 4 plain after red, and
// element 6 red after red. A loader that carried the previous element's style along would fail at
// one of these.
TEST_F(StylesFileTest, LooksInARowEachTakeTheirOwnStyle) {
  // Plain and red looks alternating: a plain look after a red one is plain
  // again, and each red one has a derived style of its own.
  const bool red[] = {false, false, true, false, true, true, false};
  for (const bool isRed : red) {
    ComPtr<host::LineElement> line = FiledLine(Manager().table().Find("Normal"));
    if (isRed) {
      ASSERT_EQ(line->SetColor(RGB(255, 0, 0)), S_OK);
    }
  }
  const nlohmann::json saved = host::SaveDocument(Document());
  std::string error;
  ASSERT_TRUE(host::LoadDocument(Document(), saved, &error)) << error;
  host::LineStyle* normal = Manager().table().Find("Normal");
  std::vector<host::LineStyle*> derived;
  for (std::size_t i = 0; i < std::size(red); ++i) {
    const host::ElementBase* element = host::ElementOf(Document().FindElement(static_cast<int>(i + 1)));
    ASSERT_NE(element, nullptr);
    host::LineStyle* style = element->lineStyle();
    EXPECT_EQ(style->NamedStyle(), normal) << "element " << i + 1;
    EXPECT_EQ(style == normal, !red[i]) << "element " << i + 1;
    EXPECT_EQ(element->style().color, red[i] ? RGB(255, 0, 0) : RGB(0, 0, 0)) << "element " << i + 1;
    if (red[i]) derived.push_back(style);
  }
  // Sorting the pointers brings equal ones side by side, so adjacent_find reaches the end just
  // when the three red elements have three different styles.
  std::sort(derived.begin(), derived.end());
  EXPECT_EQ(std::adjacent_find(derived.begin(), derived.end()), derived.end()) << "red looks share a derived style";
  EXPECT_EQ(host::SaveDocument(Document()), saved);
}

// The file has no "styles" entry, so "Extra" must be gone after the load and "Normal" be the one
// style left. The first element's colour 255 is RGB(255, 0, 0), unlike the black of "Normal", so
// it gets a derived style and is compared through NamedStyle. The second names a style that the
// new table lacks.
TEST_F(StylesFileTest, AFileWithoutStylesGetsANewDocumentsStyles) {
  ComPtr<IUnknown> extra;
  ASSERT_EQ(Manager().table().Create(u"Extra", nullptr, extra.Out()), S_OK);
  const nlohmann::json file = {
      {"format", "sketch-document/1"},
      {"elements",
       {{{"id", 1},
         {"kind", "line"},
         {"owner", 0},
         {"style", {{"name", "Normal"}, {"color", 255}, {"width", 0.0}, {"dash", 0}}},
         {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}}}},
        {{"id", 2},
         {"kind", "line"},
         {"owner", 0},
         {"style", {{"name", "Gone"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
         {"geometry", {{"start", {0.0, 0.0}}, {"end", {0.0, 1.0}}}}}}}};
  std::string error;
  ASSERT_TRUE(host::LoadDocument(Document(), file, &error)) << error;
  EXPECT_EQ(Manager().table().styles().size(), 1u);
  EXPECT_EQ(Manager().activeLineStyle(), Manager().table().Find("Normal"));
  EXPECT_EQ(host::ElementOf(Document().FindElement(1))->lineStyle()->NamedStyle(), Manager().table().Find("Normal"));
  EXPECT_EQ(host::ElementOf(Document().FindElement(2))->lineStyle(), nullptr) << "a name with no style keeps its look";
  EXPECT_EQ(host::ElementOf(Document().FindElement(2))->style().name, "Gone");
}

// "Kept" is the witness: it is in the document but in none of the files, so a load that replaced
// the table before finding the damage would lose it. The cases share one document, so it has to
// outlast all seven refusals.
TEST_F(StylesFileTest, ADamagedStylesEntryChangesNothing) {
  ComPtr<IUnknown> kept;
  ASSERT_EQ(Manager().table().Create(u"Kept", nullptr, kept.Out()), S_OK);
  const nlohmann::json normal = {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}};
  // Wraps the styles in a file with the right format and no elements, so that the refusal comes
  // from the styles entry.
  const auto withStyles = [](nlohmann::json styles) {
    return nlohmann::json{{"format", "sketch-document/1"}, {"elements", nlohmann::json::array()}, {"styles", styles}};
  };
  nlohmann::json tooManyDashes = normal;
  tooManyDashes["dashes"] = {1, 1, 1, 1, 1, 1, 1};
  nlohmann::json negativeDash = normal;
  negativeDash["dashes"] = {-2.0};
  nlohmann::json other = normal;
  other["name"] = "Other";
  struct Case {
    const char* meaning;
    nlohmann::json styles;
    // A fragment looked for inside the error text, which ties the refusal to the intended check;
    // the rest of the message may change freely.
    const char* reason;
  };
  const Case cases[] = {
      {"not an object", nlohmann::json::array(), "'styles' must hold 'line'"},
      {"no named style", {{"line", nlohmann::json::array()}, {"active", normal}}, "1 to 100000"},
      {"a name used twice", {{"line", {normal, normal}}, {"active", normal}}, "used twice"},
      {"seven dash lengths", {{"line", {tooManyDashes}}, {"active", normal}}, "at most 6 dash lengths"},
      {"a negative dash length", {{"line", {negativeDash}}, {"active", normal}}, "not negative"},
      {"no active style", {{"line", {normal}}}, "'active' is needed"},
      {"an active style not listed", {{"line", {normal}}, {"active", other}}, "is not one of the named"},
  };
  for (const Case& each : cases) {
    std::string error;
    EXPECT_FALSE(host::LoadDocument(Document(), withStyles(each.styles), &error)) << each.meaning;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.meaning << ": " << error;
    EXPECT_NE(Manager().table().Find("Kept"), nullptr) << each.meaning;
  }
}

}  // namespace
