// The saved document: what it holds, that it reads back the same, and that a
// damaged file is refused without changing the document.
#include "host/application/document_file.h"

#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/line_element.h"

namespace {

using host::ComPtr;
using host::LineElement;

class DocumentFileTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  void FileLine(double x1, double y1, double x2, double y2, COLORREF color = RGB(0, 0, 0)) {
    auto line = LineElement::Create();
    line->SetStartPoint(x1, y1);
    line->SetEndPoint(x2, y2);
    line->SetColor(color);
    ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  }

  ComPtr<host::Application> application_;
};

TEST_F(DocumentFileTest, ASavedDocumentReadsBackTheSame) {
  FileLine(0, 0, 10, 0);
  FileLine(10, 0, 10, 5.25, RGB(255, 0, 0));
  const nlohmann::json saved = host::SaveDocument(application_->document());
  ASSERT_EQ(saved["elements"].size(), 2u);
  EXPECT_EQ(saved["elements"][1]["id"], 2);
  EXPECT_EQ(saved["elements"][1]["kind"], "line");
  EXPECT_EQ(saved["elements"][1]["style"]["color"], 255);
  EXPECT_EQ(saved["elements"][1]["geometry"]["end"], nlohmann::json::array({10.0, 5.25}));

  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
}

TEST_F(DocumentFileTest, ADamagedFileChangesNothing) {
  FileLine(0, 0, 1, 1);
  const nlohmann::json before = host::SaveDocument(application_->document());
  const auto line = [](nlohmann::json change) {
    nlohmann::json element = {{"id", 1},
                              {"kind", "line"},
                              {"owner", 0},
                              {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
                              {"geometry", {{"start", {0.0, 0.0}}, {"end", {1.0, 0.0}}}}};
    element.merge_patch(change);
    return nlohmann::json{{"format", "sketch-document/1"}, {"elements", {element}}};
  };
  struct Case {
    const char* meaning;
    nlohmann::json file;
    const char* reason;
  };
  const Case cases[] = {
      {"not a document", nlohmann::json::array(), "not a document file"},
      {"unknown kind", line({{"kind", "spaceship"}}), "unknown 'kind'"},
      {"point not a pair", line({{"geometry", {{"start", {1.0}}}}}), "'start' must be a point"},
      {"text for a number", line({{"geometry", {{"end", {"1", 2}}}}}), "'end' must be a point"},
      {"negative id", line({{"id", -3}}), "'id' must be a whole number"},
      {"owner missing", line({{"owner", 7}}), "its owner 7 is not in the file"},
      {"colour out of range", line({{"style", {{"color", 16777216}}}}), "'style' needs"},
      {"next id too low", [&] {
         auto file = line(nlohmann::json::object());
         file["nextId"] = 1;
         return file;
       }(),
       "'nextId' must be above"},
  };
  for (const Case& each : cases) {
    std::string error;
    EXPECT_FALSE(host::LoadDocument(application_->document(), each.file, &error)) << each.meaning;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.meaning << ": " << error;
    EXPECT_EQ(host::SaveDocument(application_->document()), before) << each.meaning;
  }
}

}  // namespace
