// The element highlight list in a view: pieces drawn by each element's trim
// or extend service with the value kept beside it, in the highlight colour.
#include "framework/display/element_hilite_list.h"
#include "tests/framework/display_fixture.h"

namespace {

using host::ComPtr;

constexpr int kHighlightColour = 1;

class DisplayHiliteListTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    hilite_ = std::make_unique<SkElementHiliteList>();
    ASSERT_EQ(hilite_->Attach(viewUnknown(), 1), S_OK);
  }
  void TearDown() override {
    // The list goes before the base fixture tears down, so that it releases its elements and
    // leaves the view set while the fixture is still whole. Where a test has already reset it,
    // this does nothing.
    hilite_.reset();
    DisplayTest::TearDown();
  }
  std::unique_ptr<SkElementHiliteList> hilite_;
};

TEST_F(DisplayHiliteListTest, PiecesShowInTheHighlightColourThroughTheDrawModesService) {
  auto element = PieceElement::Create({5, 10}, {45, 10});  // pixel row 60; piece n is n mm higher
  auto line = FileLine({5, 30}, {45, 30}, kBlack);          // no trim service: skipped
  ASSERT_EQ(hilite_->AddElement(element->Unknown(), 5), S_OK);
  ASSERT_EQ(hilite_->AddElement(line->Unknown(), 1), S_OK);
  // The line counts towards the redrawn range although it has no piece to show: its y of 30 is the
  // upper edge.
  EXPECT_NEAR(viewSet().lastInvalidation().range.high.y, 30.0, 1e-9);
  struct Case {
    const char* meaning;
    int mode;
    bool drawn;
  };
  for (const Case& each : {Case{"trim", 0, true}, Case{"extend", 1, true}, Case{"unknown mode", 2, false}}) {
    element->trimmedPieces.clear();
    EXPECT_EQ(hilite_->SetDrawMode(each.mode), 0);
    Repaint();
    // Rows here run as 80 - 2y: the element at y = 10 lies on row 60, its piece 5 at y = 15 on row
    // 50, and the plain line at y = 30 on row 20.
    EXPECT_EQ(PixelAt(30, 50) == PreferredColour(kHighlightColour), each.drawn) << each.meaning;
    EXPECT_EQ(element->trimmedPieces, each.drawn ? std::vector<LONG>{5} : std::vector<LONG>{}) << each.meaning;
    EXPECT_EQ(PixelAt(30, 60), kWhite) << each.meaning << ": only the piece, not the whole element";
    EXPECT_EQ(PixelAt(30, 20), kBlack) << each.meaning;
  }
}

TEST_F(DisplayHiliteListTest, RemovingAllReleasesTheElementsAndRedrawsTheirUnionOnce) {
  auto low = PieceElement::Create({5, 10}, {45, 10});
  auto high = PieceElement::Create({10, 20}, {48, 20});
  hilite_->AddElement(low->Unknown(), 0);
  hilite_->AddElement(high->Unknown(), 0);
  EXPECT_EQ(hilite_->AddElement(nullptr, 0), E_POINTER);
  // Adding invalidates as well, so the count is taken after both adds and the refused null.
  const int before = viewSet().invalidations();
  ASSERT_EQ(hilite_->RemoveAll(), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before + 1);
  // The union runs from the left end of low, x = 5, to the right end of high, x = 48.
  EXPECT_NEAR(viewSet().lastInvalidation().range.low.x, 5.0, 1e-9);
  EXPECT_NEAR(viewSet().lastInvalidation().range.high.x, 48.0, 1e-9);
  EXPECT_EQ(hilite_->elementCount(), 0);
  // AddRef returns the new count, so 2 means the test's own reference plus this one. The Release
  // below puts the count back.
  EXPECT_EQ(low->AddRef(), 2u) << "the list's reference is gone";
  low->Release();
}

TEST_F(DisplayHiliteListTest, TheListThatGoesReleasesWhatItHeldAndLeavesTheViewSet) {
  auto element = PieceElement::Create({5, 10}, {45, 10});
  hilite_->AddElement(element->Unknown(), 0);
  hilite_.reset();
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  EXPECT_EQ(element->AddRef(), 2u);
  element->Release();
}

}  // namespace
