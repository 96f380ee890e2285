// The preferences file: every value read back with its type, a damaged file
// reported and replaced by empty stores, and where the file lives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/prefs/preferences_file.h"

namespace {

using Json = nlohmann::ordered_json;

// Takes preference stores through the file and back and checks what survives. Put and Get reach a
// value by store, section and key, with VARIANTs going in and coming out, so the type can be
// checked as well as the value. Loading replaces whatever the stores held: a missing file gives
// empty stores and success, a damaged one gives empty stores, a failure and a reason. A second
// fixture covers the choice of the file's path, which depends on the environment alone.
class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named here but not created: one test needs it absent to see that saving makes
    // it.
    folder_ = std::filesystem::temp_directory_path() /
              ("prefs_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A seed can come up again, so remains of an earlier run under the same name are cleared
    // first.
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Stores a value in the first store's section "S".
  void Put(std::size_t store, const char* section, const char* key, const VARIANT& value) {
    // Open makes the section when the store has none of that name. The store is an index from 0,
    // whereas the load messages count stores from 1.
    ASSERT_EQ(stores_.stores[store]->Open(platform::Utf8ToUtf16(section))->values().Set(platform::Utf8ToUtf16(key),
                                                                                         value),
              S_OK);
  }
  // Item looks a key up by VARIANT, so the key is wrapped in a BSTR and freed here. The value
  // returned belongs to the caller, who must clear it when it holds a string.
  VARIANT Get(std::size_t store, const char* section, const char* key) {
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = platform::BstrFromUtf8(key);
    VARIANT value{};
    stores_.stores[store]->Open(platform::Utf8ToUtf16(section))->values().Item(name, &value);
    VariantClear(&name);
    return value;
  }

  std::filesystem::path folder_;
  host::PreferenceStores stores_;
};

TEST_F(PrefsFileTest, EveryValueReadsBackWithItsType) {
  VARIANT value{};
  value.vt = VT_BOOL;
  value.boolVal = VARIANT_TRUE;
  Put(0, "Kestrova", "ConstraintDisplay", value);
  value.boolVal = 1;  // as the system stores true
  Put(0, "Kestrova", "ShowRelationshipOnPause", value);
  // Reset before each change of type, so no bytes of the previous member stay in the union.
  value = VARIANT{};
  value.vt = VT_I2;
  // The smallest I2, and further down 0x7FFFFFFF, the largest I4: the ends of the ranges must
  // pass.
  value.iVal = -32768;
  Put(2, "Precision", "PinRunFlags", value);
  value = VARIANT{};
  value.vt = VT_I4;
  value.lVal = 0x7FFFFFFF;
  Put(0, "Kestrova", "ToleranceZone", value);
  value = VARIANT{};
  value.vt = VT_R4;
  value.fltVal = 0.25f;
  Put(1, "Options-General", "Single", value);
  value = VARIANT{};
  value.vt = VT_R8;
  // JSON has no number for infinity, so the file needs another form for it, and that form must
  // come back as an R8.
  value.dblVal = -std::numeric_limits<double>::infinity();
  Put(2, "Precision", "Rotation", value);
  value = VARIANT{};
  value.vt = VT_BSTR;
  value.bstrVal = platform::BstrFromUtf8("0,1,1,EndPoint \xC3\xA9");
  Put(0, "Kestrova", "EndPoint", value);
  // The string is freed before anything is saved, so the text read back at the end must come from
  // the store's own copy.
  VariantClear(&value);

  // Neither the test's folder nor "deep" exists yet; saving has to create both.
  const std::string path = (folder_ / "deep" / "preferences.json").string();
  std::string error;
  ASSERT_TRUE(host::SavePreferencesFile(path, stores_, &error)) << error;
  host::PreferenceStores loaded;
  ASSERT_TRUE(host::LoadPreferencesFile(path, loaded, &error)) << error;
  // Compares all values at once in their saved form; the single reads below check that the types
  // in memory are right too.
  EXPECT_EQ(host::SavePreferences(loaded), host::SavePreferences(stores_));
  // ToleranceZone was the third key put into this section, so it stands at index 2. Sorted by name
  // it would come after EndPoint and stand at 3.
  EXPECT_EQ(loaded.stores[0]->sections()[0].section->values().entries()[2].key, u"ToleranceZone")
      << "values keep their order";

  // Get reads from stores_, so the loaded stores take its place.
  std::swap(stores_, loaded);
  VARIANT read = Get(2, "Precision", "PinRunFlags");
  EXPECT_EQ(read.vt, VT_I2);
  EXPECT_EQ(read.iVal, -32768);
  read = Get(2, "Precision", "Rotation");
  EXPECT_EQ(read.vt, VT_R8);
  // isinf accepts both signs, hence the second check.
  EXPECT_TRUE(std::isinf(read.dblVal) && read.dblVal < 0);
  read = Get(1, "Options-General", "Single");
  EXPECT_EQ(read.vt, VT_R4);
  EXPECT_EQ(read.fltVal, 0.25f);
  read = Get(0, "Kestrova", "ConstraintDisplay");
  EXPECT_EQ(read.vt, VT_BOOL);
  EXPECT_EQ(read.boolVal, VARIANT_TRUE);
  read = Get(0, "Kestrova", "ShowRelationshipOnPause");
  EXPECT_EQ(read.boolVal, 1) << "the stored number is kept";
  read = Get(0, "Kestrova", "EndPoint");
  EXPECT_EQ(platform::BstrToUtf8(read.bstrVal), "0,1,1,EndPoint \xC3\xA9");
  VariantClear(&read);
}

TEST_F(PrefsFileTest, AMissingFileGivesEmptyStores) {
  VARIANT value{};
  value.vt = VT_I4;
  // Puts a value in first, so that the empty store afterwards is the work of the load.
  Put(0, "Kestrova", "IntentZone", value);
  std::string error;
  EXPECT_TRUE(host::LoadPreferencesFile((folder_ / "none.json").string(), stores_, &error));
  EXPECT_TRUE(stores_.stores[0]->sections().empty());
}

TEST_F(PrefsFileTest, ADamagedFileIsReportedAndLeavesEmptyStores) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  // Each reason is a fragment that must occur in the message. Where a store is named the count is
  // from 1, so the unknown type in the last of the three is reported as store 3. The value 40000
  // is whole but above 32767, and 1.5 lies in the range of an I4 but is not whole.
  const Case cases[] = {
      {"not JSON", "{\"stores\": [", "not a JSON file"},
      {"no stores", "{}", "a list of three stores"},
      {"two stores", "{\"stores\": [{}, {}]}", "a list of three stores"},
      {"store not an object", "{\"stores\": [[], {}, {}]}", "store 1: a store must be an object"},
      {"section not an object", "{\"stores\": [{}, {\"S\": 3}, {}]}", "store 2: section 'S' must be"},
      {"unknown type", "{\"stores\": [{}, {}, {\"S\": {\"K\": {\"type\": \"DATE\", \"value\": 1}}}]}",
       "store 3: section 'S', key 'K': the type must be"},
      {"no value", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"I4\"}}}, {}, {}]}", "needs a \"type\" and a \"value\""},
      {"I2 too large", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"I2\", \"value\": 40000}}}, {}, {}]}",
       "-32768 to 32767"},
      {"I4 not whole", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"I4\", \"value\": 1.5}}}, {}, {}]}", "fits 32 bits"},
      {"BOOL as text", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"BOOL\", \"value\": \"yes\"}}}, {}, {}]}",
       "true, false or a whole number"},
      {"R8 as word", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"R8\", \"value\": \"big\"}}}, {}, {}]}",
       "must be a number"},
      {"BSTR as number", "{\"stores\": [{\"S\": {\"K\": {\"type\": \"BSTR\", \"value\": 1}}}, {}, {}]}",
       "must be a text"},
      {"empty key", "{\"stores\": [{\"S\": {\"\": {\"type\": \"I4\", \"value\": 1}}}, {}, {}]}", "needs a key"},
  };
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "preferences.json").string();
  for (const Case& each : cases) {
    VARIANT value{};
    value.vt = VT_I4;
    // Filled again in each round, because the failed load of the round before emptied the stores.
    Put(1, "Kept", "Before", value);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << each.text;
    std::string error;
    EXPECT_FALSE(host::LoadPreferencesFile(path, stores_, &error)) << each.name;
    EXPECT_NE(error.find(each.reason), std::string::npos) << each.name << ": " << error;
    for (const auto& store : stores_.stores) EXPECT_TRUE(store->sections().empty()) << each.name;
  }
}

