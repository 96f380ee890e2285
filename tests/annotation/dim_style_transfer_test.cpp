// The dimension parameter transfers: the current style read and written
// whole, and recording dimensions gathered and written back in the orders
// the parameter sheet relies on.
#include <gtest/gtest.h>

#include <vector>

#include "annotation/dim_style_transfer.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/elements/line_element.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "host/zengine/select_set.h"
#include "tests/annotation/recording_dimension.h"

namespace {

using host::ComPtr;

// The read number of each field gathered for a triplet under unit mode 1.
LONG ReadOf(int triplet) {
  // The first row with the triplet ends the search. For a pair such as 26 that is meant to be the
  // first member, read number 12 and not 14, the one that unit mode 1 chooses.
  for (const host::DimFieldLayout& row : host::kDimStyleFields) {
    if (row.triplet == triplet) return row.getMethod;
  }
  return 0;
}

// These tests need no application: recording dimensions in a select set note the number of each
// read and write, so the order can be checked as well as the values. Select returns the dimension
// so that a test can preset its fields before Gather fills record_ and flags_. ApplyToSelection
// goes the other way and writes the fields whose changed flag is set.
class DimStyleTransferTest : public ::testing::Test {
 protected:
  ComPtr<RecordingDimension> Select(SHORT subType) {
    ComPtr<RecordingDimension> dimension = RecordingDimension::Create(subType);
    selectSet_->Add(dimension->Unknown());
    return dimension;
  }
  // A gather that works answers S_FALSE in these tests, not S_OK, so they compare with that exact
  // code.
  HRESULT Gather() { return GatherFromSelection(record_, selectSet_.Get(), flags_); }

