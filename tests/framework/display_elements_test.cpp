// Element display lists in a view: highlighted and selected elements in
// their preference colours, duplicates and removals, rubber bands that
// invert what they cover and follow the association engine's change reports.
#include <utility>
#include <vector>

#include "framework/display/display_elements.h"
#include "framework/display/rubber_band.h"
#include "host/comkit/com_object.h"
#include "host/render/dynamics_report.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/framework/display_fixture.h"

namespace {

using host::ComPtr;

// Checks how lists of elements draw in a view and which area they ask to have redrawn. A list
// takes its elements and its view in either order; its changes invalidate a range in the view set,
// and Update or Repaint turns that into pixels for the tests to compare. The rubber band adds
// nested brackets: change reports, handed in by a test or sent by a recompute, fill it while a
// bracket is open. The blue line filed in SetUp is shared by the tests, and most of them read its
// pixel at column 30, row 60.
constexpr int kHighlightColour = 1;
// Like the index above, this is looked up through PreferredColour, so the tests follow the
// preferences and not fixed colours.
constexpr int kSelectedColour = 2;

// The change records the association engine hands a rubber band.
ComPtr<host::DynamicsChanges> ChangeReport(std::vector<std::pair<IUnknown*, BYTE>> changes) {
  std::vector<host::DynamicsChanges::Change> records;
  for (const auto& [object, flags] : changes) records.push_back({ComPtr<IUnknown>::Share(object), flags});
  return host::DynamicsChanges::Create(std::move(records));
}

// Both flags together; a record that carries just one of them does not put its object in the band.
constexpr BYTE kShown = kDynamicsChangeShown | kDynamicsChangeGeometry;

class DisplayElementsTest : public DisplayTest {
 protected:
  // A blue line along pixel row 60, from column 10 to 90.
  void SetUp() override {
    DisplayTest::SetUp();
    // The view shows two pixels to a unit with y upwards: x = 5 falls on column 10, and y = 10 on
    // row 80 - 2 * 10 = 60.
    line_ = FileLine({5, 10}, {45, 10}, RGB(0, 0, 255));
  }
  void TearDown() override {
    // The fixture lets go of its element before the base class tears down.
    line_.Reset();
    DisplayTest::TearDown();
  }
  ComPtr<host::LineElement> line_;
};

TEST_F(DisplayElementsTest, EachListTakesItsColourAndStoredValue) {
  struct Case {
    const char* name;
    ZDisplayBaseList* list;
    LONG storedValue;
  };
  ZDisplayElement plain;
  ZHiliteElement hilite;
  ZSelectedElement selected;
  ZRubberBand band;
  for (const Case& each : {Case{"plain", &plain, 0}, Case{"hilite", &hilite, 0x1000},
                           Case{"selected", &selected, 0x1000}, Case{"band", &band, 0}}) {
    // Starts at a value no list is expected to give, so an unset result is noticed.
    LONG value = -1;
    EXPECT_EQ(each.list->GetStoredValue(&value), S_OK) << each.name;
    EXPECT_EQ(value, each.storedValue) << each.name;
  }
  // Elements can go in before the list has a view; they show once it is attached and the view
  // repainted.
  plain.AddElement(line_->Unknown(), 1);
  selected.AddElement(line_->Unknown(), 1);
  plain.Attach(viewUnknown(), 1);
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), RGB(0, 0, 255)) << "the plain list draws the element in its own colour";
  // The plain list stays attached, so this also shows that the selected colour wins where both
  // lists draw the same line.
  selected.Attach(viewUnknown(), 1);
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kSelectedColour));
}

