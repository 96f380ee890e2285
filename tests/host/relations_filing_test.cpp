// The relationships a document lists, kept beside it as they are filed and
// taken out: those filed before and after the first question, in filing
// order, and none that left the document; asked about one element, those
// that hold it now, also after their operands changed; fix relationships
// counted while they exist.
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

TEST_F(RelationsTest, TheListedRelationshipsFollowFilingAndRemoval) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 6});
  IUnknown* horizontal = nullptr;
  ASSERT_EQ(CreateHorizontalRelation(a->Unknown(), group(), &horizontal), S_OK);
  ASSERT_EQ(host::RelationshipsIn(document()).size(), 1u);

  IUnknown* fix = nullptr;
  ASSERT_EQ(CreateFixRelation(b->Unknown(), -1, group(), &fix), S_OK);
  std::vector<host::Relationship*> listed = host::RelationshipsIn(document());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], host::RelationshipOf(horizontal));
  EXPECT_EQ(listed[1], host::RelationshipOf(fix));
  const LONG end = 1;
  LONG fixed = 0;
  EXPECT_EQ(IsKeyPointFixed(b->Unknown(), 1, &end, &fixed), S_OK);
  EXPECT_EQ(fixed, 1);

  ASSERT_EQ(document().RemoveElement(fix), S_OK);
  listed = host::RelationshipsIn(document());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0], host::RelationshipOf(horizontal));
  EXPECT_EQ(IsKeyPointFixed(b->Unknown(), 1, &end, &fixed), S_OK);
  EXPECT_EQ(fixed, 0);
  horizontal->Release();
  fix->Release();
}

TEST_F(RelationsTest, AnElementsRelationshipsFollowTheirOperands) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 6});
  IUnknown* fix = nullptr;
  ASSERT_EQ(CreateFixRelation(a->Unknown(), -1, group(), &fix), S_OK);
  const LONG start = 0;
  LONG fixed = 0;
  EXPECT_EQ(IsKeyPointFixed(a->Unknown(), 1, &start, &fixed), S_OK);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(host::RelationshipsHolding(document(), b->Unknown()).size(), 0u);

  host::Relationship* relationship = host::RelationshipOf(fix);
  std::vector<host::HeldOperand> moved = relationship->operands();
  moved[0].element = host::IdentityOf(b->Unknown());
  ASSERT_TRUE(relationship->SetOperands(moved));
  EXPECT_EQ(IsKeyPointFixed(a->Unknown(), 1, &start, &fixed), S_OK);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(IsKeyPointFixed(b->Unknown(), 1, &start, &fixed), S_OK);
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(host::RelationshipsHolding(document(), b->Unknown()).size(), 1u);

  // An element taken out of the document takes its relationships out of force.
  ASSERT_EQ(document().RemoveElement(b->Unknown()), S_OK);
  EXPECT_EQ(host::RelationshipsHolding(document(), b->Unknown()).size(), 0u);
  fix->Release();
}

TEST_F(RelationsTest, AFixRelationshipIsCountedWhileItExists) {
  using host::RelationshipKind;
  const bool before = AnyFixRelationshipExists();
  auto horizontal = host::Relationship::Create(host::RelationshipKindInfoOf(RelationshipKind::kHorizontal));
  EXPECT_EQ(AnyFixRelationshipExists(), before) << "only a fix counts";
  auto fix = host::Relationship::Create(host::RelationshipKindInfoOf(RelationshipKind::kFix));
  EXPECT_TRUE(AnyFixRelationshipExists());
  fix.Reset();
  EXPECT_EQ(AnyFixRelationshipExists(), before) << "gone with its last reference";
}

}  // namespace
}  // namespace relations_test
