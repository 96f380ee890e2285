// The locator's walks over a locate result: top-level hits in walking order
// with resumption, the interface filter, hits by nesting level, member walks
// backwards from their owner, fence relations, and failures of the host.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "framework/locate/sk_locator.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "locate_fixture.h"

namespace {

using host::ComPtr;

// Takes the elements out of walked hits, releasing them.
std::vector<IUnknown*> ElementsOf(LocateHit* hits, unsigned count) {
  // The returned pointers carry no reference and serve only for comparison. They stay valid
  // because the document and the tests' own ComPtrs hold the elements.
  std::vector<IUnknown*> elements;
  for (unsigned i = 0; i < count; ++i) {
    elements.push_back(hits[i].element);
    ReleaseHitElement(&hits[i]);
  }
  return elements;
}

class LocatorWalksTest : public LocateFixture {
 protected:
  // Walks every acceptable top-level hit by passing back *next.
  std::vector<IUnknown*> WalkTopLevel(SkLocator& locator) {
    std::vector<IUnknown*> walked;
    int next = 0;
    // The same variable is passed by value as the place to start and by address for the place to
    // resume. Any answer but S_OK ends the loop, so a failure looks like the end of the list here.
    for (LocateHit hit{}; locator.GetNextHit(next, &next, &hit) == S_OK;) {
      walked.push_back(hit.element);
      ReleaseHitElement(&hit);
    }
    return walked;
  }
  // The same walk in one call, with each hit's place in the result.
  std::vector<std::pair<IUnknown*, int>> VisitTopLevel(SkLocator& locator) {
    std::vector<std::pair<IUnknown*, int>> visited;
    EXPECT_EQ(locator.ForEachHit([&](LocateHit& hit, int index) {
      visited.emplace_back(hit.element, index);
      // The visitor owns the reference in the hit it is given and must release it, as the caller
      // of GetNextHit does.
      ReleaseHitElement(&hit);
      return S_OK;
    }), S_OK);
    return visited;
  }
  // What the one-call walk hands out, which is what the hit by hit walk does.
  std::vector<IUnknown*> WalkBothWays(SkLocator& locator) {
    std::vector<IUnknown*> visited;
    for (const auto& [element, index] : VisitTopLevel(locator)) visited.push_back(element);
    const std::vector<IUnknown*> walked = WalkTopLevel(locator);
    // Both walks must agree on elements and order, so a change to one of them has to be made to
    // the other.
    EXPECT_EQ(visited, walked);
    return walked;
  }
};

// Nested groups at (50, 50): list order deep(2) inner(1) direct(1) outer(0) alone(0).
class NestedLocatorTest : public LocatorWalksTest {
 protected:
  // Pixel (50, 50) is also world (50, 50) in this view. The tests use the list positions as fixed
  // indexes: 3 is the outer group, 1 the inner group and 4 the lone line.
  void SetUp() override {
    LocatorWalksTest::SetUp();
    deep_ = FileLine({40, 50}, {60, 50});
    inner_ = FileGroup({deep_->Unknown()});
    direct_ = FileLine({50, 45}, {50, 55});
    outer_ = FileGroup({inner_->Unknown(), direct_->Unknown()});
    // Two units beside the pixel, inside the tolerance of 3, so the line is hit without belonging
    // to any group.
    alone_ = FileLine({48, 40}, {48, 60});
    ASSERT_EQ(locator_.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  }
  ComPtr<host::LineElement> deep_, direct_, alone_;
  ComPtr<host::GroupElement> inner_, outer_;
  SkMultiLocator locator_;
};

TEST_F(LocatorWalksTest, TheTopLevelWalkTakesEveryAcceptableHitOnce) {
  // The three lines pass the pixel at distances of 0, 1 and 3 units. All are within the tolerance
  // of 4, and they are expected in that order.
  auto near = FileLine({50, 10}, {50, 90});
  auto middle = FileLine({10, 49}, {90, 49});
  auto far = FileLine({10, 53}, {90, 53});
  SkSingleLocator locator;
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 4), S_OK);
  const std::vector<IUnknown*> all{near->Unknown(), middle->Unknown(), far->Unknown()};
  EXPECT_EQ(WalkTopLevel(locator), all);
  EXPECT_EQ(VisitTopLevel(locator),
            (std::vector<std::pair<IUnknown*, int>>{{near->Unknown(), 0}, {middle->Unknown(), 1}, {far->Unknown(), 2}}));
  // A failing visit ends the walk with its failure.
  int visits = 0;
  // The element is released before the failure is returned, because the walk does not take back a
  // hit it has handed out.
  EXPECT_EQ(locator.ForEachHit([&](LocateHit& hit, int) {
    ++visits;
    ReleaseHitElement(&hit);
    return E_ABORT;
  }), E_ABORT);
  EXPECT_EQ(visits, 1);

