// The inference helper's settings: which relationship classes it gives the
// engine and in which order, the locate settings record, the hooks, and the
// locate that waits for a pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "catalogue/class_ids.h"
#include "framework/inference/pinpoint_classes.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "host/basekit/fatal_error.h"
#include "host/inference/relationship_classes.h"
#include "inference_fake_engine.h"
#include "preferences_fixture.h"

namespace {

// Must give exactly the text that RecordingEngine::Record files for a relation class, the word,
// one space and the identifier, because the tests compare whole strings.
std::string Relation(host::InferenceClass inference) {
  return "relation " + GuidToString(host::RelationshipClassOf(inference).classId);
}
// The bare identifier serves twice in a stored entry: StoreEntry uses it as the entry's name, and
// the tests repeat it as the last field of the value.
std::string ClassText(host::InferenceClass inference) {
  return GuidToString(host::RelationshipClassOf(inference).classId);
}

// The hooks are the helper's own business; a test reaches them from here.
class HookedHelper : public SkSMHelper {
 public:
  using SkSMHelper::GetPinpointFlags;
  using SkSMHelper::GetTarget;
  using SkSMHelper::RegisterTargetClasses;
  using SkSMHelper::SetSecondAxisLock;
  using SkSMHelper::SetTarget;
};

// GoogleTest builds a new fixture for each test and runs its constructor before SetUp, so every
// test starts with an empty call list and with the recording engine already registered.
class InferenceSettingsTest : public PreferencesTest {
 protected:
  RecordingEngine& engine() { return served_.engine(); }
  host::PreferenceValues& SmartConstrs() { return Section(0, kSmartConstrsSection); }
  host::PreferenceValues& Relations() { return Section(0, kRelationSection); }
  // Writes the entry straight into the store, past SkRelationPrefs, so a test can choose the order
  // field and the on field of a kind itself.
  void StoreEntry(host::InferenceClass inference, const std::string& text) {
    Store(SmartConstrs(), ClassText(inference).c_str(), text.c_str());
  }

