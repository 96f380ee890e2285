// The document's own options go into its file and come back with their
// types; a file with damaged options changes neither the options nor the
// elements.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/elements/line_element.h"
#include "platform/com/bstr.h"

namespace {

using host::ComPtr;

// Each test gets its own running application, started before it and shut down after it. The
// helpers reach the option values through the application's document, so what a test sets is what
// SaveDocument writes and what LoadDocument replaces.
class DocumentPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::PreferenceValues& values() { return application_->document().preferenceSet().values(); }
  // Uses up the caller's VARIANT: the parameter is a bitwise copy that shares a BSTR's pointer,
  // and VariantClear frees that string here. The caller must neither read nor clear its own
  // variant afterwards.
  void Set(std::u16string_view key, VARIANT value) {
    ASSERT_EQ(values().Set(key, value), S_OK);
    VariantClear(&value);
  }
  static VARIANT Long(LONG number) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = number;
    return value;
  }

  ComPtr<host::Application> application_;
};

// The keys are set in an order that is neither ascending nor descending, so the checks by index
// would catch a store or a file that sorts them.
TEST_F(DocumentPreferencesTest, OptionsComeBackInTheirOrderWithTheirTypes) {
  VARIANT text{};
  text.vt = VT_BSTR;
  text.bstrVal = platform::BstrFromUtf8("Metric");
  VARIANT real{};
  real.vt = VT_R8;
  real.dblVal = 0.25;
  Set(u"Units", text);
  Set(u"Zone", Long(7));
  Set(u"Grid", real);
  const nlohmann::json saved = host::SaveDocument(application_->document());
  ASSERT_EQ(saved["preferences"].size(), 3u);
  EXPECT_EQ(saved["preferences"][0], (nlohmann::json{{"key", "Units"}, {"type", "BSTR"}, {"value", "Metric"}}));
  EXPECT_EQ(saved["preferences"][1]["type"], "I4");

  // Emptied first, so that whatever is found afterwards can only have come from the load.
  values().Clear();
  std::string error;
  ASSERT_TRUE(host::LoadDocument(application_->document(), saved, &error)) << error;
  // Stops the test on a wrong count, because the lines below index entry 2 directly.
  ASSERT_EQ(values().Count(), 3);
  EXPECT_EQ(values().entries()[2].key, u"Grid");
  EXPECT_EQ(values().entries()[2].value.vt, VT_R8);
  EXPECT_EQ(values().entries()[2].value.dblVal, 0.25);
  EXPECT_EQ(host::SaveDocument(application_->document()), saved);
}

TEST_F(DocumentPreferencesTest, ADocumentWithoutOptionsSavesNone) {
  EXPECT_FALSE(host::SaveDocument(application_->document()).contains("preferences"));
}

// The document starts with one line and one option, so a refused load that had already dropped or
// replaced either would show in the comparison with the earlier save.
TEST_F(DocumentPreferencesTest, DamagedOptionsAreRefusedAndChangeNothing) {
  auto line = host::LineElement::Create();
  line->SetEndPoint(5, 5);
  ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  Set(u"Zone", Long(7));
  const nlohmann::json before = host::SaveDocument(application_->document());
  struct Case {
    const char* why;
    nlohmann::json preferences;
    const char* reason;
  };
  // Each reason is a fragment of the expected message, in which entries count from 1. 70000 is
  // refused because an I2 ends at 32767. In the last case entry 1 is valid, so a loader that
  // stored entries while still checking them would leave "A" behind.
  const Case cases[] = {
      {"not a list", nlohmann::json::object(), "'preferences' must be a list"},
      {"no key", {{{"type", "I4"}, {"value", 1}}}, "preference 1: needs a 'key'"},
      {"empty key", {{{"key", ""}, {"type", "I4"}, {"value", 1}}}, "preference 1: needs a 'key'"},
      {"unknown type", {{{"key", "A"}, {"type", "I8"}, {"value", 1}}}, "preference 1: the type must be"},
      {"value out of range", {{{"key", "A"}, {"type", "I2"}, {"value", 70000}}}, "preference 1: an I2 value"},
      {"second entry bad",
       {{{"key", "A"}, {"type", "I4"}, {"value", 1}}, {{"key", "B"}, {"type", "BSTR"}, {"value", 3}}},
       "preference 2: a BSTR value must be a text"},
  };
  for (const Case& each : cases) {
    // The element list is valid but empty, so the options are the only damage, and a load that
    // went through would remove the line.
    nlohmann::json file = nlohmann::json{{"format", "sketch-document/1"}, {"elements", nlohmann::json::array()}};
    file["preferences"] = each.preferences;
    std::string error;
    EXPECT_FALSE(host::LoadDocument(application_->document(), file, &error)) << each.why;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.why << ": " << error;
    EXPECT_EQ(host::SaveDocument(application_->document()), before) << each.why;
  }
}

}  // namespace