  unsigned count = 0;
  EXPECT_EQ(locator.CountHits(&count), S_OK);
  EXPECT_EQ(count, 3u);

  LocateHit hits[3] = {};
  int next = -1;
  EXPECT_EQ(locator.GetHits(2, hits, &count, &next, 0), S_OK);  // stopped at the most asked for
  EXPECT_EQ(ElementsOf(hits, count), (std::vector<IUnknown*>{near->Unknown(), middle->Unknown()}));
  // Passing next both ways resumes at the third hit. S_FALSE still delivers: the list ended after
  // one of the two hits asked for, and that one must be released.
  EXPECT_EQ(locator.GetHits(2, hits, &count, &next, next), S_FALSE);  // the list ended
  EXPECT_EQ(ElementsOf(hits, count), (std::vector<IUnknown*>{far->Unknown()}));
  // Starting beyond the last hit is a failure with a count of 0, not another S_FALSE, so a loop
  // over GetHits has to handle both endings.
  EXPECT_EQ(locator.GetHits(2, hits, &count, &next, next), E_FAIL);
  EXPECT_EQ(count, 0u);
}

TEST_F(LocatorWalksTest, TheFilterDecidesWhatIsLocatedAndAccepted) {
  auto line = FileLine({40, 50}, {60, 50});
  auto point = FilePoint({51, 50});
  SkSingleLocator locator;
  // Without a filter every kind is located, and the test asks for graphic objects.
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  EXPECT_EQ(WalkBothWays(locator).size(), 2u);
  // Zero means acceptable and any other value means refused, the reverse of a boolean.
  EXPECT_EQ(locator.IsHitAcceptable(line->Unknown()), 0);
  EXPECT_NE(locator.IsHitAcceptable(application_->view().Unknown()), 0);

  EXPECT_EQ(locator.SetAcceptableInterface(&IZPoint2d::iid), 0);
  // Each new filter is followed by a new locate, so the walks run over a result made under that
  // filter.
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  EXPECT_EQ(WalkBothWays(locator), (std::vector<IUnknown*>{point->Unknown()}));

  const IID* const both[] = {&IZLine2d::iid, &IZPoint2d::iid};
  // An element passes if it offers any one of the listed interfaces: the line and the point each
  // offer only one of the two and both are found.
  EXPECT_EQ(locator.SetAcceptableInterfaces(both, 2), 0);
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  EXPECT_EQ(WalkBothWays(locator).size(), 2u);

  locator.ResetCriteria();
  EXPECT_EQ(locator.IsHitAcceptable(point->Unknown()), 0);
}

TEST_F(LocatorWalksTest, AFiledElementIsDemandedInTheStricterMode) {
  // Created but never added to the document. Mode 1 accepts such an element, mode 2 refuses it.
  auto loose = host::LineElement::Create();
  SkSingleLocator locator;
  locator.SetAcceptMode(1);
  EXPECT_EQ(locator.IsHitAcceptable(loose->Unknown()), 0);
  locator.SetAcceptMode(2);
  EXPECT_NE(locator.IsHitAcceptable(loose->Unknown()), 0);
}

