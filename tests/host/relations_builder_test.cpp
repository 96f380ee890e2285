// Relationships made by class identifier and built by the builder: type
// codes, operands, binding the open operand, validity, and the maker the
// inference engine turns its registered relations into relationships with.
#include "host/comkit/create_instance.h"
#include "host/inference/inferred_relation.h"
#include "host/inference/relationship_maker.h"
#include "host/solve/relationship_kinds.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

// Uses EXPECT because an ASSERT returns void and cannot stand in a function with a result. On
// failure the caller gets whatever builder holds, so it should test the pointer before using it.
ComPtr<IZRelationshipBuilder> Make(REFCLSID classId) {
  ComPtr<IZRelationshipBuilder> builder;
  EXPECT_EQ(ZCoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IZRelationshipBuilder::iid,
                              reinterpret_cast<void**>(builder.Out())),
            S_OK);
  return builder;
}

// The object must answer IZRelationship2d, since the query result is used unchecked. A GetTypeCode
// that fails without writing leaves 0 as the answer, next to the failed expectation.
LONG TypeCodeOf(IUnknown* relationship) {
  LONG code = 0;
  EXPECT_EQ(host::QueryPtr<IZRelationship2d>(relationship)->GetTypeCode(&code), S_OK);
  return code;
}

TEST_F(RelationsTest, EveryKindIsServedWithItsTypeCode) {
  for (const host::RelationshipKindInfo& kind : host::kRelationshipKinds) {
    if (kind.name == nullptr) continue;  // the engine's alone: no relationship class
    SCOPED_TRACE(kind.name);
    ComPtr<IZRelationshipBuilder> builder = Make(kind.classId);
    // Stops the test here, because TypeCodeOf would go through a null pointer.
    ASSERT_TRUE(builder);
    EXPECT_EQ(TypeCodeOf(builder.Get()), kind.typeCode);
  }
  // The codes commands test.
  EXPECT_EQ(host::RelationshipKindInfoOf(host::RelationshipKind::kKeyPointConnection).typeCode, 2);
  EXPECT_EQ(host::RelationshipKindInfoOf(host::RelationshipKind::kPointOnElement).typeCode, 3);
  EXPECT_EQ(host::RelationshipKindInfoOf(host::RelationshipKind::kCrossing).typeCode, 6);
}

