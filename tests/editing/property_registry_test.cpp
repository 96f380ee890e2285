// The property command's registry reading: class identifiers written within
// their buffer and read back only when every part fits, and an element's
// property-like list as the registry gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/property_command.h"
#include "editing/property_registry.h"
#include "framework/create/create_elements.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_class_ids.h"
#include "platform/win32/registry.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

constexpr CLSID kSample = MakeGuid("{0123ABCD-4567-89EF-0A1B-2C3D4E5F6071}");
// 38 characters, so 39 bytes with the terminator. The digits vary from part to part, so a swapped
// or dropped part changes the text.
constexpr const char* kSampleText = "{0123ABCD-4567-89EF-0A1B-2C3D4E5F6071}";

TEST(FormatClassIdTest, WritesAtMostTheBufferAndAlwaysTerminates) {
  struct Case {
    int length;
    std::string text;
    // Counts the bytes written, terminator included: a length of 10 leaves room for 9 characters
    // and answers 10.
    int answer;
  };
  const Case cases[] = {
      {64, kSampleText, 39},
      {39, kSampleText, 39},
      {10, std::string(kSampleText).substr(0, 9), 10},
      {1, "", 1},
  };
  for (const Case& each : cases) {
    char buffer[64];
    // The filler makes a missing terminator or a write past the given length visible.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    EXPECT_EQ(FormatClassId(&kSample, each.length, buffer), each.answer) << each.length;
    EXPECT_EQ(std::string(buffer), each.text) << each.length;
    // Nothing past the given length is touched.
    if (each.length < 64) {
      EXPECT_EQ(buffer[each.length], 'x') << each.length;
    }
  }
  char untouched = 'x';
  // With no room at all not even a terminator is written, and the answer is 0.
  EXPECT_EQ(FormatClassId(&kSample, 0, &untouched), 0);
  EXPECT_EQ(untouched, 'x');
}

TEST(ParseClassIdTest, ReadsBackOnlyIdentifiersWhosePartsFit) {
  CLSID read{};
  ASSERT_TRUE(ParseClassId(kSampleText, &read));
  EXPECT_EQ(read, kSample);
  const char* refused[] = {
      "{0123ABCD-4567-89EF-0A1B-2C3D4E5F60}",      // ten fields
      "{123456789-4567-89EF-0A1B-2C3D4E5F6071}",   // a first part wider than 32 bits
      "{0123ABCD-45678-89EF-0A1B-2C3D4E5F6071}",   // a second part wider than 16 bits
      "not a class",
      "",
  };
  for (const char* text : refused) {
    CLSID untouched = kSample;
    EXPECT_FALSE(ParseClassId(text, &untouched)) << text;
  }
  PropertyCommandPair pair{};
  // A pair is two identifiers joined by a colon; one identifier alone is refused below.
  ASSERT_TRUE(ParseClassIdPair((std::string(kSampleText) + ":" + kSampleText).c_str(), &pair));
  EXPECT_EQ(pair.elementClass, kSample);
  EXPECT_EQ(pair.commandClass, kSample);
  EXPECT_FALSE(ParseClassIdPair(kSampleText, &pair));
}

// Writes the line element's list into the registry, then asks for it through a real line element.
// Entries are subkeys clsid1, clsid2 and so on, each holding its class in the default value.
class PropertyLikeTest : public PlacementScriptTest {
 protected:
  void SetSubKey(int n, const std::string& value) {
    const std::string path = "Software\\Vantrel\\Applications\\CLSID\\" + GuidToString(host::CLSID_LineElement) +
                             "\\PropertyLike\\clsid" + std::to_string(n);
    HKEY key = nullptr;
    // Creates the missing parent keys too, or opens the key if it is already there.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The empty name addresses the key's default value, and the size of a REG_SZ value counts its
    // terminator.
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
  }
  // The list is looked up by the element's class, so the line made here must be of the class
  // SetSubKey writes under. The creation reference is released before returning.
  std::vector<CLSID> ClassesOfALine() {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, Point2d{0, 0}, Point2d{10, 0}), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    std::vector<CLSID> classes;
    EXPECT_EQ(GetPropertyLikeClasses(element, &classes), S_OK);
    element->Release();
    return classes;
  }
};