TEST_F(NestedLocatorTest, TheTopLevelWalkPassesOverMembersListedFirst) {
  // Hit 0 is a member: the walk of top-level hits does not hand it out.
  EXPECT_EQ(WalkTopLevel(locator_), (std::vector<IUnknown*>{outer_->Unknown(), alone_->Unknown()}));
  // The index is the place in the whole list, members included, so the first top-level hit carries
  // 3 and not 0.
  EXPECT_EQ(VisitTopLevel(locator_),
            (std::vector<std::pair<IUnknown*, int>>{{outer_->Unknown(), 3}, {alone_->Unknown(), 4}}));
}

TEST_F(NestedLocatorTest, AFilteredTopLevelWalkPassesOverOwnersOfOtherKinds) {
  EXPECT_EQ(locator_.SetAcceptableInterface(&IZLine2d::iid), 0);
  ASSERT_EQ(locator_.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  // The deep and direct lines match the filter but are members, and the outer group is top-level
  // but no line. That leaves only the lone line.
  EXPECT_EQ(WalkBothWays(locator_), (std::vector<IUnknown*>{alone_->Unknown()}));
  // In the stricter mode as well: every located element is filed.
  ASSERT_EQ(locator_.LocateAtPoint(view(), 2, 50, 50, 3), S_OK);
  EXPECT_EQ(WalkBothWays(locator_), (std::vector<IUnknown*>{alone_->Unknown()}));
}

TEST_F(NestedLocatorTest, HitsAreFoundAndCountedByLevel) {
  struct Case {
    int level;
    std::vector<IUnknown*> expected;
  };
  // Level 0 is top-level, 1 a member of a top-level group and 2 a member of a member. At level 3
  // the search finds nothing, while the count still succeeds with 0.
  const Case cases[] = {{0, {outer_->Unknown(), alone_->Unknown()}},
                        {1, {inner_->Unknown(), direct_->Unknown()}},
                        {2, {deep_->Unknown()}},
                        {3, {}}};
  for (const Case& c : cases) {
    std::vector<IUnknown*> found;
    int next = 0;
    for (LocateHit hit{}; locator_.FindHitAtLevel(c.level, next, &next, &hit) == S_OK;) {
      found.push_back(hit.element);
      ReleaseHitElement(&hit);
    }
    EXPECT_EQ(found, c.expected) << "level " << c.level;
    unsigned count = 99;
    EXPECT_EQ(locator_.CountHitsAtLevel(c.level, &count), S_OK);
    EXPECT_EQ(count, c.expected.size()) << "level " << c.level;
  }
}

TEST_F(NestedLocatorTest, MembersAreWalkedBackwardsFromTheirOwner) {
  // Only the element is filled in, which is enough for the locator to find the owner in its list.
  LocateHit owner{outer_->Unknown(), 0, 0, 0, 0, 0};
  LocateHit hits[4] = {};
  unsigned count = 0;
  int cursor = -2;
  // A start of -1 means begin just before the owner. From index 3 the walk goes back over 2, 1 and
  // 0, and the 0 after the owner asks for members at every depth.
  EXPECT_EQ(locator_.GetMemberHits(&owner, 0, 4, hits, &count, &cursor, -1), S_OK);
  EXPECT_EQ(ElementsOf(hits, count),
            (std::vector<IUnknown*>{direct_->Unknown(), inner_->Unknown(), deep_->Unknown()}));
  EXPECT_EQ(cursor, -1);

  // Direct members only: the grandchild is passed over, not an end.
  owner.element = outer_->Unknown();
  // This form names the owner by its index in the list; the following 1 limits the walk to direct
  // members, so deep at index 0 is left out.
  EXPECT_EQ(locator_.GetMemberHitsAt(3, 1, 4, hits, &count, &cursor, -1), S_OK);
  EXPECT_EQ(ElementsOf(hits, count), (std::vector<IUnknown*>{direct_->Unknown(), inner_->Unknown()}));

  unsigned counted = 0;
  EXPECT_EQ(locator_.CountMemberHits(&owner, 0, &counted), S_OK);
  EXPECT_EQ(counted, 3u);
  EXPECT_EQ(locator_.CountMemberHitsAt(3, 1, &counted), S_OK);
  EXPECT_EQ(counted, 2u);
  EXPECT_EQ(locator_.CountMemberHitsAt(1, 0, &counted), S_OK);  // the inner group
  EXPECT_EQ(counted, 1u);
}

TEST_F(NestedLocatorTest, AMemberWalkResumesAtItsCursor) {
  LocateHit hits[1] = {};
  unsigned count = 0;
  int cursor = -2;
  std::vector<IUnknown*> walked;
  // Asking for one hit at a time makes each step depend on the cursor returned by the one before.
  for (int start = -1; locator_.GetMemberHitsAt(3, 0, 1, hits, &count, &cursor, start) == S_OK; start = cursor) {
    for (IUnknown* element : ElementsOf(hits, count)) walked.push_back(element);
    // A cursor of -1 means nothing is left, but as a start it means begin at the owner. Without
    // this break the walk would start over and never end.
    if (cursor < 0) break;
  }
  EXPECT_EQ(walked, (std::vector<IUnknown*>{direct_->Unknown(), inner_->Unknown(), deep_->Unknown()}));
}

TEST_F(NestedLocatorTest, AHitWithoutMembersGivesNothing) {
  LocateHit hits[2] = {};
  unsigned count = 9;
  int cursor = 0;
  // Index 0 has nothing before it; the lone line after the group owns nothing.
  EXPECT_EQ(locator_.GetMemberHitsAt(0, 0, 2, hits, &count, &cursor, -1), E_FAIL);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(locator_.GetMemberHitsAt(4, 0, 2, hits, &count, &cursor, -1), E_FAIL);
  unsigned counted = 9;
  // Counting the members of a hit that has none succeeds with 0, whereas fetching them fails.
  EXPECT_EQ(locator_.CountMemberHitsAt(4, 0, &counted), S_OK);
  EXPECT_EQ(counted, 0u);
  // The result has five hits, so owners run from 0 to 4; an index outside that range is a bad
  // argument and not an owner without members.
  EXPECT_EQ(locator_.GetMemberHitsAt(5, 0, 2, hits, &count, &cursor, -1), E_INVALIDARG);  // no such owner
  EXPECT_EQ(locator_.GetMemberHitsAt(-1, 0, 2, hits, &count, &cursor, -1), E_INVALIDARG);
}

TEST_F(NestedLocatorTest, AHitIsFoundByItsElement) {
  int index = -1;
  LocateHit hit{direct_->Unknown(), 0, 0, 0, 0, 0};
  EXPECT_EQ(locator_.GetHitIndex(&hit, &index), S_OK);
  EXPECT_EQ(index, 2);
  auto elsewhere = FileLine({0, 0}, {1, 1});
  // This line is in the document but not in the result, which gives E_FAIL. A hit without an
  // element is a bad argument instead.
  hit.element = elsewhere->Unknown();
  EXPECT_EQ(locator_.GetHitIndex(&hit, &index), E_FAIL);
  hit.element = nullptr;
  EXPECT_EQ(locator_.GetHitIndex(&hit, &index), E_INVALIDARG);
}

TEST_F(LocatorWalksTest, AFenceTellsWhatLiesInsideAndWhatCrosses) {
  auto inside = FileLine({30, 30}, {70, 70});
  // Starts at x = 10, outside the fence that runs from 20 to 80, and ends inside it. The line at x
  // = 90 stays wholly outside and must not appear.
  auto crossing = FileLine({10, 50}, {50, 50});
  FileLine({90, 10}, {90, 90});
  SkSingleLocator locator;
  // Pixels (20, 20) to (80, 80) are world (20, 80) to (80, 20).
  ASSERT_EQ(locator.LocateInRectangle(view(), 1, 20, 20, 80, 80), S_OK);
  LocateHit hits[3] = {};
  unsigned count = 0;
  int next = 0;
  // Three hits were asked for and only two exist, hence S_FALSE.
  EXPECT_EQ(locator.GetHits(3, hits, &count, &next, 0), S_FALSE);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(hits[0].fenceRelation, kFenceInside);
  EXPECT_EQ(hits[1].fenceRelation, kFenceCrossing);
  EXPECT_EQ(ElementsOf(hits, count), (std::vector<IUnknown*>{inside->Unknown(), crossing->Unknown()}));
}

TEST_F(LocatorWalksTest, WalksNeedALocateAndTheirOutputs) {
  SkMultiLocator locator;
  LocateHit hit{};
  int next = 0;
  unsigned count = 0;
  // Before the first locate there is no result at all, which is a bad argument. After a locate
  // that found nothing, the walk fails with E_FAIL and the count succeeds with 0.
  EXPECT_EQ(locator.GetNextHit(0, &next, &hit), E_INVALIDARG);
  EXPECT_EQ(locator.CountHits(&count), E_INVALIDARG);
  EXPECT_EQ(locator.ForEachHit([](LocateHit&, int) { return S_OK; }), E_INVALIDARG);
  EXPECT_EQ(locator.FindHitAtLevel(0, 0, &next, &hit), E_INVALIDARG);
  EXPECT_EQ(locator.CountMemberHitsAt(0, 0, &count), E_INVALIDARG);
  EXPECT_EQ(locator.GetHitIndex(&hit, &next), E_INVALIDARG);
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  EXPECT_EQ(locator.GetNextHit(0, nullptr, &hit), E_INVALIDARG);
  EXPECT_EQ(locator.GetMemberHitsAt(0, 0, 1, nullptr, &count, &next, -1), E_INVALIDARG);
  // An empty result: nothing found is a failure, never a null hit.
  EXPECT_EQ(locator.GetNextHit(0, &next, &hit), E_FAIL);
  EXPECT_EQ(hit.element, nullptr);
  EXPECT_EQ(locator.CountHits(&count), S_OK);
  EXPECT_EQ(count, 0u);
}

TEST_F(LocatorWalksTest, ANullViewKeepsThePreviousResult) {
  FileLine({40, 50}, {60, 50});
  SkSingleLocator locator;
  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  // Nothing lies at x = 150, so had this call replaced the result, the count below would be 0
  // instead of 1.
  EXPECT_EQ(locator.LocateAtPoint(nullptr, 1, 150, 50, 3), E_FAIL);
  EXPECT_EQ(locator.LocateInRectangle(nullptr, 1, 0, 0, 5, 5), E_FAIL);
  unsigned count = 0;
  EXPECT_EQ(locator.CountHits(&count), S_OK);
  EXPECT_EQ(count, 1u);
}

TEST_F(LocatorWalksTest, HostFailuresAreReturned) {
  FileLine({40, 50}, {60, 50});
  FileLine({50, 40}, {50, 60});
  SkSingleLocator locator;
  // An injected failure is used up by the call it hits: the later locate succeeds without any
  // clearing, so each case sets its own.
  host::FailCall("IZViewGraphics::Locate", E_OUTOFMEMORY);
  EXPECT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), E_OUTOFMEMORY);
  unsigned count = 0;
  EXPECT_EQ(locator.CountHits(&count), E_INVALIDARG);  // a failed locate leaves no result

  host::FailCall("CreateStdZLocateInfoArray", E_OUTOFMEMORY);
  EXPECT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), E_OUTOFMEMORY);

  ASSERT_EQ(locator.LocateAtPoint(view(), 1, 50, 50, 3), S_OK);
  // The second hit fails: the walk hands back nothing to release.
  host::FailCall("IZLocateHits::NextHit", E_UNEXPECTED);
  LocateHit hits[2] = {};
  int next = 0;
  EXPECT_EQ(locator.GetHits(2, hits, &count, &next, 0), E_UNEXPECTED);
  EXPECT_EQ(count, 0u);
  // The first hit had already been fetched when the walk failed. The locator released it and
  // cleared the slot, so the caller must not release anything.
  EXPECT_EQ(hits[0].element, nullptr);
  host::FailCall("IZLocateHits::GetHit", E_UNEXPECTED);
  EXPECT_EQ(locator.CountHits(&count), E_UNEXPECTED);
  host::FailCall("IZLocateHits::NextHit", E_UNEXPECTED);
  // The visitor succeeds, so the code returned is that of the host's failed step to the next hit
  // and not one from the visit.
  EXPECT_EQ(locator.ForEachHit([](LocateHit& hit, int) {
    ReleaseHitElement(&hit);
    return S_OK;
  }), E_UNEXPECTED);
}

}  // namespace