  ComPtr<host::SelectSet> selectSet_ = host::SelectSet::Create();
  DimStyleRecord record_;
  DimFlagSet flags_;
};

TEST_F(DimStyleTransferTest, TheFirstDimensionIsReadInTripletOrder) {
  const ComPtr<RecordingDimension> only = Select(1);
  only->Set("TextValue1", 5);
  EXPECT_EQ(Gather(), S_FALSE);
  // The unit mode, read number 8, comes first because it decides which member of each precision
  // pair is read afterwards.
  std::vector<LONG> expected = {8};
  for (int t = 0; t <= 27; ++t) expected.push_back(ReadOf(t));
  for (int t = 33; t <= 36; ++t) expected.push_back(ReadOf(t));
  // These follow 33 to 36 instead of standing in numeric order. The angular triplets 31 and 32 are
  // left out for a linear dimension, 41 belongs to no field, and 72 has no read number.
  for (int t : {28, 29, 30, 37, 38, 39, 40}) expected.push_back(ReadOf(t));
  for (int t = 42; t <= 71; ++t) expected.push_back(ReadOf(t));
  for (int t = 73; t <= 76; ++t) expected.push_back(ReadOf(t));
  EXPECT_EQ(only->reads, expected);
  EXPECT_EQ(record_.Number(DimField::kTextValue1), 5);
  EXPECT_EQ(record_.Number(DimField::kUnitMode), 1);
  EXPECT_EQ(record_.Number(DimField::kLinearPrecision2), 0) << "the member the unit mode does not choose stays 0";
  for (int t = 0; t < DimFlagSet::kTriplets; ++t) {
    const bool none = t == 31 || t == 32 || t == 41 || t == 72;
    EXPECT_EQ(flags_[t].applicable, none ? 0 : 1) << t;
    EXPECT_EQ(flags_[t].uniform, none ? 0 : 1) << t;
    EXPECT_EQ(flags_[t].changed, 0) << t;
  }
}

TEST_F(DimStyleTransferTest, MixedDimensionsAreNotUniform) {
  const ComPtr<RecordingDimension> first = Select(1);
  const ComPtr<RecordingDimension> second = Select(1);
  first->Set("TextValue3", 2);
  second->Set("TextValue3", 4);
  first->Set("Terminator1", 3);
  second->Set("Terminator1", 8);
  ASSERT_EQ(Gather(), S_FALSE);
  EXPECT_EQ(flags_[0].uniform, 0);
  EXPECT_EQ(record_.Number(DimField::kTextValue3), 0.0) << "a mixed TextValue3 is gathered as 0";
  EXPECT_EQ(flags_[15].uniform, 0);
  EXPECT_EQ(flags_[15].applicable, 1);
  // Unlike TextValue3, a mixed Terminator1 keeps the first dimension's value, and being mixed
  // clears only uniform, not applicable.
  EXPECT_EQ(record_.Number(DimField::kTerminator1), 3);
  EXPECT_EQ(flags_[1].uniform, 1);
}

TEST_F(DimStyleTransferTest, AnAngularWithALinearDimensionLeavesNoFormatApplicable) {
  Select(1);
  Select(3);
  ASSERT_EQ(Gather(), S_FALSE);
  // The range covers the linear, secondary and angular formats. Triplets 28 to 30 lie inside it
  // but stay applicable when the classes are mixed.
  for (int t = 23; t <= 36; ++t) {
    if (t >= 28 && t <= 30) continue;
    EXPECT_EQ(flags_[t].applicable + flags_[t].uniform + flags_[t].changed, 0) << t;
  }
  EXPECT_EQ(flags_[28].uniform, 1);
}

TEST_F(DimStyleTransferTest, AngularDimensionsGatherTheAngularFormat) {
  // Sub-type 7 is gathered as angular here: 31 and 32 become uniform and the linear format's 23
  // does not apply.
  const ComPtr<RecordingDimension> angle = Select(7);
  angle->Set("AngularPrecision1", 4);
  ASSERT_EQ(Gather(), S_FALSE);
  EXPECT_EQ(flags_[31].uniform, 1);
  EXPECT_EQ(flags_[32].uniform, 1);
  EXPECT_EQ(flags_[23].applicable, 0);
  EXPECT_EQ(record_.Number(DimField::kAngularPrecision1), 4);
}

TEST_F(DimStyleTransferTest, DifferentUnitModesMakeEveryPrecisionPairMixed) {
  const ComPtr<RecordingDimension> first = Select(1);
  const ComPtr<RecordingDimension> second = Select(1);
  second->Set("UnitMode", 2);
  second->Set("LinearPrecision1", 3);  // equal in the first member, still mixed
  ASSERT_EQ(Gather(), S_FALSE);
  EXPECT_EQ(flags_[26].uniform, 0);
  EXPECT_EQ(flags_[36].uniform, 0);
  EXPECT_EQ(flags_[27].uniform, 1);
}

TEST_F(DimStyleTransferTest, ElementsThatAreNotDimensionsArePassedOver) {
  // The line goes in first, so the values have to start from the first dimension and not from the
  // first element.
  selectSet_->Add(host::LineElement::Create()->Unknown());
  const ComPtr<RecordingDimension> dimension = Select(1);
  dimension->Set("TextValue1", 7);
  ASSERT_EQ(Gather(), S_FALSE);
  EXPECT_EQ(record_.Number(DimField::kTextValue1), 7);
  EXPECT_EQ(flags_[1].uniform, 1);
}

TEST_F(DimStyleTransferTest, AppliedFieldsAreWrittenInOrderByEachDimensionsUnitMode) {
  const ComPtr<RecordingDimension> first = Select(1);
  const ComPtr<RecordingDimension> second = Select(1);
  second->Set("UnitMode", 2);
  selectSet_->Add(host::LineElement::Create()->Unknown());
  // The record's unit mode picks the member a precision is taken from, and each dimension's own
  // mode picks where it goes. The 5 in AngularPrecision1 is written with number 19 to the first
  // dimension and 21 to the second.
  record_.SetNumber(DimField::kUnitMode, 1);
  record_.SetNumber(DimField::kTerminator1, 8);
  record_.SetNumber(DimField::kTerminator2, 8);
  record_.SetNumber(DimField::kUnitsNumber, 9);
  record_.SetNumber(DimField::kAngularPrecision1, 5);
  record_.SetNumber(DimField::kPrimaryOption1, 1);
  record_.SetNumber(DimField::kTextValue1, 99);  // not changed: never written
  // Given out of order, since the writing order must not follow it. The flags come out as 15, 27,
  // 32, 28, 45, which are writes 73, 31, 19, 23, 77; 41 has no field and 72 no write number.
  for (int t : {15, 27, 28, 32, 45, 41, 72}) flags_[t].changed = 1;
  ASSERT_EQ(ApplyToSelection(record_, selectSet_.Get(), flags_), S_OK);
  EXPECT_EQ(first->writes, (std::vector<LONG>{73, 31, 19, 23, 77})) << "32 right after 27; 41 and 72 never";
  EXPECT_EQ(second->writes, (std::vector<LONG>{73, 31, 21, 23, 77})) << "unit mode 2 writes the second member";
  EXPECT_EQ(second->Get("AngularPrecision2"), 5);
  EXPECT_EQ(first->Get("Terminator2"), 8);
  // The recording dimension's own starting value, untouched by the record's 99.
  EXPECT_EQ(first->Get("TextValue1"), 3.5);
}

TEST_F(DimStyleTransferTest, FailuresAreAnsweredAndLeaveTheRecord) {
  const ComPtr<RecordingDimension> first = Select(1);
  const ComPtr<RecordingDimension> second = Select(1);
  // 73 writes Terminator1. Failing it on the second dimension leaves the first already written,
  // which shows that nothing is rolled back.
  second->failingWrite = 73;
  flags_[15].changed = 1;
  record_.SetNumber(DimField::kTerminator1, 2);
  EXPECT_EQ(ApplyToSelection(record_, selectSet_.Get(), flags_), E_FAIL);
  EXPECT_EQ(first->Get("Terminator1"), 2) << "dimensions already written keep their new values";

  second->failingRead = 74;
  // 42 marks the record: the failing gather must not replace it, although the flags are filled
  // along the way.
  record_.SetNumber(DimField::kTextValue1, 42);
  EXPECT_EQ(Gather(), E_FAIL);
  EXPECT_EQ(record_.Number(DimField::kTextValue1), 42) << "a failed gather leaves the record";
  EXPECT_EQ(flags_[1].uniform, 1) << "the flags keep what was marked";
}

// Unlike the fixture above, this one needs a running application, because the current style is
// kept by the style manager of its document.
class CurrentDimStyleTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }
  host::StyleManager& Manager() { return application_->document().styleManager(); }
  IUnknown* Document() { return application_->document().Unknown(); }
  ComPtr<host::Application> application_;
};

