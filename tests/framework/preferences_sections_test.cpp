// The section accessors: defaults for every missing store, section or key,
// clamped ranges, the relationship kinds' stored settings, colours and the
// pinpoint state.
#include <cmath>
#include <numbers>

#include "framework/preferences/color_prefs.h"
#include "framework/preferences/free_sketch_prefs.h"
#include "framework/preferences/general_prefs.h"
#include "framework/preferences/precision_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "platform/win32/system_colors.h"
#include "tests/framework/preferences_fixture.h"

namespace {

TEST_F(PreferencesTest, EmptyStoresGiveEveryDefault) {
  SkRelationPrefs relation;
  // The seed -5 matches no expected default, so a getter that returned S_OK without writing its
  // argument would fail the comparison.
  LONG value = -5;
  ASSERT_EQ(relation.GetShowRelationshipOnPause(&value), S_OK);
  EXPECT_EQ(value, 0);
  ASSERT_EQ(relation.GetToleranceZone(&value), S_OK);
  EXPECT_EQ(value, 4);
  ASSERT_EQ(relation.GetIntentZone(&value), S_OK);
  EXPECT_EQ(value, 7);
  ASSERT_EQ(relation.GetConstraintDisplay(&value), S_OK);
  EXPECT_EQ(value, 1);

  SkFreeSketchPrefs freeSketch;
  using Getter = HRESULT (SkFreeSketchPrefs::*)(LONG*);
  // Pointers to members let one loop check six getters that share the default 1. The value is
  // seeded again in each round, because the 1 left by one getter would otherwise pass for the
  // answer of the next.
  for (Getter getter : {&SkFreeSketchPrefs::GetRecognizeLine, &SkFreeSketchPrefs::GetRecognizeArc,
                        &SkFreeSketchPrefs::GetRecognizeCircle, &SkFreeSketchPrefs::GetRecognizeRectangle,
                        &SkFreeSketchPrefs::GetAdjustMode, &SkFreeSketchPrefs::GetSmoothMode}) {
    value = -5;
    ASSERT_EQ((freeSketch.*getter)(&value), S_OK);
    EXPECT_EQ(value, 1);
  }

  SkPrecisionPrefs precision;
  double real = -5;
  ASSERT_EQ(precision.GetStepValue(&real), S_OK);
  EXPECT_EQ(real, 0.0254);
  ASSERT_EQ(precision.GetRotation(&real), S_OK);
  EXPECT_EQ(real, 0.0);
  // The target starts away from the origin, so the zeros expected below must have been written by
  // GetTarget.
  Point2d target{3, 4};
  ASSERT_EQ(precision.GetTarget(&target), S_OK);
  EXPECT_EQ(target.x, 0.0);
  EXPECT_EQ(target.y, 0.0);
  // The value still holds 1 from the last free-hand getter, so the 0 expected here has to come
  // from this call.
  ASSERT_EQ(precision.GetPinRunning(&value), S_OK);
  EXPECT_EQ(value, 0);

  SkGeneralPrefs general;
  // Seeded once more because the call before left 0, which is also the default expected here.
  value = -5;
  ASSERT_EQ(general.GetAutoDimenKeyinValues(&value), S_OK);
  EXPECT_EQ(value, 0);
}

TEST_F(PreferencesTest, ZonesAreKeptWithinThreeToTwelve) {
  // Store puts the values into the section directly and so bypasses the setters. This is how 20
  // and -1 can reach the getters, which must clamp on reading: 20 becomes 12 and -1 becomes 3.
  Store(Section(0, "Kestrova"), "ToleranceZone", VT_I4, 20);
  Store(Section(0, "Kestrova"), "IntentZone", VT_I4, -1);
  SkRelationPrefs relation;
  LONG zone = 0;
  ASSERT_EQ(relation.GetToleranceZone(&zone), S_OK);
  EXPECT_EQ(zone, 12);
  ASSERT_EQ(relation.GetIntentZone(&zone), S_OK);
  EXPECT_EQ(zone, 3);
  // The setters clamp before they write, so the store itself holds 3 for 1 and 12 for 99. With
  // both sides clamping, a value is in range whether it came from a setter or was put in the store
  // by other means.
  ASSERT_EQ(relation.SetToleranceZone(1), S_OK);
  EXPECT_EQ(Stored(Section(0, "Kestrova"), "ToleranceZone").lVal, 3);
  ASSERT_EQ(relation.SetIntentZone(99), S_OK);
  EXPECT_EQ(Stored(Section(0, "Kestrova"), "IntentZone").lVal, 12);
}

TEST_F(PreferencesTest, AValueOfAnotherTypeGivesTheDefault) {
  // The 9 lies within the allowed range and would be returned if only the range counted. It is
  // stored as VT_I2 where a VT_I4 is expected, and no conversion is tried, so the getter answers
  // its default 4.
  Store(Section(0, "Kestrova"), "ToleranceZone", VT_I2, 9);
  // The stored 0 differs from the default 1, which shows that the number is ignored and not read
  // as off.
  Store(Section(0, "Kestrova"), "ConstraintDisplay", VT_I4, 0);
  SkRelationPrefs relation;
  LONG value = 0;
  ASSERT_EQ(relation.GetToleranceZone(&value), S_OK);
  EXPECT_EQ(value, 4);
  ASSERT_EQ(relation.GetConstraintDisplay(&value), S_OK);
  EXPECT_EQ(value, 1);
}

// This is a plain TEST without the fixture. With no store to ask, a getter still answers S_OK and
// leaves the caller's value as the result, so callers must set a sensible value beforehand. The
// clamp runs after the lookup whatever its outcome, which is why 50 turns into 12 while the
// unclamped switch keeps its 7.
TEST(SectionPrefsWithoutApplication, ReadsLeaveTheCallersValueClampedWhereTheKeyIs) {
  SkRelationPrefs relation;
  LONG zone = 50;
  ASSERT_EQ(relation.GetToleranceZone(&zone), S_OK);
  EXPECT_EQ(zone, 12);
  LONG on = 7;
  ASSERT_EQ(relation.GetConstraintDisplay(&on), S_OK);
  EXPECT_EQ(on, 7);
  EXPECT_EQ(relation.SetToleranceZone(5), S_OK) << "writes succeed without effect";
  SkFreeSketchPrefs freeSketch;
  EXPECT_EQ(freeSketch.level(), SkPrefAccessor::kNotOpen) << "no document without an application";
  ASSERT_EQ(freeSketch.GetRecognizeLine(&on), S_OK);
  EXPECT_EQ(on, 7);
}

TEST_F(PreferencesTest, TheFreeHandSwitchesLiveInTheDocument) {
  SkFreeSketchPrefs freeSketch;
  ASSERT_EQ(freeSketch.SetRecognizeCircle(0), S_OK);
  ASSERT_EQ(freeSketch.SetSmoothMode(3), S_OK);
  // The free-hand switches go to the preference set of the open document. The loop at the end
  // checks the other side, that no application store gained a section from these writes.
  host::PreferenceValues& document = application_->document().preferenceSet().values();
  // The circle switch is passed as a LONG but kept as VT_BOOL, and the getter turns it back into
  // 0. The smooth mode keeps its number 3 and is not reduced to on or off.
  EXPECT_EQ(Stored(document, "RecognizeCircle").vt, VT_BOOL);
  EXPECT_EQ(Stored(document, "SmoothMode").lVal, 3);
  LONG value = -1;
  ASSERT_EQ(freeSketch.GetRecognizeCircle(&value), S_OK);
  EXPECT_EQ(value, 0);
  for (const auto& store : application_->preferences().stores) EXPECT_TRUE(store->sections().empty());
}

TEST(RelationKindSetting, TextsAndDefaultsOfTheKinds) {
  // A setting has four tokens: the order, the infer flag, the remember flag and a name. The key
  // point kinds 1 to 3 carry their key point name as the last token, while kind 14 carries the
  // text of its class id.
  EXPECT_EQ(DefaultRelationKindSetting(1), "0,1,1,EndPoint");
  EXPECT_EQ(DefaultRelationKindSetting(2), "0,0,1,MidPoint");
  EXPECT_EQ(DefaultRelationKindSetting(3), "0,1,1,Center");
  const RelationKindInfo* tangent = RelationKindOf(14);
  ASSERT_NE(tangent, nullptr);
  const std::string classText = ClassIdText(tangent->classId);
  // The text is the registry form of a GUID: 32 hexadecimal digits, 4 hyphens and 2 braces make 38
  // characters. It also serves as the key in the store, so its form and case must stay the same
  // for stored entries to be found.
  ASSERT_EQ(classText.size(), 38u);
  EXPECT_EQ(classText.front(), '{');
  EXPECT_EQ(classText.find_first_of("abcdef"), std::string::npos) << "upper-case hexadecimal";
  EXPECT_EQ(DefaultRelationKindSetting(14), "7,1,1," + classText);
  EXPECT_EQ(RelationKindSetting(12, 0, 1, "x"), "12,0,1,x");
  // Kinds outside the table give a null pointer, so a caller must test the result before using it.
  // The text function returns an empty string for them.
  EXPECT_EQ(RelationKindOf(19), nullptr);
  EXPECT_EQ(RelationKindOf(-1), nullptr);
  EXPECT_EQ(DefaultRelationKindSetting(19), "");
  EXPECT_EQ(RelationKindOf(5)->classId, RelationKindOf(6)->classId) << "one entry for 5 and 6";
  EXPECT_EQ(RelationKindOf(8)->classId, RelationKindOf(9)->classId) << "one entry for 8 and 9";
  EXPECT_EQ(RelationKindOf(1)->classId, RelationKindOf(3)->classId) << "one class for the key points";
  EXPECT_NE(RelationKindOf(15)->classId, RelationKindOf(16)->classId);
}

TEST_F(PreferencesTest, AMissingKeyPointEntryReadsItsDefaultsAndIsWrittenFromThem) {
  SkRelationPrefs relation;
  LONG value = -1;
  ASSERT_EQ(relation.GetInferFlag(1, &value), S_OK);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(relation.GetRememberFlag(1, &value), S_OK);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(relation.GetInferOrder(1, &value), S_OK);
  EXPECT_EQ(value, 0);
  // There is no entry to change yet, so the setter starts from the default \"0,1,1,EndPoint\",
  // replaces the third token and writes the whole text. A later read then finds a complete entry.
  ASSERT_EQ(relation.SetRememberFlag(1, 0), S_OK);
  EXPECT_EQ(StoredText(Section(0, "Kestrova"), "EndPoint"), "0,1,0,EndPoint");
  ASSERT_EQ(relation.GetRememberFlag(1, &value), S_OK);
  EXPECT_EQ(value, 0);
  // The default for the midpoint is \"0,0,1,MidPoint\", so this turns the infer flag from 0 to 1.
  // The 5 is reduced to a single 1 before it is stored, as a flag takes up one character in the
  // text.
  ASSERT_EQ(relation.SetInferFlag(2, 5), S_OK) << "any non-zero value is on";
  EXPECT_EQ(StoredText(Section(0, "Kestrova"), "MidPoint"), "0,1,1,MidPoint");
  EXPECT_EQ(relation.GetInferFlag(19, &value), E_INVALIDARG);
  EXPECT_EQ(relation.SetInferFlag(-1, 1), E_INVALIDARG);
}

TEST_F(PreferencesTest, KindsOfOneClassShareTheirEntry) {
  SkRelationPrefs relation;
  // Kinds 5 and 6 have the same class id, and that id's text is the key of their entry, so
  // switching off inference for 6 switches it off for 5 as well.
  ASSERT_EQ(relation.SetInferFlag(6, 0), S_OK);
  LONG value = -1;
  ASSERT_EQ(relation.GetInferFlag(5, &value), S_OK);
  EXPECT_EQ(value, 0);
  const std::string key = ClassIdText(RelationKindOf(5)->classId);
  // Kinds without a key point name are stored in the section SmartConstrs, not in the section the
  // key points use. The order 8 and the remember flag 1 were filled in from the default, since
  // only the infer flag was set.
  EXPECT_EQ(StoredText(Section(0, "SmartConstrs"), key.c_str()), "8,0,1," + key);
  ASSERT_EQ(relation.SetRememberFlag(9, 0), S_OK);
  ASSERT_EQ(relation.GetRememberFlag(8, &value), S_OK);
  EXPECT_EQ(value, 0);
  ASSERT_EQ(relation.GetRememberFlag(10, &value), S_OK);
  EXPECT_EQ(value, 1) << "another class keeps its own";
}

TEST_F(PreferencesTest, AnEntryWithTooFewTokensCountsAsMissing) {
  // The text has an order and an infer flag but no third or fourth token. Each getter looks for
  // its own token, so the order is read from the entry while the missing remember flag falls back
  // to its default.
  Store(Section(0, "Kestrova"), "Center", "5,0");
  SkRelationPrefs relation;
  LONG value = -1;
  ASSERT_EQ(relation.GetInferOrder(3, &value), S_OK);
  EXPECT_EQ(value, 5) << "the order token is there";
  ASSERT_EQ(relation.GetRememberFlag(3, &value), S_OK);
  EXPECT_EQ(value, 1) << "the default";
  // Replacing the third token needs two commas before it and this text has one. The call still
  // answers S_OK, so the result does not tell a caller whether the flag was changed.
  ASSERT_EQ(relation.SetRememberFlag(3, 0), S_OK);
  EXPECT_EQ(StoredText(Section(0, "Kestrova"), "Center"), "5,0") << "too few commas: written back unchanged";
}

TEST_F(PreferencesTest, TheSmartConstrsAccessorNeedsAnEntry) {
  const CLSID classId = RelationKindOf(14)->classId;
  SkSmartConstrsPrefs smart;
  EXPECT_EQ(smart.sectionName(), "SmartConstrs");
  LONG value = -1;
  // Unlike SkRelationPrefs, this accessor has no defaults to fall back on. Without an entry, reads
  // and writes both fail, the caller's value stays as it was and no section is created.
  EXPECT_EQ(smart.GetInferFlag(classId, &value), E_FAIL);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(smart.SetInferFlag(classId, 0), E_FAIL);
  EXPECT_FALSE(HasSection(0, "SmartConstrs")) << "nothing is written";
  const std::string key = ClassIdText(classId);
  // Once an entry exists under the class id's text, the same accessor can change and read it.
  Store(Section(0, "SmartConstrs"), key.c_str(), ("7,1,1," + key).c_str());
  ASSERT_EQ(smart.SetRememberFlag(classId, 0), S_OK);
  EXPECT_EQ(StoredText(Section(0, "SmartConstrs"), key.c_str()), "7,1,0," + key);
  ASSERT_EQ(smart.GetInferOrder(classId, &value), S_OK);
  EXPECT_EQ(value, 7);
}

TEST(SmartConstrsTokens, TokensAreReplacedInPlaceOrByRebuilding) {
  struct Case {
    const char* meaning;
    const char* text;
    int index;
    const char* token;
    const char* result;
  };
  // A flag is changed by overwriting one character: in \"0,1,1,EndPoint\" the third token starts
  // at offset 4, so only that character changes. This relies on flags being one character long; in
  // \"0,10,1,X\" the 1 of \"10\" is overwritten by 1 and the 0 after it stays. The order may have
  // more digits, so the text is put together again from the new order and all that follows the
  // first comma.
  const Case cases[] = {
      {"a flag overwrites its character", "0,1,1,EndPoint", 2, "0", "0,1,0,EndPoint"},
      {"the infer flag", "0,1,1,EndPoint", 1, "0", "0,0,1,EndPoint"},
      {"in place: a longer old token keeps its tail", "0,10,1,X", 1, "1", "0,10,1,X"},
      {"the order is rebuilt", "3,1,1,X", 0, "12", "12,1,1,X"},
      {"an order without commas", "3", 0, "4", "4"},
      {"too few commas", "3,1", 2, "0", "3,1"},
  };
  for (const Case& each : cases) {
    std::string text = each.text;
    SkSmartConstrsPrefs::SetToken(each.index, each.token, &text);
    EXPECT_EQ(text, each.result) << each.meaning;
  }
  std::string token;
  ASSERT_EQ(SkSmartConstrsPrefs::GetToken(3, "1,0,1,{A}", &token), S_OK);
  EXPECT_EQ(token, "{A}");
  // The token with index 3 lies after the third comma, and \"1,0,1\" has only two.
  EXPECT_EQ(SkSmartConstrsPrefs::GetToken(3, "1,0,1", &token), E_FAIL);
  std::string name;
  LONG order = -1;
  // ParseEntry takes the first and the last token, the order and the name, and passes over the two
  // flags.
  ASSERT_EQ(SkRelationPrefs::ParseEntry("6,0,1,{B}", &name, &order), S_OK);
  EXPECT_EQ(name, "{B}");
  EXPECT_EQ(order, 6);
}

TEST_F(PreferencesTest, KindsAnswerTheirClassAndKeyPointName) {
  SkRelationPrefs relation;
  CLSID classId = RelationKindOf(0)->classId;
  EXPECT_EQ(relation.GetRelationClassId(19, &classId), E_INVALIDARG);
  EXPECT_EQ(classId, RelationKindOf(0)->classId) << "untouched";
  ASSERT_EQ(relation.GetRelationClassId(11, &classId), S_OK);
  EXPECT_EQ(classId, RelationKindOf(11)->classId);
  std::string name = "none";
  // Kind 4 is valid but has no key point name, so the answer is S_FALSE and not an error. S_FALSE
  // passes the SUCCEEDED macro, so callers must compare with S_OK before they use the name.
  EXPECT_EQ(relation.GetKeypointName(4, &name), S_FALSE);
  EXPECT_EQ(name, "none");
  ASSERT_EQ(relation.GetKeypointName(2, &name), S_OK);
  EXPECT_EQ(name, "MidPoint");
}

TEST_F(PreferencesTest, ColoursAreStoredOrTheSystemsAsChosen) {
  SkColorPrefs colors;
  COLORREF color = 1;
  ASSERT_EQ(colors.GetColor(0, &color), S_OK);
  EXPECT_EQ(color, GetSysColor(COLOR_WINDOW)) << "the sheet takes the system colour by default";
  ASSERT_EQ(colors.GetColor(1, &color), S_OK);
  // A COLORREF keeps red in its lowest byte, so 255 is full red and 128 a darker red.
  EXPECT_EQ(color, 255u);
  ASSERT_EQ(colors.GetColor(2, &color), S_OK);
  EXPECT_EQ(color, 128u);
  ASSERT_EQ(colors.GetColor(3, &color), S_OK);
  EXPECT_EQ(color, GetSysColor(COLOR_GRAYTEXT));
  ASSERT_EQ(colors.GetColor(5, &color), S_OK);
  EXPECT_EQ(color, 0xC0C0C0u);

  Store(Section(0, "Options-Color"), "Sheet", VT_I4, 0x123456);
  ASSERT_EQ(colors.GetColor(0, &color), S_OK);
  EXPECT_EQ(color, GetSysColor(COLOR_WINDOW)) << "a stored colour counts only when the system's is not chosen";
  // The stored sheet colour takes effect only now, since a missing switch counts as choosing the
  // system's colour.
  Store(Section(0, "Options-Color"), "SheetUseSysColor", VT_BOOL, 0);
  ASSERT_EQ(colors.GetColor(0, &color), S_OK);
  EXPECT_EQ(color, 0x123456u);

  // Switching off the system colour is not enough by itself: with no colour stored for the
  // handles, the system's colour is still the answer.
  Store(Section(0, "Options-Color"), "HandleUseSysColor", VT_BOOL, 0);
  ASSERT_EQ(colors.GetColor(4, &color), S_OK);
  EXPECT_EQ(color, GetSysColor(COLOR_WINDOWTEXT)) << "no handle colour stored";
  Store(Section(0, "Options-Color"), "Highlight", VT_I4, 0xFF00);
  // No switch has to be turned off first here, so the stored highlight replaces the default 255 at
  // once.
  ASSERT_EQ(colors.GetColor(1, &color), S_OK);
  EXPECT_EQ(color, 0xFF00u);

  LONG use = -1;
  ASSERT_EQ(colors.GetUseSysColor(1, &use), S_OK);
  EXPECT_EQ(use, 0) << "the highlight has no system colour";
  EXPECT_EQ(colors.GetColor(6, &color), E_INVALIDARG);
}

TEST_F(PreferencesTest, PinpointRunAndAxisBits) {
  SkPrecisionPrefs precision;
  // Reads the store afresh at each call, so the checks see what was written and not a copy held by
  // the accessor.
  auto flags = [&] { return Stored(Section(2, "Precision"), "PinRunFlags").iVal; };
  ASSERT_EQ(precision.SetPinAxisFlag(0, 1), S_OK);
  EXPECT_EQ(flags(), 0) << "not running: the value is written unchanged";
  ASSERT_EQ(precision.SetPinRunning(1), S_OK);
  // The lowest bit, 1, means running, and the axes add 2 and 4. Axis argument 2 sets both axis
  // bits, so 1 becomes 1 + 2 + 4 = 7.
  ASSERT_EQ(precision.SetPinAxisFlag(2, 1), S_OK);
  EXPECT_EQ(flags(), 7);
  LONG on = 0;
  ASSERT_EQ(precision.GetPinAxesOn(&on), S_OK);
  EXPECT_EQ(on, 1);
  // Axis 0 owns the bit of value 2, so 7 becomes 5. GetPinAxesOn then answers 0, because it needs
  // both axis bits and only one is left.
  ASSERT_EQ(precision.SetPinAxisFlag(0, 0), S_OK);
  EXPECT_EQ(flags(), 5);
  ASSERT_EQ(precision.GetPinAxesOn(&on), S_OK);
  EXPECT_EQ(on, 0);
  ASSERT_EQ(precision.SetPinRunning(1), S_OK);
  EXPECT_EQ(flags(), 5) << "starting again keeps the axis bits";
  ASSERT_EQ(precision.SetPinRunning(2), S_OK);
  EXPECT_EQ(flags(), 0) << "any value but 1 clears every bit";
  ASSERT_EQ(precision.GetPinRunning(&on), S_OK);
  EXPECT_EQ(on, 0);
}

TEST_F(PreferencesTest, PinpointStepLocksRotationAndTarget) {
  SkPrecisionPrefs precision;
  host::PreferenceValues& section = Section(2, "Precision");
  // A negative step is stored as 0, whereas a lock value below loses only its sign, so -3.5 is
  // kept as 3.5.
  ASSERT_EQ(precision.SetStepValue(-2.0), S_OK);
  EXPECT_EQ(Stored(section, "StepValue").dblVal, 0.0);
  ASSERT_EQ(precision.SetXLockValue(-3.5, 1), S_OK);
  EXPECT_EQ(Stored(section, "XLockValue").dblVal, 3.5);
  // With the lock off the given 8.0 is dropped and -1 is stored. Locked values are kept without
  // their sign, so a negative number cannot be mistaken for one.
  ASSERT_EQ(precision.SetYLockValue(8.0, 0), S_OK);
  EXPECT_EQ(Stored(section, "YLockValue").dblVal, -1.0);

  struct Case {
    double angle;
    double stored;
  };
  // Beyond a turn either way the angle comes back into one turn: 7 less one
  // turn (6.2832) is 0.7168; -7 plus two turns (12.5664) is 5.5664.
  for (const Case each : {Case{7.0, 0.7168146928204138}, Case{-7.0, 5.566370614359172}, Case{6.0, 6.0},
                          Case{-6.0, -6.0}}) {
    // Angles within one turn keep their sign, so -6 stays -6 and is not moved to its positive
    // equivalent. Readers of the stored rotation must therefore expect negative values too.
    ASSERT_EQ(precision.SetRotation(each.angle), S_OK);
    EXPECT_NEAR(Stored(section, "Rotation").dblVal, each.stored, 1e-12) << each.angle;
  }

  ASSERT_EQ(precision.SetTarget(1.5, -2.5), S_OK);
  Point2d target{};
  ASSERT_EQ(precision.GetTarget(&target), S_OK);
  EXPECT_EQ(target.x, 1.5);
  EXPECT_EQ(target.y, -2.5);
}

TEST_F(PreferencesTest, RotationTrigClassifiesTheAxes) {
  SkPrecisionPrefs precision;
  double angle = -1;
  double sine = -1;
  double cosine = -1;
  int axisClass = -1;
  ASSERT_EQ(precision.GetRotationTrig(&angle, &sine, &cosine, &axisClass), S_OK);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(sine, 0.0);
  EXPECT_EQ(cosine, 1.0);
  EXPECT_EQ(axisClass, 1);
  struct Case {
    double angle;
    int axisClass;
  };
  // The class is 0 near a quarter turn, 1 near none or a half turn, and 2 for a slanted angle such
  // as 0.5. The comparison needs a tolerance, since the sine of the floating-point pi is not
  // exactly zero, and 0.01 still falls within it. Only the class is rounded in this way: the angle
  // and its sine come back exact.
  for (const Case each : {Case{std::numbers::pi / 2, 0}, Case{std::numbers::pi, 1}, Case{0.5, 2}, Case{0.01, 1}}) {
    ASSERT_EQ(precision.SetRotation(each.angle), S_OK);
    ASSERT_EQ(precision.GetRotationTrig(&angle, &sine, &cosine, &axisClass), S_OK);
    EXPECT_EQ(angle, each.angle);
    EXPECT_DOUBLE_EQ(sine, std::sin(each.angle));
    EXPECT_EQ(axisClass, each.axisClass) << each.angle;
  }
}

}  // namespace
