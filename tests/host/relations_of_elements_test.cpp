// What ties a set of elements together and to the rest: the lists the
// transform commands sort before they move a selection, taking a
// relationship out of the document, and relating copies as their originals.
#include <cstdlib>

#include "host/comkit/object_enumerator.h"
#include "host/relations/relations_of_elements.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

class RelationsOfElementsTest : public RelationsTest {
 protected:
  struct Lists {
    std::vector<IUnknown*> inside;
    std::vector<LONG> kinds;
    std::vector<IUnknown*> outside;
  };
  // The lists for the set, the objects not counted (the document holds them).
  Lists Of(std::vector<IUnknown*> elements) {
    std::vector<ComPtr<IUnknown>> held;
    for (IUnknown* element : elements) held.push_back(ComPtr<IUnknown>::Share(element));
    const auto set = host::ObjectEnumerator::Create(std::move(held));
    IUnknown** inside = nullptr;
    IUnknown** outside = nullptr;
    LONG* kinds = nullptr;
    LONG insideCount = 0, outsideCount = 0;
    EXPECT_EQ(GetRelationsOfElements(set->Unknown(), &inside, &kinds, &insideCount, &outside, &outsideCount), S_OK);
    Lists lists;
    for (LONG i = 0; i < insideCount; ++i) {
      lists.inside.push_back(inside[i]);
      lists.kinds.push_back(kinds[i]);
      inside[i]->Release();
    }
    for (LONG i = 0; i < outsideCount; ++i) {
      lists.outside.push_back(outside[i]);
      outside[i]->Release();
    }
    std::free(inside);
    std::free(kinds);
    std::free(outside);
    return lists;
  }
};

// Two connected lines, the first horizontal, the second tied to a third
// line: the set's own relationships with their kinds, and the tie outside.
TEST_F(RelationsOfElementsTest, SortsWhatTiesTheSetFromWhatTiesItToTheRest) {
  host::LineElement* first = Line({0, 0}, {10, 0});
  host::LineElement* second = Line({10, 0}, {10, 10});
  host::LineElement* third = Line({10, 10}, {0, 10});
  ComPtr<IUnknown> horizontal, joint, tie;
  ASSERT_EQ(CreateHorizontalRelation(first->Unknown(), group(), horizontal.Out()), S_OK);
  ASSERT_EQ(CreateKeyPointOnRelation(first->Unknown(), 1, second->Unknown(), 0, group(), joint.Out()), S_OK);
  ASSERT_EQ(CreateKeyPointOnRelation(second->Unknown(), 1, third->Unknown(), 0, group(), tie.Out()), S_OK);

  const Lists lists = Of({first->Unknown(), second->Unknown()});
  ASSERT_EQ(lists.inside.size(), 2u);
  EXPECT_EQ(lists.inside[0], horizontal.Get());
  EXPECT_EQ(lists.kinds[0], kRelationsListHorizontal);
  EXPECT_EQ(lists.inside[1], joint.Get());
  EXPECT_EQ(lists.kinds[1], kRelationsListOther);
  ASSERT_EQ(lists.outside.size(), 1u);
  EXPECT_EQ(lists.outside[0], tie.Get());

  // Deleted, the tie is in neither list any more.
  EXPECT_EQ(DeleteRelation(tie.Get()), S_OK);
  EXPECT_EQ(Of({second->Unknown()}).outside.size(), 1u);  // the joint to the first line
  EXPECT_TRUE(Of({third->Unknown()}).outside.empty());
}

// Copies are related among themselves as their originals are, never to
// them, and a fix stays with its own element.
TEST_F(RelationsOfElementsTest, CopiesAreRelatedAsTheirOriginals) {
  host::LineElement* first = Line({0, 0}, {10, 0});
  host::LineElement* second = Line({10, 0}, {10, 10});
  ASSERT_EQ(CreateHorizontalRelation(first->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreateKeyPointOnRelation(first->Unknown(), 1, second->Unknown(), 0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateFixRelation(second->Unknown(), -1, group(), nullptr), S_OK);
  host::LineElement* firstCopy = Line({0, 20}, {10, 20});
  host::LineElement* secondCopy = Line({10, 20}, {10, 30});
  IUnknown* originals[2] = {first->Unknown(), second->Unknown()};
  IUnknown* copies[2] = {firstCopy->Unknown(), secondCopy->Unknown()};
  ASSERT_EQ(CopyRelationsAmong(originals, copies, 2, group()), S_OK);

  const Lists lists = Of({firstCopy->Unknown(), secondCopy->Unknown()});
  ASSERT_EQ(lists.kinds.size(), 2u);
  EXPECT_EQ(lists.kinds[0], kRelationsListHorizontal);
  EXPECT_EQ(lists.kinds[1], kRelationsListOther);
  EXPECT_TRUE(lists.outside.empty());
}

}  // namespace
}  // namespace relations_test
