// The placement settings: defaults, a round trip through the preferences,
// and a ribbon without the display-type button, whose settings are neither
// read nor written while the affixes always are.
#include <gtest/gtest.h>

#include <set>

#include "annotation/dim_placement_settings.h"
#include "host/application/application.h"

namespace {

// Each test starts an application and drives ExchangeDimPlacementSettings, whose last argument
// picks the direction: true writes the struct to the preferences, false fills it from them. The
// predicate in the middle answers, by control id, whether the ribbon has that control. Section and
// Stored reach through application_, so they work only between SetUp and TearDown. Stored looks
// into the section itself, so a test can tell a key that was left out from one that was written.
class DimPlacementSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }
  host::PreferenceValues& Section() { return application_->preferences().stores[0]->Open(u"Dimension")->values(); }
  // Only the success of Item counts; the value is dropped unseen. VariantClear frees the string
  // allocated for name, so it needs no SysFreeString.
  bool Stored(const char16_t* key) {
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(key);
    VARIANT value{};
    const bool found = SUCCEEDED(Section().Item(name, &value));
    VariantClear(&name);
    VariantClear(&value);
    return found;
  }

  host::ComPtr<host::Application> application_;
};

const auto kEveryControl = [](int) { return true; };

TEST_F(DimPlacementSettingsTest, NothingStoredGivesTheDefaults) {
  DimPlacementSettings settings;
  // Starting from values other than the defaults shows that reading overwrites the struct: 0 and 3
  // must both come back as 1.
  settings.driving = 0;
  settings.axis = 3;
  ASSERT_EQ(ExchangeDimPlacementSettings(&settings, kEveryControl, false), S_OK);
  EXPECT_EQ(settings.driving, 1);
  EXPECT_EQ(settings.jog, 0);
  EXPECT_EQ(settings.axis, 1);
  EXPECT_EQ(settings.displayType, 1);
  EXPECT_EQ(settings.prefix, "");
}

TEST_F(DimPlacementSettingsTest, WrittenSettingsAreReadBack) {
  DimPlacementSettings written;
  written.driving = 0;
  written.jog = 1;
  written.axis = 2;
  written.displayType = 4;
  written.upperTolerance = "0.1";
  written.toleranceClass = "H7";
  written.prefix = "2x";
  written.subfix = "typ";
  ASSERT_EQ(ExchangeDimPlacementSettings(&written, kEveryControl, true), S_OK);
  // A fresh struct, so the values compared below can only have come through the preferences.
  DimPlacementSettings read;
  ASSERT_EQ(ExchangeDimPlacementSettings(&read, kEveryControl, false), S_OK);
  EXPECT_EQ(read.driving, 0);
  EXPECT_EQ(read.jog, 1);
  EXPECT_EQ(read.axis, 2);
  EXPECT_EQ(read.displayType, 4);
  EXPECT_EQ(read.upperTolerance, "0.1");
  EXPECT_EQ(read.toleranceClass, "H7");
  EXPECT_EQ(read.prefix, "2x");
  EXPECT_EQ(read.subfix, "typ");
}

TEST_F(DimPlacementSettingsTest, WithoutTheDisplayTypeButtonItsSettingsStayOut) {
  const std::set<int> missing = {1209};
  const auto hasControl = [&missing](int id) { return missing.count(id) == 0; };
  DimPlacementSettings written;
  written.displayType = 3;
  written.toleranceClass = "H7";
  written.prefix = "2x";
  ASSERT_EQ(ExchangeDimPlacementSettings(&written, hasControl, true), S_OK);
  EXPECT_FALSE(Stored(u"DisplayType"));
  EXPECT_FALSE(Stored(u"ToleranceClass"));
  EXPECT_TRUE(Stored(u"Prefix"));
  EXPECT_TRUE(Stored(u"Driving"));

  // The second write offers display type 3 and class H7 with every control present. The read
  // without 1209 must still give 1 and an empty class, so the control decides and not the absence
  // of a key.
  ASSERT_EQ(ExchangeDimPlacementSettings(&written, kEveryControl, true), S_OK);
  DimPlacementSettings read;
  ASSERT_EQ(ExchangeDimPlacementSettings(&read, hasControl, false), S_OK);
  EXPECT_EQ(read.displayType, 1) << "a missing control: the default, whatever is stored";
  EXPECT_EQ(read.toleranceClass, "");
  EXPECT_EQ(read.prefix, "2x");
}

}  // namespace