TEST_F(DisplayElementsTest, AHighlightShowsInTheHighlightColourUntilRemoved) {
  ZHiliteElement hilite;
  ASSERT_EQ(hilite.Attach(viewUnknown(), 1), S_OK);
  ASSERT_EQ(hilite.AddElement(line_->Unknown(), 1), S_OK);
  // 45 is the x of the line's far end, so the invalidated range reaches as far as the element
  // does.
  EXPECT_NEAR(viewSet().lastInvalidation().range.high.x, 45.0, 1e-9) << "the element's range is redrawn";
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kHighlightColour));
  EXPECT_EQ(PixelAt(30, 20), kWhite);

  ASSERT_EQ(hilite.AddElement(line_->Unknown(), 0), S_OK);
  EXPECT_EQ(hilite.elementCount(), 2) << "duplicates are kept";
  ASSERT_EQ(hilite.RemoveElement(line_->Unknown(), 1), S_OK);
  EXPECT_EQ(hilite.elementCount(), 1) << "one removal takes the first occurrence only";
  viewSet().Update(0);
  // The second occurrence is still in the list, so the line must stay highlighted.
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kHighlightColour));

  // Taken before the second line is filed, so the comparison below covers the filing as well as
  // the removal.
  const int before = viewSet().invalidations();
  auto other = FileLine({5, 30}, {45, 30}, kBlack);
  ASSERT_EQ(hilite.RemoveElement(other->Unknown(), 1), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before) << "an element the list does not hold redraws nothing";
  // A null element is accepted by adding and removing alike and reported as success.
  EXPECT_EQ(hilite.AddElement(nullptr, 1), S_OK);
  EXPECT_EQ(hilite.RemoveElement(nullptr, 1), S_OK);

  ASSERT_EQ(hilite.RemoveAllElements(1), S_OK);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), RGB(0, 0, 255));
}

TEST_F(DisplayElementsTest, RemovingAllRedrawsTheUnionOnceAndAFailingRangeKeepsTheRest) {
  ZHiliteElement hilite;
  hilite.Attach(viewUnknown(), 1);
  // Reaches further right and higher than the first line, so the union must take its low x from
  // one line (5) and its high x and y from the other (48 and 35).
  auto other = FileLine({20, 30}, {48, 35}, kBlack);
  hilite.AddElement(line_->Unknown(), 0);
  hilite.AddElement(other->Unknown(), 0);
  const int before = viewSet().invalidations();
  ASSERT_EQ(hilite.RemoveAllElements(1), S_OK);
  // Two elements go but one invalidation is made, because their ranges are merged first.
  EXPECT_EQ(viewSet().invalidations(), before + 1);
  const Range3d& range = viewSet().lastInvalidation().range;
  EXPECT_NEAR(range.low.x, 5.0, 1e-9);
  EXPECT_NEAR(range.high.x, 48.0, 1e-9);
  EXPECT_NEAR(range.high.y, 35.0, 1e-9);

  auto refusing = PieceElement::Create({5, 20}, {45, 20});
  hilite.AddElement(line_->Unknown(), 0);
  hilite.AddElement(refusing->Unknown(), 0);
  // Switched on after the element is in the list, so that the removal is what meets the failing
  // range.
  refusing->failRange = true;
  // The first line is removed before the failing element is reached, which leaves one of the two
  // in the list.
  EXPECT_EQ(hilite.RemoveAllElements(1), E_UNEXPECTED);
  EXPECT_EQ(hilite.elementCount(), 1) << "the element whose range failed stays";
  EXPECT_EQ(hilite.AddElement(refusing->Unknown(), 1), E_UNEXPECTED);
  EXPECT_EQ(hilite.elementCount(), 2) << "added before its range failed";
}

TEST_F(DisplayElementsTest, ElementsAddedHeldAreRedrawnOnceWithTheirMergedArea) {
  ZSelectedElement selected;
  selected.Attach(viewUnknown(), 1);
  auto other = FileLine({20, 30}, {48, 35}, kBlack);
  // Taken after the second line is filed, so that just the work of the list is counted from here.
  const int before = viewSet().invalidations();
  ASSERT_EQ(selected.AddElementHeld(line_->Unknown()), S_OK);
  ASSERT_EQ(selected.AddElementHeld(other->Unknown()), S_OK);
  EXPECT_EQ(selected.elementCount(), 2);
  EXPECT_EQ(viewSet().invalidations(), before) << "nothing is redrawn while held";
  // Sends the merged range of both held elements as one invalidation: x from 5 to 48, y up to 35.
  ASSERT_EQ(selected.RedrawHeld(), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before + 1);
  const Range3d& range = viewSet().lastInvalidation().range;
  EXPECT_NEAR(range.low.x, 5.0, 1e-9);
  EXPECT_NEAR(range.high.x, 48.0, 1e-9);
  EXPECT_NEAR(range.high.y, 35.0, 1e-9);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kSelectedColour));
  // With nothing held the call still succeeds but invalidates nothing.
  ASSERT_EQ(selected.RedrawHeld(), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before + 1) << "what was redrawn is no longer held";

  // Removing everything redraws what was still held with the rest, once.
  ASSERT_EQ(selected.RemoveAllElements(0), S_OK);
  // The element is now both in the list and waiting for its redraw when everything is removed.
  ASSERT_EQ(selected.AddElementHeld(other->Unknown()), S_OK);
  ASSERT_EQ(selected.RemoveAllElements(1), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before + 2);
  // The removal has used up the held area, so there is nothing left to redraw and the count stays
  // at two more than at the start.
  ASSERT_EQ(selected.RedrawHeld(), S_OK);
  EXPECT_EQ(viewSet().invalidations(), before + 2);

  auto refusing = PieceElement::Create({5, 20}, {45, 20});
  refusing->failRange = true;
  EXPECT_EQ(selected.AddElementHeld(refusing->Unknown()), E_UNEXPECTED);
  EXPECT_EQ(selected.elementCount(), 1) << "added before its range failed";
}

