// The preference accessor: opening stores and the document's set, section
// selection, typed reads and writes, and every way a read leaves the
// caller's value alone.
#include "framework/preferences/pref_accessor.h"

#include "tests/framework/preferences_fixture.h"

namespace {

// This is a plain TEST without the fixture, so no application is running. On an accessor that is
// not open, reads and writes by key answer S_OK and leave the caller's value as it was, so a
// caller that fills in a default first keeps it. Walking a section has no such default to fall
// back on and answers E_FAIL.
TEST(PrefAccessorWithoutApplication, EveryAccessSucceedsWithoutEffect) {
  SkPrefAccessor accessor;
  EXPECT_EQ(accessor.Open(0), E_FAIL) << "no application runs";
  EXPECT_EQ(accessor.level(), SkPrefAccessor::kNotOpen);
  LONG value = 42;
  EXPECT_EQ(accessor.GetLong("Kestrova", "ToleranceZone", &value), S_OK);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(accessor.SetLong("Kestrova", "ToleranceZone", 5), S_OK);
  char* text = nullptr;
  EXPECT_EQ(accessor.GetString("Kestrova", "EndPoint", &text), S_OK);
  EXPECT_EQ(text, nullptr);
  LONG count = -1;
  EXPECT_EQ(accessor.GetValueCount("Kestrova", &count), E_FAIL);
  EXPECT_EQ(accessor.GetStringAt("Kestrova", 1, &text), E_FAIL);
}

TEST_F(PreferencesTest, EachLevelOpensItsOwnStore) {
  const int levels[] = {SkPrefAccessor::kFirstStore, SkPrefAccessor::kSecondStore, SkPrefAccessor::kThirdStore};
  // These are the fixture's store indexes, paired with the levels above by position.
  const int stores[] = {0, 1, 2};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each level needs its own accessor, since one that is open refuses a second Open.
    SkPrefAccessor accessor;
    ASSERT_EQ(accessor.Open(levels[i]), S_OK);
    EXPECT_EQ(accessor.level(), levels[i]);
    ASSERT_EQ(accessor.SetLong("Level", "Which", levels[i]), S_OK);
    // The value is read back from the host's store and not through the accessor, so a write that
    // landed in the wrong store would show.
    EXPECT_EQ(Stored(Section(stores[i], "Level"), "Which").lVal, levels[i]);
  }
  SkPrefAccessor unknown;
  EXPECT_EQ(unknown.Open(5), E_FAIL);
  EXPECT_EQ(unknown.level(), SkPrefAccessor::kNotOpen);
}

TEST_F(PreferencesTest, OpeningTwiceFailsAndKeepsTheFirstStore) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  // The refused Open changes nothing: the write below still lands in store 0, and the third store,
  // index 2, gets no section.
  EXPECT_EQ(accessor.Open(SkPrefAccessor::kThirdStore), E_FAIL);
  EXPECT_EQ(accessor.level(), SkPrefAccessor::kFirstStore);
  ASSERT_EQ(accessor.SetDouble("Precision", "StepValue", 2.5), S_OK);
  EXPECT_EQ(Stored(Section(0, "Precision"), "StepValue").dblVal, 2.5);
  EXPECT_FALSE(HasSection(2, "Precision"));
}

TEST_F(PreferencesTest, AStoreThatCannotBeHadLeavesTheAccessorClosed) {
  // An injected failure is used up by one call, which is why the second Open below succeeds
  // without clearing it.
  host::FailCall("IZApplication::GetThirdPreferenceStore", E_OUTOFMEMORY);
  SkPrefAccessor accessor;
  EXPECT_EQ(accessor.Open(SkPrefAccessor::kThirdStore), E_OUTOFMEMORY);
  EXPECT_EQ(accessor.level(), SkPrefAccessor::kNotOpen);
  EXPECT_EQ(accessor.Open(SkPrefAccessor::kThirdStore), S_OK) << "a closed accessor may try again";
}

