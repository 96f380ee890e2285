// The select tool picker: which elements a fence takes by fence mode, pick
// mode, direction and aperture, what a click takes in each pick mode, and
// the answers to a failed locate or an unknown mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "editing/select_picker.h"
#include "tests/framework/locate_fixture.h"

namespace {

using Elements = std::vector<IUnknown*>;

// The view is 200 x 100 pixels, pixel (x, y) at world (x, 100 - y).
class SelectPickerTest : public LocateFixture {
 protected:
  // The picker is set up on the fixture's view, so the base class comes first here and last in
  // TearDown. Tests start in the members mode with an inside fence and an aperture of 3 pixels,
  // and change only what they examine.
  void SetUp() override {
    LocateFixture::SetUp();
    picker_.emplace();
    ASSERT_EQ(picker_->SetupPicker(view(), nullptr, nullptr, kPickMembers, kFenceInside, 3), S_OK);
  }
  void TearDown() override {
    picker_.reset();
    LocateFixture::TearDown();
  }
  // The fence's elements, sorted, with the answer checked.
  Elements Fence(ViewPoint a, ViewPoint b, HRESULT expected = S_OK) {
    // These references end with the call. The returned pointers are for comparing with elements
    // the test itself still holds.
    std::vector<host::ComPtr<IUnknown>> found;
    EXPECT_EQ(picker_->FenceSelect(view(), a, b, &found), expected);
    Elements elements;
    for (const auto& element : found) elements.push_back(element.Get());
    // Sorted by address, as the order of the hits is not under test; expected lists of several
    // elements go through Sorted to match.
    std::sort(elements.begin(), elements.end());
    return elements;
  }
  static Elements Sorted(Elements elements) {
    std::sort(elements.begin(), elements.end());
    return elements;
  }
  // The element a click takes, null for none.
  IUnknown* Pick(ViewPoint at) {
    // Starts at a value PickAt must overwrite, so the check for 0 below proves that it was
    // written.
    int listShown = -1;
    IUnknown* element = nullptr;
    EXPECT_EQ(picker_->PickAt(view(), at, &listShown, &element), S_OK);
    EXPECT_EQ(listShown, 0);
    // PickAt hands over a reference; adopting it releases it on return, so the result serves only
    // for comparison.
    const host::ComPtr<IUnknown> held = host::ComPtr<IUnknown>::Adopt(element);
    return held.Get();
  }