// One bad hand edit must not cost the user every setting: the damaged file
// is moved aside, named in the warning, and the defaults saved at exit leave it.
TEST_F(PrefsFileTest, ADamagedFileIsKeptBesideTheNewOne) {
  std::filesystem::create_directories(folder_);
  const std::string path = (folder_ / "preferences.json").string();
  // One text is sound JSON with a wrong section and the other breaks off; both kinds must be kept.
  const std::string damaged[] = {"{\"stores\": [{\"S\": {\"K\": 3}}, {}, {}]}", "{\"stores\": ["};
  // The first copy takes the plain name; the second finds it in use and gets a number, starting at
  // 2.
  const std::string keptAs[] = {path + ".damaged", path + ".damaged-2"};
  for (int i = 0; i < 2; ++i) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged[i];
    std::string error;
    EXPECT_FALSE(host::LoadPreferencesFile(path, stores_, &error));
    EXPECT_NE(error.find("the damaged file is kept as " + keptAs[i]), std::string::npos) << error;
    // Stands for the save at exit: the stores are empty after the failed load, and saving them
    // must touch only the original path.
    ASSERT_TRUE(host::SavePreferencesFile(path, stores_, &error)) << error;
  }
  for (int i = 0; i < 2; ++i) {
    std::ifstream kept(keptAs[i], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, damaged[i]) << "an earlier damaged copy is not overwritten";
  }
  std::string error;
  EXPECT_TRUE(host::LoadPreferencesFile(path, stores_, &error)) << "the new file holds the defaults: " << error;
}