TEST_F(PropertyLikeTest, WithoutAListTheElementServesItself) {
  EXPECT_EQ(ClassesOfALine(), std::vector<CLSID>{host::CLSID_LineElement});
}

TEST_F(PropertyLikeTest, AMalformedEntryIsSkippedAndTheListGoesOn) {
  SetSubKey(1, GuidToString(host::CLSID_ArcElement));
  SetSubKey(2, "{not-a-class}");
  SetSubKey(3, GuidToString(host::CLSID_CircleElement));
  // The bad second entry neither ends the walk nor leaves a gap: the third follows the first
  // directly.
  EXPECT_EQ(ClassesOfALine(), (std::vector<CLSID>{host::CLSID_ArcElement, host::CLSID_CircleElement}));
}

TEST_F(PropertyLikeTest, SeventeenEntriesAreAllKept) {
  std::vector<CLSID> expected;
  for (int n = 1; n <= 17; ++n) {
    CLSID clsid = kSample;
    // A different first part for each entry, so a lost, repeated or reordered one fails the
    // comparison. The order expected is by number, clsid2 before clsid10, where sorting by name
    // would put clsid10 first.
    clsid.Data1 = static_cast<std::uint32_t>(n);
    expected.push_back(clsid);
    SetSubKey(n, GuidToString(clsid));
  }
  EXPECT_EQ(ClassesOfALine(), expected);
}

TEST_F(PropertyLikeTest, AValueTooLongForItsBufferIsSkipped) {
  // 301 bytes with the terminator. The next entry must still be read after it.
  SetSubKey(1, std::string(300, '{'));
  SetSubKey(2, GuidToString(host::CLSID_ArcElement));
  EXPECT_EQ(ClassesOfALine(), std::vector<CLSID>{host::CLSID_ArcElement});
}

TEST_F(PropertyLikeTest, AnEnvironmentNameWithASeparatorOrAControlCharacterHasNoPairs) {
  const std::string pair = GuidToString(host::CLSID_LineElement) + ":" + GuidToString(host::CLSID_ArcElement);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE,
                           "Software\\Vantrel\\Applications\\SketchHost.Application\\Environments\\Draft\\AltNW", 0,
                           nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, "Property1", 0, REG_SZ, reinterpret_cast<const BYTE*>(pair.c_str()),
                static_cast<DWORD>(pair.size() + 1));
  RegCloseKey(key);
  std::vector<PropertyCommandPair> table;
  // The plain name is read first to show that the pair can be found; the empty tables below are
  // then due to the names alone.
  ASSERT_EQ(ReadAltPropertyTable("Draft", &table), S_OK);
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].commandClass, host::CLSID_ArcElement);
  // A refused name still answers S_OK, but the table must be emptied: it holds the pair from the
  // read above when the loop starts.
  for (const char* name : {"Other\\..\\Draft", "Dr\naft", ""}) {
    ASSERT_EQ(ReadAltPropertyTable(name, &table), S_OK);
    EXPECT_TRUE(table.empty()) << name;
  }
}

TEST_F(PropertyLikeTest, OnlyClassesOfTheSystemsCatalogueAreCreated) {
  IZCommand* command = nullptr;
  // The line element's class is served by the host, but it is no command of the system.
  EXPECT_EQ(CreatePropertyCommand(&host::CLSID_LineElement, &command), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(command, nullptr);
  // The refusal is also reported once as a fatal message, besides the returned error.
  EXPECT_EQ(trace_.TextsOf("fatal").size(), 1u);
}

}  // namespace
