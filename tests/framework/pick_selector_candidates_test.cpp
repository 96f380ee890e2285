// The pick selector's choice among overlapping elements: the hover
// highlights what a click takes, the recent list makes the last pick win,
// the candidate order and limit, the accept callback and member mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "pick_selector_fixture.h"

namespace {

using Elements = std::vector<IUnknown*>;
using PickSelectorCandidatesTest = PickSelectorFixture;

// The hover leaves its element at the front of the recent list, the click hands out that same
// element, and the pick then clears the highlight. listShown starts at -1 so that the 0 proves it
// was written.
TEST_F(PickSelectorCandidatesTest, AClickTakesWhatTheHoverHighlighted) {
  ASSERT_EQ(SetUpSelector(1), S_OK);
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  EXPECT_EQ(selector_->highlightedCount(), 1);
  EXPECT_EQ(Recent(5), (Elements{first()}));
  int listShown = -1;
  EXPECT_EQ(Pick(50, 50, &listShown), (Elements{first()}));
  EXPECT_EQ(listShown, 0);
  EXPECT_EQ(selector_->highlightedCount(), 0);
}

TEST_F(PickSelectorCandidatesTest, AClickWithoutAHoverCollectsItsOwnCandidates) {
  ASSERT_EQ(SetUpSelector(2), S_OK);
  int listShown = -1;
  // With no hover the click locates for itself and takes the first two lines in filing order. No
  // count was made beforehand, so the third candidate does not bring up the bar.
  EXPECT_EQ(Pick(50, 50, &listShown), (Elements{first(), second()}));
  EXPECT_EQ(listShown, 0);
  // The three lines end at x = 90 or before, so nothing lies at 150 and the pick succeeds with an
  // empty result.
  EXPECT_TRUE(Pick(150, 50, &listShown).empty());
}

TEST_F(PickSelectorCandidatesTest, TheLastPickIsPreferredAtTheSamePlace) {
  ASSERT_EQ(SetUpSelector(2), S_OK);
  // Touching puts the third line in the recent list without a pick, so it outranks the two filed
  // before it.
  ASSERT_EQ(selector_->TouchRecent(third()), 0);
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  // The recent element first, then the nearest of the others.
  int listShown = -1;
  EXPECT_EQ(Pick(50, 50, &listShown), (Elements{third(), first()}));

  ASSERT_EQ(selector_->TouchRecent(second()), 0);
  ASSERT_EQ(selector_->TouchRecent(third()), 0);  // recent: third, second, first
  // The point moves by a pixel because a hover repeated at the same place does not locate again.
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 51, 50), S_OK);
  // The second line wins over the first by recency, although the first runs exactly through (51,
  // 50).
  EXPECT_EQ(Pick(51, 50, &listShown), (Elements{third(), second()}));
}

TEST_F(PickSelectorCandidatesTest, HoveringTwiceAtOnePointLocatesOnce) {
  ASSERT_EQ(SetUpSelector(1), S_OK);
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  // The failure waits for the next Locate call. The repeated hover at (50, 50) leaves it
  // untouched, and the move to x = 52 runs into it.
  host::FailCall("IZViewGraphics::Locate", E_UNEXPECTED);
  EXPECT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  EXPECT_EQ(selector_->highlightedCount(), 1);
  EXPECT_EQ(selector_->HighlightAtPoint(view(), 52, 50), E_UNEXPECTED);
}

TEST_F(PickSelectorCandidatesTest, ARecentLimitOfZeroKeepsNoRecentPicks) {
  ASSERT_EQ(SetUpSelector(1, 0), S_OK);
  // A result of 1 means the element was not stored; the other tests get 0 for a touch that was
  // kept.
  EXPECT_EQ(selector_->TouchRecent(first()), 1);
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  EXPECT_EQ(selector_->highlightedCount(), 1);
  int listShown = -1;
  // The hover still highlights one element, but with no recent list to keep it in the click that
  // follows hands out nothing.
  EXPECT_TRUE(Pick(50, 50, &listShown).empty());
}

TEST_F(PickSelectorCandidatesTest, TheRecentListHoldsTheLatestPicksUpToItsLimit) {
  ASSERT_EQ(SetUpSelector(1, 3), S_OK);
  auto fourth = FileLine({0, 0}, {5, 5});
  for (IUnknown* element : {first(), second(), third(), fourth->Unknown()}) EXPECT_EQ(selector_->TouchRecent(element), 0);
  // Newest first: the fourth touch exceeds the limit of three and pushes out the first line, the
  // oldest.
  EXPECT_EQ(Recent(5), (Elements{fourth->Unknown(), third(), second()}));
  // Touching an element already listed moves it to the front instead of adding it twice, so
  // fourth, third, second becomes second, fourth, third and nothing is dropped.
  EXPECT_EQ(selector_->TouchRecent(second()), 0);
  EXPECT_EQ(Recent(5), (Elements{second(), fourth->Unknown(), third()}));
  int position = 9;
  EXPECT_EQ(selector_->FindRecent(third(), &position), 0);
  // Positions count from 0 at the most recent, so the last of three is at 2.
  EXPECT_EQ(position, 2);
  // An element that is not listed is no error: the call returns 0 and reports position -1. A null
  // element is the case that returns 1.
  EXPECT_EQ(selector_->FindRecent(first(), &position), 0);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(selector_->FindRecent(nullptr, &position), 1);
  EXPECT_EQ(selector_->TouchRecent(nullptr), 1);
  EXPECT_TRUE(Recent(0).empty());
  EXPECT_EQ(Recent(2), (Elements{second(), fourth->Unknown()}));
}