// The band draws over the document's own picture of the element: inverting
// it there would wipe out what is being dragged.
TEST_F(DisplayElementsTest, ARubberBandShowsItsElementsInTheHighlightColourUntilItsDynamicsEnd) {
  ZRubberBand band;
  Repaint();
  // Taken after a repaint, so it holds the finished picture without the band.
  const std::vector<DWORD> before = Raster();
  // Opens the bracket and gives the band its view in one step; no separate Attach is needed.
  ASSERT_EQ(band.BeginDynamics(viewUnknown(), 1), S_OK);
  ASSERT_EQ(band.AddElement(line_->Unknown(), 1), S_OK);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kHighlightColour));
  EXPECT_EQ(PixelAt(30, 20), kWhite);
  EXPECT_EQ(band.EndDynamics(), S_OK);
  EXPECT_EQ(band.elementCount(), 0) << "the end of the drag erases what the band showed";
  viewSet().Update(0);
  // Compares the whole picture, so a pixel left behind anywhere in the view is caught, not just
  // one on the line.
  EXPECT_EQ(Raster(), before);
}

TEST_F(DisplayElementsTest, ChangeReportsFillTheBandOnlyWhileItsDynamicsAreOpen) {
  ZRubberBand band;
  auto other = FileLine({5, 30}, {45, 30}, kBlack);
  auto report = ChangeReport({{line_->Unknown(), kShown}});
  // The record has both flags, so the closed bracket is the one reason left for ignoring it.
  ASSERT_EQ(band.DisplayListInterface()->ShowChangedObjects(0, report.Get(), 0), S_OK);
  EXPECT_EQ(band.elementCount(), 0) << "no bracket open: the report is ignored";
  EXPECT_EQ(band.EndDynamics(), S_OK) << "an end without a beginning does nothing";
  EXPECT_EQ(band.dynamicsDepth(), 0);

  ASSERT_EQ(band.BeginDynamics(viewUnknown(), 1), S_OK);
  ASSERT_EQ(band.BeginDynamics(viewUnknown(), 1), S_OK);
  EXPECT_EQ(band.dynamicsDepth(), 2) << "brackets nest";
  // The second object has its two flags in separate records. They are not added up, so it stays
  // out.
  auto mixed = ChangeReport({{line_->Unknown(), kShown},
                                     {other->Unknown(), kDynamicsChangeShown},
                                     {other->Unknown(), kDynamicsChangeGeometry}});
  ASSERT_EQ(band.DisplayListInterface()->ShowChangedObjects(0, mixed.Get(), 0), S_OK);
  EXPECT_EQ(band.elementCount(), 1) << "only records with both flags are shown";
  // The range ends at y = 10, the height of the blue line; the other line at y = 30 would have
  // raised it.
  EXPECT_NEAR(viewSet().lastInvalidation().range.high.y, 10.0, 1e-9);

  const int before = viewSet().invalidations();
  // A report replaces what the band showed: this one holds nothing to show, so the band ends up
  // empty.
  auto unflagged = ChangeReport({{other->Unknown(), 0}});
  ASSERT_EQ(band.DisplayListInterface()->ShowChangedObjects(0, unflagged.Get(), 0), S_OK);
  EXPECT_EQ(band.elementCount(), 0);
  EXPECT_EQ(viewSet().invalidations(), before) << "emptied without a redraw";
  EXPECT_EQ(band.DisplayListInterface()->BeginDynamicsReport(0, nullptr, 0), S_OK);
  // One end for each of the two beginnings above, which brings the depth back to 0.
  band.EndDynamics();
  band.EndDynamics();
  EXPECT_EQ(band.dynamicsDepth(), 0);
}