TEST_F(CurrentDimStyleTest, ADocumentWithoutAStyleGetsANSI) {
  DimStyleRecord record;
  // Reading can change the document: without an active style it creates one, whose block is that
  // of a new style.
  ReadCurrentDimStyle(record, Document());
  ASSERT_NE(Manager().activeDimensionStyle(), nullptr);
  EXPECT_EQ(Manager().activeDimensionStyle()->name(), "ANSI");
  EXPECT_EQ(record.bytes(), host::NewDimStyleBlock());
}

TEST_F(CurrentDimStyleTest, AWrittenStyleTakesTheCurrentOnesNameAndPlace) {
  DimStyleRecord record;
  ReadCurrentDimStyle(record, Document());
  ComPtr<IUnknown> other;
  // A second style makes the position visible; the written style must stay at the front, ahead of
  // ISO.
  ASSERT_EQ(Manager().CreateStyle(&kDimensionStyleType, u"ISO", nullptr, other.Out(), 1), S_OK);
  host::DimensionStyle* before = Manager().activeDimensionStyle();
  record.SetNumber(DimField::kTextValue1, 5);
  record.data()[700] = 0x5A;  // reserved bytes go with the block
  WriteCurrentDimStyle(record, Document());
  host::DimensionStyle* after = Manager().activeDimensionStyle();
  ASSERT_NE(after, nullptr);
  // Writing replaces the style object instead of editing it, so a pointer obtained earlier no
  // longer names the current style. The count of 2 shows that the old one does not stay in the
  // list.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->name(), "ANSI");
  EXPECT_EQ(Manager().dimensionStyles().front().Get(), after);
  EXPECT_EQ(Manager().dimensionStyles().size(), 2u);
  EXPECT_EQ(after->block(), record.bytes());

  // Makes one step inside the write fail. The injection is cleared right after the call so that it
  // does not reach the shutdown or later tests.
  host::FailCall("IZStyleManager::FileDerivedStyle", E_FAIL);
  record.SetNumber(DimField::kTextValue1, 9);
  WriteCurrentDimStyle(record, Document());
  host::ClearInjectedFailures();
  EXPECT_EQ(Manager().activeDimensionStyle(), after) << "a failing step changes nothing";
}

}  // namespace