TEST_F(PickSelectorCandidatesTest, CandidatesStayInOrderOfRecencyWithinTheLimit) {
  ASSERT_EQ(SetUpSelector(3), S_OK);
  struct Step {
    IUnknown* element;
    int key;
    int expectedPosition;
  };
  // Keys as the recent list gives them: -1 when the element is not recent.
  auto fourth = FileLine({0, 0}, {5, 5});
  // A smaller key is more recent, and -1 ranks behind all of them. The first line enters an empty
  // list at 0, the second with key 2 goes ahead of it, and the third with key 1 goes ahead of
  // both. The fourth has key -1 and finds the list full, so its position is -1 and it is not
  // inserted.
  const Step steps[] = {{first(), -1, 0}, {second(), 2, 0}, {third(), 1, 0}, {fourth->Unknown(), -1, -1}};
  for (const Step& step : steps) {
    const int position = selector_->FindCandidatePosition(step.key);
    EXPECT_EQ(position, step.expectedPosition) << "key " << step.key;
    if (position >= 0) {
      EXPECT_EQ(selector_->InsertCandidate(step.element, step.key, position), 0);
    }
  }
  Elements order;
  for (const SkPickSelector::Candidate& candidate : selector_->candidates()) order.push_back(candidate.element.Get());
  EXPECT_EQ(order, (Elements{third(), second(), first()}));
  // A more recent one pushes the last one out.
  EXPECT_EQ(selector_->InsertCandidate(fourth->Unknown(), 0, 0), 0);
  order.clear();
  for (const SkPickSelector::Candidate& candidate : selector_->candidates()) order.push_back(candidate.element.Get());
  EXPECT_EQ(order, (Elements{fourth->Unknown(), third(), second()}));
  EXPECT_EQ(selector_->InsertCandidate(nullptr, 0, 0), 1);
  ASSERT_EQ(SetUpSelector(0), S_OK);
  // A limit of zero leaves no room at all, so even a valid element is refused with 1, as a null
  // one is.
  EXPECT_EQ(selector_->InsertCandidate(first(), 0, 0), 1);
}

// The user data is the identity of the one element to accept. Identities are compared because the
// selector may pass another interface of the same object.
int AcceptsOnly(void* wanted, IUnknown* element) { return host::IdentityOf(element).Get() == wanted ? 1 : 0; }

TEST_F(PickSelectorCandidatesTest, TheCommandsCallbackDecidesWhatMayBePicked) {
  ASSERT_EQ(SetUpSelector(1, 5, 0, second(), &AcceptsOnly), S_OK);
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 50, 50), S_OK);
  unsigned count = 0;
  EXPECT_EQ(selector_->CountCandidatesAtPoint(view(), 50, 50, &count), S_OK);
  // The callback filters before the counting, so one of the three lines remains. That is within
  // the limit of one, and the click takes it without a bar.
  EXPECT_EQ(count, 1u);
  int listShown = -1;
  EXPECT_EQ(Pick(50, 50, &listShown), (Elements{second()}));
}

TEST_F(PickSelectorCandidatesTest, MemberModeOffersTheMembersOfTheElementUnderTheCursor) {
  // The two lines are the diagonals of one square and cross at (150, 50), well away from the
  // fixture's three lines.
  auto left = FileLine({145, 45}, {155, 55});
  auto right = FileLine({145, 55}, {155, 45});
  auto group = FileGroup({left->Unknown(), right->Unknown()});
  ASSERT_EQ(SetUpSelector(1, 5, 1), S_OK);
  const Elements members{left->Unknown(), right->Unknown()};
  ASSERT_EQ(selector_->HighlightAtPoint(view(), 150, 50), S_OK);
  const Elements hovered = Recent(5);
  ASSERT_EQ(hovered.size(), 1u);
  // Either diagonal may be the one highlighted, so the test asks just that it is a member and not
  // the group itself.
  EXPECT_NE(std::find(members.begin(), members.end(), hovered[0]), members.end());
  unsigned count = 0;
  EXPECT_EQ(selector_->CountCandidatesAtPoint(view(), 150, 50, &count), S_OK);
  EXPECT_EQ(count, 2u);
  int listShown = -1;
  // The count above, called directly instead of through a timer, found two members for a limit of
  // one, so the click puts up the bar.
  EXPECT_TRUE(Pick(150, 50, &listShown).empty());
  EXPECT_EQ(listShown, 1);
  EXPECT_EQ(selector_->bar().GetButtonCount(), 2);

  IUnknown* chosen = nullptr;
  EXPECT_EQ(selector_->AcceptListItem(1, &chosen), S_OK);
  EXPECT_NE(std::find(members.begin(), members.end(), host::IdentityOf(chosen).Get()), members.end());
  // An accepted element is handed out with a reference that the caller has to release.
  chosen->Release();
  // A line owns no members: nothing to count there.
  EXPECT_EQ(selector_->CountCandidatesAtPoint(view(), 20, 50, &count), S_FALSE);
  EXPECT_EQ(count, 0u);
}

}  // namespace
