// Deleting a named line style from the document's table: its elements, those
// of styles derived from it among them, and the active style when it was
// that one, take "Normal", which itself cannot be deleted; the based-on name
// a style is made with is kept and saved.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/line_element.h"
#include "host/styles/style_file.h"
#include "host/styles/style_manager.h"

namespace {

using host::ComPtr;
using host::LineStyle;

class StylesDeletionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    IUnknown* made = nullptr;
    ASSERT_EQ(Table().Create(u"Hidden", u"Normal", &made), S_OK);
    made->Release();
  }
  void TearDown() override { application_->Shutdown(); }
  host::StyleManager& Manager() { return application_->document().styleManager(); }
  host::StyleTable& Table() { return Manager().table(); }
  // A filed line that takes the style.
  ComPtr<host::LineElement> FiledLine(LineStyle* style) {
    auto line = host::LineElement::Create();
    EXPECT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    line->UseStyle(style);
    return line;
  }

  ComPtr<host::Application> application_;
};

TEST_F(StylesDeletionTest, TheStylesElementsAndTheActiveStyleTakeNormal) {
  LineStyle* hidden = Table().Find("Hidden");
  host::ElementStyle red = hidden->Look();
  red.color = RGB(255, 0, 0);
  const auto plain = FiledLine(hidden);
  const auto derived = FiledLine(hidden->Giving(red).Get());
  Manager().SetActiveLineStyle(hidden);
  ASSERT_EQ(Table().Delete(u"Hidden"), S_OK);
  EXPECT_EQ(Table().Find("Hidden"), nullptr);
  LineStyle* normal = Table().Find("Normal");
  EXPECT_EQ(plain->lineStyle(), normal);
  EXPECT_EQ(derived->lineStyle(), normal) << "a style derived from the deleted one goes too";
  EXPECT_EQ(derived->style().name, "Normal");
  EXPECT_EQ(Manager().activeLineStyle(), normal);
}

TEST_F(StylesDeletionTest, NormalAndUnknownNamesAreRefused) {
  EXPECT_EQ(Table().Delete(u"Normal"), E_INVALIDARG);
  EXPECT_EQ(Table().Delete(u"Nothing"), E_INVALIDARG);
  EXPECT_EQ(Table().Delete(nullptr), E_POINTER);
  EXPECT_EQ(Table().styles().size(), 2u);
}

TEST_F(StylesDeletionTest, TheBasedOnNameIsSavedAndReadBack) {
  const nlohmann::json saved = host::SaveStyles(Manager());
  ASSERT_EQ(saved["line"][1]["basedOn"], "Normal");
  EXPECT_FALSE(saved["line"][0].contains("basedOn")) << "a style on none says nothing";
  host::SavedStyles read;
  std::string error;
  ASSERT_TRUE(host::ReadStyles(saved, &read, &error)) << error;
  host::ApplyStyles(Manager(), read);
  EXPECT_EQ(Table().Find("Hidden")->basedOn(), "Normal");
  nlohmann::json bad = saved;
  bad["line"][1]["basedOn"] = 5;
  EXPECT_FALSE(host::ReadStyles(bad, &read, &error));
}

}  // namespace