TEST_F(DisplayElementsTest, WhatARecomputeChangesDuringADragShowsInTheBand) {
  ZRubberBand band;
  // An object the engine lets the test mark as modified but that is no drawable element.
  auto notAnElement = host::DynamicsChanges::Create({});
  ASSERT_EQ(band.BeginDynamics(viewUnknown(), 1), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(line_->Unknown(), nullptr), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(notAnElement->Unknown(), nullptr), S_OK);
  // No report is handed over by the test here: the recompute itself delivers the marked objects to
  // the open band.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  ASSERT_EQ(band.elementCount(), 1) << "the changed line; what no view shows stays out";
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kHighlightColour)) << "the band shows the line it holds";
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(band.elementCount(), 1) << "a pass that changed nothing reports nothing";
  ASSERT_EQ(band.EndDynamics(), S_OK);
  EXPECT_EQ(band.elementCount(), 0);
  // The same marking as before, now with the bracket closed, so the closed bracket is what keeps
  // the band empty.
  ASSERT_EQ(MarkAssocObjectModified(line_->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(band.elementCount(), 0) << "outside a drag nothing is reported";
}

TEST_F(DisplayElementsTest, AListThatGoesReleasesItsElementsAndLeavesTheViewSet) {
  // Made with new because its lifetime is ended by Release below and not by leaving a scope.
  auto* hilite = new ZHiliteElement;
  hilite->Attach(viewUnknown(), 1);
  hilite->AddElement(line_->Unknown(), 1);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), PreferredColour(kHighlightColour));
  // Gives up the last reference, which ends the list; hilite must not be used after this.
  hilite->DisplayListInterface()->Release();
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), RGB(0, 0, 255)) << "the area it covered was repainted";
  // AddRef returns the count with the new reference included: the test's, the document's and this
  // one make 3. A higher number would mean the list had kept its own.
  ASSERT_EQ(line_->AddRef(), 3u) << "only the test's and the document's references are left";
  line_->Release();
}

TEST_F(DisplayElementsTest, LinesDrawnInOneListShowAsEachDrawnInAListOfItsOwn) {
  // Widths change within the run and back, and a zero-length line shows as its point.
  auto dot = FileLine({10, 0}, {30, 0}, kBlack);
  // Its setters refuse a zero length; a transform that shrinks it to a point does not.
  Matrix2d toPoint{};
  toPoint.m[0][2] = 20;
  toPoint.m[1][2] = 25;
  dot->ApplyTransform(toPoint);
  auto thick = FileLine({5, 30}, {45, 32}, kBlack);
  auto again = FileLine({5, 5}, {45, 20}, kBlack);
  ASSERT_EQ(thick->SetWidth(1.5), S_OK);
  // The thick line stands between thinner ones, so the width has to change and change back within
  // one list.
  const std::vector<IUnknown*> lines{line_->Unknown(), dot->Unknown(), thick->Unknown(), again->Unknown()};
  std::vector<ZSelectedElement> alone(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    alone[i].AddElement(lines[i], 1);
    alone[i].Attach(viewUnknown(), 1);
  }
  Repaint();
  const std::vector<DWORD> eachAlone = Raster();
  // (20, 25) falls on column 2 * 20 = 40 and row 80 - 2 * 25 = 30.
  EXPECT_EQ(PixelAt(40, 30), PreferredColour(kSelectedColour)) << "the zero-length line's point";
  // The single lists leave the view first; otherwise their drawing would hide a difference in the
  // combined list.
  for (ZSelectedElement& list : alone) ASSERT_EQ(list.Detach(viewUnknown()), S_OK);
  ZSelectedElement together;
  for (IUnknown* line : lines) together.AddElement(line, 1);
  together.Attach(viewUnknown(), 1);
  Repaint();
  // Equal rasters mean that drawing the lines as one run changes no pixel compared with drawing
  // them one by one.
  EXPECT_EQ(Raster(), eachAlone);
}

}  // namespace
