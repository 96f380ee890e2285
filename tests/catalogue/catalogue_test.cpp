// The class catalogue against the registry file generated beside it: what the
// code compiles against and what the host looks up must name the same classes.
// Runs in the folder the host loads from, where registry.json is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/class_ids.h"
#include "platform/com/guid.h"

namespace {

using catalogue::CatalogueEntry;
using catalogue::kCatalogue;

const std::string kRoot = "HKEY_CLASSES_ROOT\\";

// The parsed file is shared by the tests of this fixture: read once before the first, freed after
// the last, and only read in between. A test that changed it would affect those that run later.
class RegistryFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto path = std::filesystem::current_path() / "registry.json";
    std::ifstream in(path);
    ASSERT_TRUE(in) << "no " << path << ": run the tests from the build's bin folder";
    // Parentheses matter here: with braces, some compilers would wrap the parsed value in a
    // one-element array.
    registry_ = new nlohmann::json(nlohmann::json::parse(in));
  }
  static void TearDownTestSuite() {
    delete registry_;
    registry_ = nullptr;
  }

  // The default value of a key, or "<missing>" when the key is not there.
  static std::string DefaultValue(const std::string& key) {
    // Lookup is by exact spelling, case included. The marker text for an absent key makes a
    // comparison fail with a readable message, where a direct lookup would throw.
    const auto found = registry_->find(key);
    if (found == registry_->end()) return "<missing>";
    return found->at("").get<std::string>();
  }

  static std::string ClassKey(const CatalogueEntry& entry) { return kRoot + "CLSID\\" + GuidToString(entry.clsid); }

  static inline nlohmann::json* registry_ = nullptr;
};

// Registry key names ignore case, so ProgIDs are grouped the same way.
std::string KeyName(std::string name) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Maps each lower-case ProgID to the names of its classes, in catalogue order. Classes without a
// ProgID are left out, so a caller must skip them before looking one up with at().
std::map<std::string, std::vector<std::string>> ClassesByProgId() {
  std::map<std::string, std::vector<std::string>> classes;
  for (const auto& entry : kCatalogue) {
    if (*entry.progId != '\0') classes[KeyName(entry.progId)].push_back(entry.className);
  }
  return classes;
}

TEST_F(RegistryFile, EveryKeyHoldsOnlyAStringDefaultValue) {
  ASSERT_TRUE(registry_->is_object());
  for (const auto& [key, values] : registry_->items()) {
    // The fatal checks come before the accesses that depend on them, so a malformed key is
    // reported by name and at() is not reached without its member.
    ASSERT_TRUE(values.is_object()) << key;
    EXPECT_EQ(values.size(), 1u) << key;
    ASSERT_TRUE(values.contains("")) << key;
    EXPECT_TRUE(values.at("").is_string()) << key;
  }
}

TEST_F(RegistryFile, EveryClassIsRegisteredWithItsLibraryAndProgId) {
  for (const auto& entry : kCatalogue) {
    SCOPED_TRACE(entry.className);
    const std::string key = ClassKey(entry);
    EXPECT_EQ(DefaultValue(key), entry.className);
    // The catalogue holds the library's bare name, so "profile" must appear in the file as
    // "profile.so".
    EXPECT_EQ(DefaultValue(key + "\\InprocServer32"), std::string(entry.library) + ".so");
    if (*entry.progId != '\0') {
      EXPECT_EQ(DefaultValue(key + "\\ProgID"), entry.progId);
    } else {
      // A class without a ProgID must have no such key at all; an empty value would fail too.
      EXPECT_FALSE(registry_->contains(key + "\\ProgID"));
    }
  }
}

TEST_F(RegistryFile, OnlyAProgIdOfOneClassLeadsToItsClassIdentifier) {
  const auto classes = ClassesByProgId();
  for (const auto& entry : kCatalogue) {
    if (*entry.progId == '\0') continue;
    SCOPED_TRACE(entry.progId);
    const std::string key = kRoot + entry.progId + "\\CLSID";
    // Sharing is judged without regard to case, while the key looked up keeps the entry's own
    // spelling. Each class of a shared ProgID therefore checks that its own spelling is absent.
    if (classes.at(KeyName(entry.progId)).size() == 1) {
      EXPECT_EQ(DefaultValue(key), GuidToString(entry.clsid));
    } else {
      EXPECT_FALSE(registry_->contains(key)) << "a shared ProgID cannot choose between its classes";
    }
  }
}

// Works in the opposite direction to the tests above: it collects the two to four keys each class
// may have, then looks for strays in the file. The key of a shared ProgID is let through here, as
// the previous test is the one that forbids it.
TEST_F(RegistryFile, HoldsNoKeyOfAClassOutsideTheCatalogue) {
  std::set<std::string> expected;
  for (const auto& entry : kCatalogue) {
    const std::string key = ClassKey(entry);
    expected.insert({key, key + "\\InprocServer32"});
    if (*entry.progId != '\0') {
      expected.insert(key + "\\ProgID");
      expected.insert(kRoot + entry.progId + "\\CLSID");
    }
  }
  for (const auto& [key, values] : registry_->items()) EXPECT_TRUE(expected.contains(key)) << key;
}

TEST(Catalogue, CountsTheClassesOfEachLibrary) {
  const std::map<std::string, int> expected = {{"sketch2d", 106}, {"profile", 8}, {"profiledata", 7}, {"partio", 3}};
  std::map<std::string, int> counted;
  for (const auto& entry : kCatalogue) ++counted[entry.library];
  // Whole maps are compared, so a class in a new library fails as surely as a changed count.
  // Adding or removing a class means updating the numbers above, 124 in all.
  EXPECT_EQ(counted, expected);
}

// The callout command has a name of its own, so "Text_Command" starts the
// text command alone.
TEST(Catalogue, TheOnlySharedProgIdIsTheArcCommands) {
  std::map<std::string, std::vector<std::string>> shared;
  // The names are taken by copy so that they can be sorted, which keeps the result independent of
  // catalogue order. The expected list must be in sorted order as well.
  for (auto [progId, classes] : ClassesByProgId()) {
    std::sort(classes.begin(), classes.end());
    if (classes.size() > 1) shared[progId] = classes;
  }
  const std::map<std::string, std::vector<std::string>> expected = {
      {"arc_command", {"SkArcCenterCmd", "SkArcCmd"}},
  };
  EXPECT_EQ(shared, expected);
}

TEST(Catalogue, ToggleClassesAreTheThreeWhoseStateTheHostAsks) {
  std::set<std::string> toggles;
  for (const auto& entry : kCatalogue) {
    if (std::string(entry.kind) == "toggle") toggles.insert(entry.className);
  }
  // Comparing sets catches both a missing toggle and an additional one, whatever their order in
  // the catalogue.
  EXPECT_EQ(toggles, (std::set<std::string>{"KestrovaMenuToggle", "SheetViewMenuToggle", "ZPinPointCmd"}));
}

TEST(Catalogue, HandleObjectsAndOnlyTheyCarryTheHandleProgIdSuffix) {
  for (const auto& entry : kCatalogue) {
    const std::string progId = entry.progId;
    const bool hsoName = progId.ends_with("_HSO");
    // Comparing the two conditions for equality tests both directions at once: the suffix on
    // another kind fails, and so does a handle without it, including one with an empty ProgID. The
    // suffix is matched with its case.
    EXPECT_EQ(hsoName, std::string(entry.kind) == "handle") << entry.className;
  }
}

}  // namespace