  ServedRecordingEngine served_;  // ahead of the application's own engine
};

TEST_F(InferenceSettingsTest, WithNothingStoredTheDefaultKindsAreEnabled) {
  // Constructing the helper is what creates the engine and registers the classes; the expectations
  // below look at the result of the constructor alone.
  SkSMHelper helper;
  // Were another engine created, the call list would say nothing about the helper, so the test
  // stops here if the pointers differ.
  ASSERT_EQ(helper.engine(), &engine());
  EXPECT_EQ(engine().initializedWith, 5);
  // Point on, perpendicular and parallel are off by default.
  EXPECT_EQ(engine().calls, (std::vector<std::string>{
                                Relation(host::InferenceClass::kKeyPoint),
                                Relation(host::InferenceClass::kCrossing),
                                Relation(host::InferenceClass::kHorizontalLine),
                                Relation(host::InferenceClass::kVerticalLine),
                                Relation(host::InferenceClass::kTangent),
                                Relation(host::InferenceClass::kLevel),
                                Relation(host::InferenceClass::kPlumb),
                            }));
}

// A fresh store written once (as a menu toggle or the options sheet does)
// still infers every other kind by its default.
TEST_F(InferenceSettingsTest, WritingOneEntryLeavesTheOtherKindsAtTheirDefaults) {
  // One default kind goes and one comes, so there are seven calls again. Perpendicular appears
  // between vertical and tangent, not at the end, so its place does not depend on when it was
  // written.
  SkRelationPrefs relations;
  ASSERT_EQ(relations.SetInferFlag(8, 0), S_OK);   // horizontal: stored off
  ASSERT_EQ(relations.SetInferFlag(11, 1), S_OK);  // perpendicular: stored on
  SkSMHelper helper;
  EXPECT_EQ(engine().calls, (std::vector<std::string>{
                                Relation(host::InferenceClass::kKeyPoint),
                                Relation(host::InferenceClass::kCrossing),
                                Relation(host::InferenceClass::kVerticalLine),
                                Relation(host::InferenceClass::kPerpendicular),
                                Relation(host::InferenceClass::kTangent),
                                Relation(host::InferenceClass::kLevel),
                                Relation(host::InferenceClass::kPlumb),
                            }));
}

// The key-point class follows the three key-point entries, not an entry of its own.
TEST_F(InferenceSettingsTest, TheKeyPointClassIsInferredWhileAnyKeyPointEntryIsOn) {
  SkRelationPrefs relations;
  // Entries 1 and 3 are switched off while 2 is left unstored. The key-point class disappears all
  // the same, which shows that entry 2 is off by default.
  ASSERT_EQ(relations.SetInferFlag(1, 0), S_OK);
  ASSERT_EQ(relations.SetInferFlag(3, 0), S_OK);
  {
    // The inner block ends this helper before the next one is made, so each reads the settings as
    // they stand at its own construction.
    SkSMHelper helper;
    EXPECT_EQ(engine().calls.front(), Relation(host::InferenceClass::kCrossing));
  }
  // The one engine serves both helpers and its list only grows. Without clearing it, front() would
  // still be the crossing class registered by the first helper.
  engine().calls.clear();
  ASSERT_EQ(relations.SetInferFlag(2, 1), S_OK);
  SkSMHelper helper;
  EXPECT_EQ(engine().calls.front(), Relation(host::InferenceClass::kKeyPoint));
}

TEST_F(InferenceSettingsTest, StoredOrdersRankTheClassesWithTheDefaults) {
  // Stored tangent (order 1), parallel (order 1), crossing (order 0), perpendicular (off).
  StoreEntry(host::InferenceClass::kTangent, "1,1,1," + ClassText(host::InferenceClass::kTangent));
  // Parallel shares order 1 with tangent and is stored after it, yet is expected ahead of it. A
  // change to the sorting must keep this outcome for equal orders.
  StoreEntry(host::InferenceClass::kParallel, "1,1,1," + ClassText(host::InferenceClass::kParallel));
  // Order 0 puts crossing before the two classes of order 1. The kinds without an entry fit around
  // them by their defaults: key point in front, the two lines, level and plumb behind.
  StoreEntry(host::InferenceClass::kCrossing, "0,1,1," + ClassText(host::InferenceClass::kCrossing));
  // The second field switches the kind. The 0 here keeps perpendicular out whatever its order,
  // while the 1 in the parallel entry brings in a kind that is off by default.
  StoreEntry(host::InferenceClass::kPerpendicular, "2,0,1," + ClassText(host::InferenceClass::kPerpendicular));
  SkSMHelper helper;
  // Equal orders come as the exchange sort leaves them.
  EXPECT_EQ(engine().calls, (std::vector<std::string>{
                                Relation(host::InferenceClass::kKeyPoint),
                                Relation(host::InferenceClass::kCrossing),
                                Relation(host::InferenceClass::kParallel),
                                Relation(host::InferenceClass::kTangent),
                                Relation(host::InferenceClass::kHorizontalLine),
                                Relation(host::InferenceClass::kVerticalLine),
                                Relation(host::InferenceClass::kLevel),
                                Relation(host::InferenceClass::kPlumb),
                            }));
}

TEST_F(InferenceSettingsTest, OnlyClassesOfTheKindTableAreEnabledFromStoredEntries) {
  // A well-formed identifier that belongs to no known kind. It tests the lookup in the table,
  // whereas the "broken" entry below fails earlier, as its last field is no identifier at all.
  const std::string unknown = "{0A1B2C3D-0000-4000-8000-000000000001}";
  Store(SmartConstrs(), "broken", "0,1,1,not a class");
  Store(SmartConstrs(), unknown.c_str(), ("0,1,1," + unknown).c_str());
  SkSMHelper helper;
  // Seven is the number of kinds enabled with nothing stored, so neither bad entry adds a class or
  // costs a default one.
  EXPECT_EQ(engine().calls.size(), 7u);
  // The total alone would miss an unknown class that took the place of a default one, so it is
  // also searched for by name.
  EXPECT_EQ(std::count(engine().calls.begin(), engine().calls.end(), "relation " + unknown), 0);
}

TEST_F(InferenceSettingsTest, LocateSettingsRecordCarriesZoneAndKeyPointSwitches) {
  Store(Relations(), "ToleranceZone", VT_I4, 7);
  SkRelationPrefs relations;
  ASSERT_EQ(relations.SetInferFlag(2, 1), S_OK);  // mid points
  ASSERT_EQ(relations.SetInferFlag(3, 0), S_OK);  // centres
  SkSMHelper helper;
  // One construction sends one record. The check is fatal because the next line indexes the
  // vector.
  ASSERT_EQ(engine().locateSettings.size(), 1u);
  const InferenceLocateSettings& record = engine().locateSettings[0];
  EXPECT_EQ(record.toleranceZone, 7);
  // The bitwise or is 0 only if each of the three reserved fields is 0.
  EXPECT_EQ(record.reserved[0] | record.reserved[1] | record.reserved[2], 0);
  // No entry was stored for the end points, so this 1 is their default; the two switches after it
  // follow the entries written above.
  EXPECT_EQ(record.endPoints, 1);
  EXPECT_EQ(record.midPoints, 1);
  EXPECT_EQ(record.centers, 0);
  EXPECT_EQ(record.last, 0);
  EXPECT_EQ(helper.locateTolerance(), 7);
  EXPECT_EQ(helper.handleColor(), SkColorPrefs::GetDefaultColor(4));
}

TEST_F(InferenceSettingsTest, ToleranceZoneIsKeptWithinItsRange) {
  // 40 lies above the upper limit and comes out as 12, both in the helper and in the record for
  // the engine, so the two work with the same zone.
  Store(Relations(), "ToleranceZone", VT_I4, 40);
  SkSMHelper helper;
  EXPECT_EQ(helper.locateTolerance(), 12);
  EXPECT_EQ(engine().locateSettings.at(0).toleranceZone, 12);
}

TEST_F(InferenceSettingsTest, WithShowOnPauseADeferredLocateWaitsForTheIdle) {
  Store(Relations(), "ShowRelationshipOnPause", VT_BOOL, 1);
  SkSMHelper helper;
  // The last argument, 1, allows the locate to be put off. With the pause setting on, the call
  // only notes the request and still answers S_OK.
  EXPECT_EQ(helper.LocateAt(nullptr, 10, 20, 1), S_OK);
  EXPECT_TRUE(helper.locatePending());
  EXPECT_EQ(helper.LocatePending(nullptr), S_OK);
  EXPECT_FALSE(helper.locatePending());
  // A locate that must happen at once drops the pending one.
  helper.LocateAt(nullptr, 10, 20, 1);
  helper.LocateAt(nullptr, 30, 40, 0);
  EXPECT_FALSE(helper.locatePending());
}

TEST_F(InferenceSettingsTest, WithoutShowOnPauseEveryMoveLocatesAtOnce) {
  SkSMHelper helper;
  // The same deferrable call as in the test before, but with the setting left at its default
  // nothing stays pending, and LocatePending then has nothing to do and succeeds.
  helper.LocateAt(nullptr, 10, 20, 1);
  EXPECT_FALSE(helper.locatePending());
  EXPECT_EQ(helper.LocatePending(nullptr), S_OK);
}

TEST_F(InferenceSettingsTest, TargetClassesThenPinpointRelationClasses) {
  HookedHelper helper;
  // Drops the classes registered by the constructor, so that the list holds only what the hook
  // adds.
  engine().calls.clear();
  EXPECT_EQ(helper.RegisterTargetClasses(), S_OK);
  EXPECT_EQ(engine().calls, (std::vector<std::string>{
                                "target " + GuidToString(kPinpointPointTargetClass),
                                "target " + GuidToString(kPinpointAxesTargetClass),
                                "relation " + GuidToString(catalogue::CLSID_ZPinPointCmd),
                                "relation " + GuidToString(kPinpointFirstAxisClass),
                                "relation " + GuidToString(kPinpointSecondAxisClass),
                            }));
}

TEST_F(InferenceSettingsTest, TargetRegistrationStopsAtTheFirstFailure) {
  HookedHelper helper;
  // Record compares the length of the list with failingCall. With the constructor's seven entries
  // still in it, the length would never be 1 again and no call would fail.
  engine().calls.clear();
  engine().failingCall = 1;
  EXPECT_EQ(helper.RegisterTargetClasses(), E_FAIL);
  // The failing call is recorded before it answers, so two entries mean one success, one failure
  // and no further call.
  EXPECT_EQ(engine().calls.size(), 2u);
}

TEST_F(InferenceSettingsTest, PinpointHooksGoThroughThePrecisionSection) {
  HookedHelper helper;
  // Starting from -1 proves that the zeros checked below were written by the hook.
  LONG running = -1;
  LONG axesOn = -1;
  ASSERT_EQ(helper.GetPinpointFlags(&running, &axesOn), S_OK);
  EXPECT_EQ(running, 0);
  EXPECT_EQ(axesOn, 0);
  SkPrecisionPrefs precision;
  // Written through a separate preferences object after the helper was made. The helper reports it
  // at the next call, so it does not keep the flags from its construction.
  ASSERT_EQ(precision.SetPinRunning(1), S_OK);
  EXPECT_EQ(helper.SetSecondAxisLock(1), S_OK);
  ASSERT_EQ(helper.GetPinpointFlags(&running, &axesOn), S_OK);
  EXPECT_EQ(running, 1);
  EXPECT_EQ(helper.SetTarget(3.0, -4.0), S_OK);
  Point2d target{};
  ASSERT_EQ(helper.GetTarget(&target), S_OK);
  EXPECT_DOUBLE_EQ(target.x, 3.0);
  EXPECT_DOUBLE_EQ(target.y, -4.0);
}

// Derives from PreferencesTest directly, so no recording engine is served here.
class HelperWithoutEngineTest : public PreferencesTest {};

TEST_F(HelperWithoutEngineTest, AFailedCreationIsReportedAndTheSettingsStillLoad) {
  // Exactly one report is expected below, so those left from earlier must go first.
  host::ClearFatalErrorReports();
  host::FailCall("ZCoCreateInstance " + GuidToString(host::InferenceEngine::kClassId), E_OUTOFMEMORY);
  Store(Section(0, kRelationSection), "ShowRelationshipOnPause", VT_BOOL, 1);
  SkSMHelper helper;
  EXPECT_EQ(helper.engine(), nullptr);
  ASSERT_EQ(host::FatalErrorReports().size(), 1u);
  EXPECT_EQ(host::FatalErrorReports()[0].result, E_OUTOFMEMORY);
  EXPECT_EQ(host::FatalErrorReports()[0].unit, "SMHELP");
  EXPECT_EQ(host::FatalErrorReports()[0].line, 487);
  // The call stays pending only because the pause setting was read, which shows that loading went
  // on after the engine could not be created.
  helper.LocateAt(nullptr, 1, 2, 1);
  EXPECT_TRUE(helper.locatePending());
}

}  // namespace
