// The relations a command registers through the helper: what the engine
// keeps of each form, values changed and refused, removal, and a collector's
// relationship carried into the engine.
#include "framework/inference/zsm_helper2d.h"

#include <vector>

#include "tests/framework/zsm_helper_fixture.h"

namespace {

using ZSMHelperRelationsTest = ZSMHelperFixture;

// The sizes of the two lists choose the helper method under test: two key points mean two
// operands, and two values mean the coordinates of a point.
struct RegistrationCase {
  const char* name;
  EngineRelationKind kind;
  std::vector<LONG> keyPoints;  // of the operands: the dynamic line, then the other line
  std::vector<double> values;
};

TEST_F(ZSMHelperRelationsTest, EachFormRegistersItsOperandsAndValues) {
  const auto other = FileLine({20, 20}, {60, 20});
  const RegistrationCase cases[] = {
      {"one operand", kRelationFix, {kLineStart}, {}},
      {"two operands", kRelationTangent, {-1, -1}, {}},
      {"a value on one", kRelationLength, {-1}, {30.0}},
      {"a value between two", kRelationDirection, {kLineStart, kLineEnd}, {0.5}},
      {"a point", kRelationKeyPointAt, {kLineEnd}, {70.0, 40.0}},
  };
  for (const RegistrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting the line again resets the helper, which empties the engine, so each case can expect
    // exactly one relation. The other line is filed once and serves all cases.
    StartDynamicLine({100, 50});
    IUnknown* line = dynamic_.Get();
    LONG id = 0;
    HRESULT result = E_FAIL;
    const bool two = c.keyPoints.size() == 2;
    // Two values are tested first because that form takes a single operand and has no variant
    // between two elements.
    if (c.values.size() == 2) {
      result = helper_->AddPointRelationOn(c.kind, line, c.keyPoints[0], c.values[0], c.values[1], &id);
    } else if (c.values.size() == 1) {
      result = two ? helper_->AddValueRelationBetween(c.kind, line, c.keyPoints[0], other.Get(), c.keyPoints[1],
                                                      c.values[0], &id)
                   : helper_->AddValueRelationOn(c.kind, line, c.keyPoints[0], c.values[0], &id);
    } else {
      result = two ? helper_->AddRelationBetween(c.kind, line, c.keyPoints[0], other.Get(), c.keyPoints[1], &id)
                   : helper_->AddRelationOn(c.kind, line, c.keyPoints[0], &id);
    }
    ASSERT_EQ(result, S_OK);
    ASSERT_EQ(engine().relations().size(), 1u);
    const host::RegisteredRelation& kept = engine().relations()[0];
    EXPECT_EQ(kept.id, id);
    EXPECT_EQ(kept.kind, c.kind);
    ASSERT_EQ(kept.operands.size(), c.keyPoints.size());
    // One COM object can be reached through different interface pointers, so elements are compared
    // by identity and not by the pointer passed in.
    EXPECT_EQ(kept.operands[0].element.Get(), host::IdentityOf(line).Get());
    EXPECT_EQ(kept.operands[0].keyPoint, c.keyPoints[0]);
    if (two) {
      EXPECT_EQ(kept.operands[1].element.Get(), host::IdentityOf(other.Get()).Get());
    }
    // The values are compared exactly, since the engine must store them as given, without rounding
    // or conversion.
    EXPECT_EQ(kept.values, c.values);
  }
}

TEST_F(ZSMHelperRelationsTest, AKindTheEngineDoesNotHoldIsRefused) {
  StartDynamicLine({100, 50});
  LONG id = 9;
  // The id starts at 9 to show that a refusal clears it, so a caller is not left holding a number
  // that names no relation.
  EXPECT_EQ(helper_->AddRelationOn(kRelationNone, dynamic_.Get(), -1, &id), E_INVALIDARG);
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(engine().relations().empty());
}

TEST_F(ZSMHelperRelationsTest, AValueRelationWhoseValueIsRefusedIsNotKept) {
  StartDynamicLine({50, 50});
  // The relation and its value reach the engine in separate calls. When the second fails, the
  // first must be undone and the id cleared, or a relation without its value would stay behind.
  host::FailCall("IZInferenceEngine::SetRelationValues", E_OUTOFMEMORY);
  LONG id = 0;
  EXPECT_EQ(helper_->AddValueRelationOn(kRelationLength, dynamic_.Get(), -1, 30.0, &id), E_OUTOFMEMORY);
  EXPECT_EQ(id, 0);
  EXPECT_TRUE(engine().relations().empty());
  // Nothing holds the line at length zero.
  MoveEnd({90, 80});
  ExpectNear(KeyPoint(dynamic_.Get(), kLineEnd), {90, 80});
}

TEST_F(ZSMHelperRelationsTest, AChangedValueHoldsFromTheNextMove) {
  StartDynamicLine({50, 50});
  LONG id = 0;
  ASSERT_EQ(helper_->AddValueRelationOn(kRelationLength, dynamic_.Get(), -1, 30.0, &id), S_OK);
  ASSERT_EQ(helper_->SetRelationValue(id, 45.0), S_OK);
  // The cursor is about 108 from the start, well beyond both lengths, so the result shows which
  // value is in force: 45, not the 30 first registered.
  MoveEnd({150, 90});
  EXPECT_NEAR(DynamicLength(), 45.0, 1e-6);
  // RemoveRelation clears the id it is given, so a copy is passed and the old number is kept to
  // show that it is refused afterwards.
  LONG gone = id;
  ASSERT_EQ(helper_->RemoveRelation(&gone), S_OK);
  EXPECT_EQ(helper_->SetRelationValue(id, 10.0), E_INVALIDARG);
}

TEST_F(ZSMHelperRelationsTest, ACollectorsRelationshipIsCarriedIntoTheEngine) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  MoveEnd({80, 52});
  ASSERT_EQ(TypeCodes().first, kRelationKeyPointConnection);
  LONG id = 0;
  ASSERT_EQ(helper_->AddRelationFromCollector(0, &collector_, &id), S_OK);
  ASSERT_EQ(engine().relations().size(), 1u);
  const host::RegisteredRelation& kept = engine().relations()[0];
  EXPECT_EQ(kept.kind, kRelationKeyPointConnection);
  ASSERT_EQ(kept.operands.size(), 2u);
  // The dynamic line's moved end comes first and the element it snapped to second. The filed line
  // ends at (80, 50), so its key point is kLineEnd too.
  EXPECT_EQ(kept.operands[0].element.Get(), host::IdentityOf(dynamic_.Get()).Get());
  EXPECT_EQ(kept.operands[0].keyPoint, kLineEnd);
  EXPECT_EQ(kept.operands[1].element.Get(), host::IdentityOf(line.Get()).Get());
  EXPECT_EQ(kept.operands[1].keyPoint, kLineEnd);
  // The second slot is empty: nothing to carry.
  LONG none = 4;
  // S_FALSE counts as success under SUCCEEDED, so a caller has to compare the result or check for
  // an id of 0 to notice that nothing was added.
  EXPECT_EQ(helper_->AddRelationFromCollector(1, &collector_, &none), S_FALSE);
  EXPECT_EQ(none, 0);
  EXPECT_EQ(engine().relations().size(), 1u);
}

}  // namespace