TEST_F(RelationsTest, BuiltAtAPointTheNewElementBindsLater) {
  auto* target = Line({0, 0}, {10, 0});
  // Starts at (5, 0), the middle of target, so once its key point 0 is bound the relationship
  // already holds without a solve.
  auto* made = Line({5, 0}, {5, 8});
  ComPtr<IZRelationshipBuilder> builder =
      Make(host::RelationshipKindInfoOf(host::RelationshipKind::kPointOnElement).classId);
  const Point2d at{5, 0};
  // A key point of -1 stands for the whole element. The other operand, the key point, is left open
  // by BuildAtPoint.
  const RelationOperand whole{target->Unknown(), -1};
  ASSERT_EQ(builder->BuildAtPoint(&at, &whole), S_OK);
  auto relationship = host::QueryPtr<IZRelationship2d>(builder.Get());
  LONG valid = 0;
  ASSERT_EQ(relationship->IsStillValid(&valid), S_OK);
  EXPECT_EQ(valid, 1);  // its open key point waits for the new element
  // S_FALSE counts as success for SUCCEEDED, so a refused binding has to be told apart by
  // comparing the exact code. The refusal leaves the operand open, as the next call shows.
  EXPECT_EQ(relationship->BindOperand(made->Unknown(), -1), S_FALSE);  // a whole element is no key point
  ASSERT_EQ(relationship->BindOperand(made->Unknown(), 0), S_OK);
  EXPECT_EQ(relationship->BindOperand(made->Unknown(), 1), S_FALSE);  // nothing open any more
  ASSERT_EQ(relationship->IsStillValid(&valid), S_OK);
  EXPECT_EQ(valid, 1);

  ComPtr<IZEnumOperands> operands;
  ASSERT_EQ(builder->GetOperands(operands.Out()), S_OK);
  // Room for three where there are two, so Next answers S_FALSE and fetched tells how many entries
  // are filled.
  RelationOperand read[3]{};
  ULONG fetched = 0;
  EXPECT_EQ(operands->Next(3, read, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  // The element bound last comes first in the list: the key point operand precedes the element it
  // lies on, whatever the order they were given in.
  EXPECT_EQ(read[0].element, made->Unknown());
  EXPECT_EQ(read[0].keyPoint, 0);
  EXPECT_EQ(read[1].element, target->Unknown());
  EXPECT_EQ(read[1].keyPoint, -1);
  // Next hands out a reference with each element, and the caller must give it back.
  for (ULONG i = 0; i < fetched; ++i) read[i].element->Release();
}

TEST_F(RelationsTest, BuilderRefusesOperandsTheKindDoesNotRelate) {
  auto* circle = Circle({0, 0}, 2);
  ComPtr<IZRelationshipBuilder> horizontal =
      Make(host::RelationshipKindInfoOf(host::RelationshipKind::kHorizontal).classId);
  const RelationOperand operand{circle->Unknown(), -1};
  EXPECT_EQ(horizontal->Build(&operand, nullptr), S_FALSE);
  ComPtr<IZEnumOperands> operands;
  ASSERT_EQ(horizontal->GetOperands(operands.Out()), S_OK);
  RelationOperand read{};
  ULONG fetched = 0;
  // The operand is still listed after the refused Build, but with no element, so there is nothing
  // to release here.
  operands->Next(1, &read, &fetched);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(read.element, nullptr);  // nothing kept
}

TEST_F(RelationsTest, TheEngineMakesRelationshipsThroughTheMaker) {
  auto* line = Line({0, 0}, {10, 0});
  // The centre is 3 above the line and the radius is 3, so the two already touch at (5, 0).
  auto* circle = Circle({5, 3}, 3);
  const host::RelationshipMaker maker = host::CurrentRelationshipMaker();
  ASSERT_NE(maker, nullptr);
  const host::RegisteredRelation tangent{
      1, kRelationTangent, {{ComPtr<IUnknown>::Share(line->Unknown()), -1}, {ComPtr<IUnknown>::Share(circle->Unknown()), -1}}, {}, {}};
  ComPtr<IUnknown> made;
  ASSERT_EQ(maker(tangent, nullptr, nullptr, host::InferredClassId(host::InferenceClass::kTangent), made.Out()), S_OK);
  EXPECT_EQ(TypeCodeOf(made.Get()), kRelationTangent);
  // IID_IUnknown names an interface and not a class, so the maker finds nothing to create and
  // passes on the usual COM error.
  EXPECT_EQ(maker(tangent, nullptr, nullptr, IID_IUnknown, made.Out()), REGDB_E_CLASSNOTREG);
}

TEST_F(RelationsTest, AnInferenceAnswersAsARelationshipWaitingForTheNewElement) {
  auto* target = Line({0, 0}, {10, 0});
  auto* made = Line({10, 0}, {10, 5});
  // The one operand filled in is target's key point 1, its end at (10, 0), which is also the point
  // given below. The operands without an element wait for the new one.
  host::InferredRelationship inferred{&host::RelationshipClassOf(host::InferenceClass::kKeyPoint),
                                      {{}, -1},
                                      {ComPtr<IUnknown>::Share(target->Unknown()), 1},
                                      {{}, -1},
                                      {10, 0},
                                      std::nullopt};
  ComPtr<host::InferredRelation> inference = host::InferredRelation::Create(std::move(inferred));
  auto relationship = host::QueryPtr<IZRelationship2d>(inference->Unknown());
  ASSERT_TRUE(relationship);
  // 2 is the code of a key point connection, the same as for one made by class identifier.
  EXPECT_EQ(TypeCodeOf(relationship.Get()), 2);
  // The same relationship each time it is asked for.
  EXPECT_EQ(host::QueryPtr<IZRelationshipBuilder>(inference->Unknown()).Get(),
            host::QueryPtr<IZRelationshipBuilder>(relationship.Get()).Get());
  // made starts at (10, 0), where target ends, so the connection is met as soon as this key point
  // is bound and the check below finds it valid.
  ASSERT_EQ(relationship->BindOperand(made->Unknown(), 0), S_OK);
  LONG valid = 0;
  ASSERT_EQ(relationship->IsStillValid(&valid), S_OK);
  EXPECT_EQ(valid, 1);
}

}  // namespace
}  // namespace relations_test
