// The dimension ribbon's layout by the environment's registry value: each
// name exactly, and values that are no name, not text or too long.
#include <gtest/gtest.h>

#include <string>

#include "annotation/dim_ribbon_template.h"
#include "host/application/application.h"
#include "platform/win32/errors.h"
#include "platform/win32/registry.h"

namespace {

// ReadDimRibbonTemplate is run against registry values that the tests plant under this key. Store
// creates the key and sets its unnamed default value, StoreText wraps it for strings, and Read
// returns the template id that results. The path is built from the application's own program id
// and environment, so it has to match the one the reader looks up. The tests share the key, which
// is why TearDown deletes it.
const std::string kKeyPath = std::string("Software\\Vantrel\\Applications\\") +
                             host::Application::kApplicationProgId + "\\Environments\\" +
                             host::Application::kEnvironment + "\\CmdInfo\\DimensionRibbon";

class DimRibbonTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override {
    RegDeleteKey(HKEY_LOCAL_MACHINE, kKeyPath.c_str());
    application_->Shutdown();
  }
  // ASSERT_EQ needs a function returning void, and a failure leaves only this helper, not the
  // calling test.
  static void Store(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kKeyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, "", 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static void StoreText(const std::string& text) {
    // The size counts the terminating null, so "PELN" is stored as 5 bytes.
    Store(REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
  }
  static UINT Read() {
    UINT templateId = 0;
    EXPECT_EQ(ReadDimRibbonTemplate(&templateId), S_OK);
    return templateId;
  }

  host::ComPtr<host::Application> application_;
};

TEST_F(DimRibbonTemplateTest, EachNameGivesItsLayoutAndAnythingElseTheDefault) {
  // Has to come before the first StoreText, while the key does not exist yet.
  EXPECT_EQ(Read(), kDefaultDimRibbon) << "no key";
  struct Case {
    const char* value;
    UINT templateId;
  };
  const Case cases[] = {{"PELN", kProfileDimRibbon}, {"DETAIL", kDraftDimRibbon}, {"PART", kPartDimRibbon},
                        {"peln", kDefaultDimRibbon}, {"PELN ", kDefaultDimRibbon}, {"", kDefaultDimRibbon},
                        {"MDRAFT", kDefaultDimRibbon}};
  for (const Case& each : cases) {
    StoreText(each.value);
    EXPECT_EQ(Read(), each.templateId) << "'" << each.value << "'";
  }
}

TEST_F(DimRibbonTemplateTest, AValueThatIsNotTextOrTooLongNamesNoLayout) {
  // A reader that ignored the value's type would see 50 45 4C 4E in memory and take the number for
  // a name.
  const DWORD number = 0x4E4C4550;  // the bytes of "PELN"
  Store(REG_DWORD, &number, sizeof number);
  EXPECT_EQ(Read(), kDefaultDimRibbon);
  // With its null this makes 255 bytes, exactly the limit; the 300 characters below make 301.
  StoreText(std::string(254, 'x'));
  EXPECT_EQ(Read(), kDefaultDimRibbon);
  StoreText(std::string(300, 'P'));
  EXPECT_EQ(Read(), kDefaultDimRibbon) << "longer than the 255 bytes read";
  EXPECT_EQ(ReadDimRibbonTemplate(nullptr), E_POINTER);
}

}  // namespace