  std::optional<SelectToolPicker> picker_;
};

TEST(FenceModeTakesTest, InsideTakesInsideHitsAndCrossingTakesBoth) {
  struct Case {
    int mode;
    LONG word;
    int taken;
  };
  // Bit 2 of the word marks an inside hit and bit 4 a crossing one. Word 6 carries both and the
  // inside mode takes it for its bit 2; word 8 carries neither and is refused in both modes.
  const Case cases[] = {{kFenceInside, 0, 0},   {kFenceInside, 2, 1},   {kFenceInside, 4, 0},
                        {kFenceInside, 6, 1},   {kFenceCrossing, 0, 0}, {kFenceCrossing, 2, 1},
                        {kFenceCrossing, 4, 1}, {kFenceCrossing, 8, 0}, {kFenceInside, 8, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(FenceModeTakes(c.mode, c.word), c.taken) << "mode " << c.mode << " word " << c.word;
  }
}

TEST_F(SelectPickerTest, AFenceTakesTheSameElementsWhicheverWayItIsDragged) {
  auto inside = FileLine({20, 20}, {40, 40});
  // Starts within the fence and ends at x = 80, well past its right side at 60 even with the
  // aperture of 3 added.
  auto crossing = FileLine({30, 30}, {80, 30});
  auto outside = FileLine({150, 80}, {180, 90});
  struct Case {
    ViewPoint a, b;
  };
  // World x 10 to 60, y 10 to 50, from each corner to the opposite one.
  const Case directions[] = {{{10, 50}, {60, 90}}, {{60, 90}, {10, 50}}, {{10, 90}, {60, 50}}, {{60, 50}, {10, 90}}};
  // Pixel y runs down and world y up: pixels (10, 50) and (60, 90) are world (10, 50) and (60,
  // 10).
  for (const Case& d : directions) {
    ASSERT_EQ(picker_->SetFenceMode(kFenceInside), S_OK);
    EXPECT_EQ(Fence(d.a, d.b), (Elements{inside->Unknown()}));
    ASSERT_EQ(picker_->SetFenceMode(kFenceCrossing), S_OK);
    EXPECT_EQ(Fence(d.a, d.b), Sorted({inside->Unknown(), crossing->Unknown()}));
  }
}

TEST_F(SelectPickerTest, TheFenceGrowsByTheApertureOnEverySide) {
  // Two pixels right of the fence's right side.
  auto beside = FileLine({62, 20}, {62, 40});
  // An aperture of 3 moves the right side from 60 to 63, which takes the line at 62; an aperture
  // of 1 moves it only to 61.
  EXPECT_EQ(Fence({10, 50}, {60, 90}), (Elements{beside->Unknown()}));
  ASSERT_EQ(picker_->SetPickerAperture(1), S_OK);
  EXPECT_TRUE(Fence({10, 50}, {60, 90}).empty());
  EXPECT_EQ(picker_->aperture(), 1);
}

TEST_F(SelectPickerTest, TheMembersModeFencesMembersAndLooseElementsTheTopLevelModeWholeGroups) {
  auto loose = FileLine({20, 20}, {40, 40});
  auto left = FileLine({15, 15}, {15, 45});
  auto right = FileLine({55, 15}, {55, 45});
  // Both members lie wholly inside the fence, so the group as a whole does too and the top-level
  // mode can take it.
  auto group = FileGroup({left->Unknown(), right->Unknown()});
  const ViewPoint a{10, 50}, b{60, 90};
  EXPECT_EQ(Fence(a, b), Sorted({loose->Unknown(), left->Unknown(), right->Unknown()}));
  ASSERT_EQ(picker_->SetPickMode(kPickTopLevel), S_OK);
  EXPECT_EQ(Fence(a, b), Sorted({loose->Unknown(), group->Unknown()}));
}

TEST_F(SelectPickerTest, AMemberCrossingTheFenceIsTakenOnlyInTheCrossingMode) {
  auto inner = FileLine({15, 15}, {15, 45});
  auto across = FileLine({55, 15}, {90, 15});
  FileGroup({inner->Unknown(), across->Unknown()});
  // The group reaches x = 90, past the fence, yet its inner member is judged by itself and taken.
  EXPECT_EQ(Fence({10, 50}, {60, 90}), (Elements{inner->Unknown()}));
  ASSERT_EQ(picker_->SetFenceMode(kFenceCrossing), S_OK);
  EXPECT_EQ(Fence({10, 50}, {60, 90}), Sorted({inner->Unknown(), across->Unknown()}));
}

TEST_F(SelectPickerTest, AFailedLocateIsAnsweredWithNothingTaken) {
  FileLine({20, 20}, {40, 40});
  // Begins with an entry so that the check below shows a failed call empties the list.
  std::vector<host::ComPtr<IUnknown>> found{host::ComPtr<IUnknown>::Share(view())};
  host::FailCall("IZViewGraphics::Locate", E_OUTOFMEMORY);
  EXPECT_EQ(picker_->FenceSelect(view(), {10, 50}, {60, 90}, &found), E_OUTOFMEMORY);
  EXPECT_TRUE(found.empty());
  // This failure comes a step later: the locate has to succeed again before its hits are walked.
  host::FailCall("IZLocateHits::NextHit", E_UNEXPECTED);
  EXPECT_TRUE(Fence({10, 50}, {60, 90}, E_UNEXPECTED).empty());
  EXPECT_EQ(picker_->FenceSelect(view(), {10, 50}, {60, 90}, nullptr), E_POINTER);
}

TEST_F(SelectPickerTest, AClickTakesMembersInTheMembersModeAndLooseElementsAsThemselves) {
  auto loose = FileLine({20, 50}, {60, 50});
  auto left = FileLine({120, 40}, {120, 60});
  auto right = FileLine({160, 40}, {160, 60});
  auto group = FileGroup({left->Unknown(), right->Unknown()});
  EXPECT_EQ(Pick({40, 50}), loose->Unknown());
  EXPECT_EQ(Pick({120, 50}), left->Unknown());
  // Pixel (100, 90) is world (100, 10), where no element lies. An empty click still answers S_OK,
  // as Pick checks.
  EXPECT_EQ(Pick({100, 90}), nullptr);
  ASSERT_EQ(picker_->SetPickMode(kPickTopLevel), S_OK);
  EXPECT_EQ(Pick({120, 50}), group->Unknown());
  EXPECT_EQ(Pick({40, 50}), loose->Unknown());
  // A new mode holds from the next click, without setting up the picker again.
  ASSERT_EQ(picker_->SetPickMode(kPickMembers), S_OK);
  EXPECT_EQ(Pick({160, 50}), right->Unknown());
}

TEST_F(SelectPickerTest, HoverAndCountFollowThePickMode) {
  auto left = FileLine({120, 40}, {120, 60});
  auto right = FileLine({160, 40}, {160, 60});
  FileGroup({left->Unknown(), right->Unknown()});
  // A loose line through the same point as the left member, filed after the group. The top-level
  // mode counts the group and this line, hence 2.
  FileLine({110, 50}, {130, 50});
  unsigned count = 0;
  // The group is the first element there: only its member there counts.
  EXPECT_EQ(picker_->CountCandidatesAt(view(), {120, 50}, &count), S_OK);
  EXPECT_EQ(count, 1u);
  ASSERT_EQ(picker_->SetPickMode(kPickTopLevel), S_OK);
  EXPECT_EQ(picker_->CountCandidatesAt(view(), {120, 50}, &count), S_OK);
  EXPECT_EQ(count, 2u);
  // Only the right member is under this point, and the group is highlighted as one element.
  EXPECT_EQ(picker_->HighlightAt(view(), {160, 50}), S_OK);
  EXPECT_EQ(picker_->highlightedCount(), 1);
  EXPECT_EQ(picker_->ClearPickHighlight(), S_OK);
  EXPECT_EQ(picker_->highlightedCount(), 0);

  // An unknown mode is accepted when set and refused when used: hover, count and click each answer
  // E_INVALIDARG.
  ASSERT_EQ(picker_->SetPickMode(3), S_OK);
  EXPECT_EQ(picker_->HighlightAt(view(), {120, 50}), E_INVALIDARG);
  EXPECT_EQ(picker_->CountCandidatesAt(view(), {120, 50}, &count), E_INVALIDARG);
  int listShown = 0;
  IUnknown* element = nullptr;
  EXPECT_EQ(picker_->PickAt(view(), {120, 50}, &listShown, &element), E_INVALIDARG);
  EXPECT_EQ(element, nullptr);
}

}  // namespace