TEST_F(PreferencesTest, AWriteCreatesTheSectionAReadBeforeItFails) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  LONG value = 9;
  // The read fails because the section does not exist, and it must not make one as a side effect.
  // Only the write further down creates it.
  EXPECT_TRUE(FAILED(accessor.GetLong("Dimension", "Units", &value)));
  EXPECT_EQ(value, 9) << "a failed read leaves the output";
  EXPECT_FALSE(HasSection(0, "Dimension")) << "a read does not create the section";
  ASSERT_EQ(accessor.SetLong("Dimension", "Units", 3), S_OK);
  ASSERT_EQ(accessor.GetLong("Dimension", "Units", &value), S_OK);
  EXPECT_EQ(value, 3);
  // Now the section exists and only the key is missing; the output still keeps the 3 read before.
  EXPECT_TRUE(FAILED(accessor.GetLong("Dimension", "Missing", &value)));
  EXPECT_EQ(value, 3);
}

TEST_F(PreferencesTest, AReadOfAnotherTypeFailsAndLeavesTheOutput) {
  // The value goes in as a 16-bit VT_I2. GetInt does not convert it and answers E_FAIL, while
  // GetShort matches the stored type and returns 5.
  Store(Section(0, "Kestrova"), "ToleranceZone", VT_I2, 5);
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  int asInt = 11;
  EXPECT_EQ(accessor.GetInt("Kestrova", "ToleranceZone", &asInt), E_FAIL);
  EXPECT_EQ(asInt, 11);
  SHORT asShort = 0;
  ASSERT_EQ(accessor.GetShort("Kestrova", "ToleranceZone", &asShort), S_OK);
  EXPECT_EQ(asShort, 5);
  ASSERT_EQ(accessor.SetDouble("Kestrova", "ToleranceZone", 6.5), S_OK) << "a write replaces any type";
  EXPECT_EQ(Stored(Section(0, "Kestrova"), "ToleranceZone").vt, VT_R8);
}

TEST_F(PreferencesTest, TruthValuesAreSixteenBitsWideAndSignExtendedOnRead) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  ASSERT_EQ(accessor.SetBool("Options", "On", 1), S_OK);
  VARIANT stored = Stored(Section(0, "Options"), "On");
  EXPECT_EQ(stored.vt, VT_BOOL);
  EXPECT_EQ(stored.boolVal, 1) << "true is stored as 1";
  // 0x10002 is 65538; dropping everything above the low 16 bits leaves 2.
  ASSERT_EQ(accessor.SetBool("Options", "Wide", 0x10002), S_OK);
  EXPECT_EQ(Stored(Section(0, "Options"), "Wide").boolVal, 2) << "only the low 16 bits are kept";
  // VARIANT_TRUE is -1 in 16 bits. Sign extension to a LONG keeps it -1, where zero extension
  // would give 65535, so callers should test for nonzero and not for 1.
  Store(Section(0, "Options"), "Automation", VT_BOOL, VARIANT_TRUE);
  LONG value = 0;
  ASSERT_EQ(accessor.GetBool("Options", "Automation", &value), S_OK);
  EXPECT_EQ(value, -1);
}

TEST_F(PreferencesTest, TextsComeBackAsNewSingleByteCopies) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  ASSERT_EQ(accessor.SetString("Kestrova", "EndPoint", "0,1,1,EndPoint"), S_OK);
  EXPECT_EQ(StoredText(Section(0, "Kestrova"), "EndPoint"), "0,1,1,EndPoint");
  char* text = nullptr;
  ASSERT_EQ(accessor.GetString("Kestrova", "EndPoint", &text), S_OK);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "0,1,1,EndPoint");
  // The accessor allocates the copy with new[], and the caller has to free it with delete[].
  delete[] text;

  // A text the host was handed single-byte is copied as it is.
  VARIANT narrow{};
  narrow.vt = VT_BSTR;
  // The string holds four bytes, one per character, although a BSTR normally holds 16-bit units.
  // Read as UTF-16 it would be two units and come back as something other than "abcd".
  narrow.bstrVal = SysAllocStringByteLen("abcd", 4);
  ASSERT_EQ(Section(0, "Kestrova").Set(u"Narrow", narrow), S_OK);
  // The test frees its own string here, and the read below still finds the text, so the store does
  // not depend on the caller's BSTR.
  VariantClear(&narrow);
  text = nullptr;
  ASSERT_EQ(accessor.GetString("Kestrova", "Narrow", &text), S_OK);
  EXPECT_STREQ(text, "abcd");
  delete[] text;
}

