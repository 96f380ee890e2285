// A document's relationships as the relations library finds them: those
// filed before the first question and after it, in filing order, and none
// that left the document.
#include "host/relations/document_relationships.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

TEST_F(RelationsTest, TheRelationshipsFoundFollowTheirFilingAndRemoval) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 5});
  host::ComPtr<IUnknown> first;
  ASSERT_EQ(CreateHorizontalRelation(a->Unknown(), group(), first.Out()), S_OK);
  ASSERT_EQ(host::RelationshipsIn(document()).size(), 1u);
  host::ComPtr<IUnknown> second;
  ASSERT_EQ(CreateVerticalRelation(b->Unknown(), group(), second.Out()), S_OK);
  std::vector<host::Relationship*> found = host::RelationshipsIn(document());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1], host::RelationshipOf(second.Get()));
  ASSERT_EQ(document().RemoveElement(first.Get()), S_OK);
  found = host::RelationshipsIn(document());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], host::RelationshipOf(second.Get()));
}

}  // namespace
}  // namespace relations_test