// Clears the variables that decide the path before each test and restores them afterwards, so that
// neither the user's environment nor an earlier test has a say.
class PrefsFilePathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied before unsetenv, after which the pointer from getenv may no longer be
      // valid. The optional tells a variable that was not set from one set to an empty text.
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // saved_ was filled in the order of kNames, so one index serves both.
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[] = {"SKETCH_HOST_PREFERENCES", "XDG_CONFIG_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(PrefsFilePathTest, TheFileIsChosenBySettingThenConfigurationFolderThenHome) {
  EXPECT_EQ(host::PreferencesFilePath(), "") << "no home is known";
  // The variables are added one by one and none is removed, so each new answer also shows that the
  // later variable wins over those set before it.
  setenv("HOME", "/home/user", 1);
  EXPECT_EQ(host::PreferencesFilePath(), "/home/user/.config/sketch-host/preferences.json");
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  EXPECT_EQ(host::PreferencesFilePath(), "/home/user/.config/sketch-host/preferences.json")
      << "a relative configuration folder is ignored";
  setenv("XDG_CONFIG_HOME", "/srv/config", 1);
  EXPECT_EQ(host::PreferencesFilePath(), "/srv/config/sketch-host/preferences.json");
  // This setting is the path of the file itself; no folder or file name is added to it.
  setenv("SKETCH_HOST_PREFERENCES", "/tmp/case/preferences.json", 1);
  EXPECT_EQ(host::PreferencesFilePath(), "/tmp/case/preferences.json");
}

}  // namespace