TEST_F(PreferencesTest, ASectionIsWalkedByPosition) {
  Store(Section(0, "SmartConstrs"), "{A}", "1,0,1,{A}");
  Store(Section(0, "SmartConstrs"), "{B}", "2,1,1,{B}");
  // The values are walked in the order they were stored, with positions counted from 1: {A} is 1,
  // {B} is 2 and this number is 3.
  Store(Section(0, "SmartConstrs"), "Number", VT_I4, 4);
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  LONG count = 0;
  ASSERT_EQ(accessor.GetValueCount("SmartConstrs", &count), S_OK);
  EXPECT_EQ(count, 3);
  char* text = nullptr;
  ASSERT_EQ(accessor.GetStringAt("SmartConstrs", 2, &text), S_OK);
  EXPECT_STREQ(text, "2,1,1,{B}");
  delete[] text;
  // The pointer is reset after delete[] so that the null check below proves neither failed read
  // wrote to it.
  text = nullptr;
  EXPECT_EQ(accessor.GetStringAt("SmartConstrs", 3, &text), E_FAIL) << "the third value is a number";
  EXPECT_TRUE(FAILED(accessor.GetStringAt("SmartConstrs", 4, &text)));
  EXPECT_EQ(text, nullptr);
  LONG number = 0;
  // GetValueAt takes the expected type from the caller, so the number that GetStringAt refused can
  // be read at the same position.
  ASSERT_EQ(accessor.GetValueAt("SmartConstrs", 3, VT_I4, &number), S_OK);
  EXPECT_EQ(number, 4);
  EXPECT_TRUE(FAILED(accessor.GetValueCount("NoSuchSection", &count)));
}

TEST_F(PreferencesTest, TheDocumentLevelUsesTheDocumentsPreferenceSet) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kDocumentSet), S_OK);
  EXPECT_EQ(accessor.level(), SkPrefAccessor::kDocumentSet);
  // The document's set is one flat list of values: the section name is ignored here, and the read
  // below finds the value under a different one.
  ASSERT_EQ(accessor.SetBool("ignored", "RecognizeArc", 0), S_OK);
  EXPECT_EQ(Stored(application_->document().preferenceSet().values(), "RecognizeArc").vt, VT_BOOL);
  // It starts at 1, so the 0 checked below must have come from the read.
  LONG on = 1;
  ASSERT_EQ(accessor.GetBool("any section", "RecognizeArc", &on), S_OK) << "sections do not matter";
  EXPECT_EQ(on, 0);
  LONG count = 0;
  // Working by section is refused at this level: neither counting values nor selecting a section
  // is possible, though reads and writes by key are.
  EXPECT_EQ(accessor.GetValueCount("any", &count), E_FAIL) << "the set is not walked";
  EXPECT_EQ(accessor.SelectSection("any", 1), E_FAIL);
}

TEST_F(PreferencesTest, AFailedSectionSelectionLeavesNoSectionCurrent) {
  SkPrefAccessor accessor;
  ASSERT_EQ(accessor.Open(SkPrefAccessor::kFirstStore), S_OK);
  ASSERT_EQ(accessor.SelectSection("Kestrova", 1), S_OK);
  EXPECT_EQ(accessor.SelectSection("Kestrova", 0), S_OK);
  // The section is missing, so the write has to add it. The injected failure comes back as the
  // write's own result, and no section is left behind.
  host::FailCall("IZPreferenceStore::Add", E_OUTOFMEMORY);
  EXPECT_EQ(accessor.SetLong("Precision", "Step", 1), E_OUTOFMEMORY) << "a failure other than E_FAIL ends it";
  EXPECT_FALSE(HasSection(0, "Precision"));
  // Were "Kestrova" still current, selecting it again might not need the store. The injected Item
  // failure coming back shows that the store was asked again, so the failed selection before it
  // had cleared the current section.
  host::FailCall("IZPreferenceStore::Item", E_OUTOFMEMORY);
  EXPECT_EQ(accessor.SelectSection("Kestrova", 0), E_OUTOFMEMORY) << "the earlier section is not current now";
  // The injected failure is spent, so the same selection now works and the accessor has recovered
  // without being opened again.
  EXPECT_EQ(accessor.SelectSection("Kestrova", 0), S_OK);
}

}  // namespace
