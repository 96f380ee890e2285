// Typed-geometry display lists in a view: attachment to the view set and its
// graphic set, records drawn into the raster with attributes carried from
// record to record, the redrawn areas, and the records' own copies of data.
#include <array>
#include <cstring>
#include <vector>

#include "framework/display/display_2d.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "tests/framework/display_fixture.h"

namespace {

using host::ComPtr;

// Stores typed geometry in a display list, has the view painted, and reads pixels or the whole
// raster back to see what was drawn. Storing attaches the list to the view when needed and
// invalidates the area concerned, but the raster changes only when the view is painted, so pixel
// checks follow Update or Repaint. Most tests share the fixture's list_, which is constructed
// before SetUp and destroyed with the fixture. Segments at world y 10 and y 30 recur because they
// land on pixel rows 60 and 20. DisplayRecordTest needs no view and checks the storage of a single
// record.
class DisplayGeometryTest : public DisplayTest {
 protected:
  static DisplayGeometry Segment(Point2d start, Point2d end) {
    DisplayGeometry geometry{};
    CreateLine2dFromPoints(&geometry.line, start, end);
    return geometry;
  }
  // Measures a horizontal line's thickness by counting black pixels in column x over the seven
  // rows from y - 3 to y + 3. Other black drawing must stay out of that band or it is counted too.
  int BlackRowsNear(int x, int y) {
    int rows = 0;
    for (int row = y - 3; row <= y + 3; ++row) rows += PixelAt(x, row) == kBlack ? 1 : 0;
    return rows;
  }
  // Lists live inside the commands that own them; the heap here only lets a
  // test end one's life early.
  ZDisplay2d list_;
};

TEST_F(DisplayGeometryTest, StoredValuesAndColoursAsEachKindOfListIsMade) {
  LONG value = 0;
  ASSERT_EQ(list_.DisplayListInterface()->GetStoredValue(&value), S_OK);
  EXPECT_EQ(value, 0x3000);
  // A null out-pointer gets E_NOTIMPL rather than E_POINTER, the same answer a list gives when it
  // reports no stored value.
  EXPECT_EQ(list_.DisplayListInterface()->GetStoredValue(nullptr), E_NOTIMPL);
  // With 0 as the first argument the getter answers E_NOTIMPL afterwards, even though a 7 was
  // handed over with it.
  list_.SetStoredValue(0, 7);
  EXPECT_EQ(list_.DisplayListInterface()->GetStoredValue(&value), E_NOTIMPL);
}

TEST_F(DisplayGeometryTest, ARecordShowsInTheRasterAndGoesWhenCleared) {
  const DisplayGeometry line = Segment({5, 10}, {45, 10});  // pixel row 60
  // No Attach comes first: storing the geometry itself attaches the list, which is why the view,
  // the graphic set and the view set's entry can be checked right after it.
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 1, &line, kCurveKindLine, 0, 0, RGB(0, 0, 255)), S_OK);
  EXPECT_EQ(list_.currentView(), viewUnknown());
  EXPECT_NE(list_.graphicSetId(), 0) << "the view let the list make its graphic set";
  ASSERT_EQ(viewSet().DisplayListsOf(&view()).size(), 1u);
  EXPECT_TRUE(viewSet().lastInvalidation().hasRange);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), RGB(0, 0, 255));

  // The records are gone after this call, yet the invalidation still reaches x = 45, the right end
  // of the cleared segment. The covered area therefore has to be worked out before the records are
  // dropped, or the old line would stay on screen.
  ASSERT_EQ(list_.ClearGeometries(nullptr, 0), S_OK);
  EXPECT_EQ(list_.recordCount(), 0);
  EXPECT_NEAR(viewSet().lastInvalidation().range.high.x, 45.0, 1e-9) << "the area the record covered";
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(30, 60), kWhite);
}

TEST_F(DisplayGeometryTest, AttributesNotGivenAreTheRecordBeforesAndTheFirstsAreZero) {
  const std::array<DisplayGeometry, 2> lines{Segment({5, 10}, {45, 10}), Segment({5, 30}, {45, 30})};
  const char types[] = {kCurveKindLine, kCurveKindLine};
  const int weights[] = {1, 0};
  // Null kinds and colours leave those attributes to be carried over. The first record has no
  // predecessor and starts from colour 0, which is black, and the second takes that black from it.
  // The weights are given per record, so the two lines differ in thickness only: two rows against
  // one.
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, lines.data(), types, 2, nullptr, weights, nullptr), S_OK);
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kBlack) << "colour 0 for a first record without one";
  EXPECT_EQ(BlackRowsNear(30, 60), 2) << "weight 1 draws two pixels wide";
  EXPECT_EQ(BlackRowsNear(30, 20), 1) << "weight 0 draws one pixel wide";

  const COLORREF colours[] = {RGB(0, 128, 0), RGB(0, 0, 255)};
  // Storing one record and then two makes the list go from a shorter content to a longer one, with
  // the second record taking its own blue and not the first one's green.
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, lines.data(), types, 1, nullptr, nullptr, colours), S_OK);
  const std::array<DisplayGeometry, 2> again = lines;
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, again.data(), types, 2, nullptr, nullptr, colours), S_OK);
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), RGB(0, 128, 0));
  EXPECT_EQ(PixelAt(30, 20), RGB(0, 0, 255));
}

TEST_F(DisplayGeometryTest, ANullGeometryArrayDropsEveryRecordAndRedrawsWhatTheyCovered) {
  const DisplayGeometry line = Segment({5, 10}, {45, 10});
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 1, &line, kCurveKindLine, 0, 0, kBlack), S_OK);
  // The count is taken after the store has made its own invalidation, so the check for before + 1
  // proves that dropping the records invalidates exactly once.
  const int before = viewSet().invalidations();
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, nullptr, nullptr, 0, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(list_.recordCount(), 0);
  EXPECT_EQ(viewSet().invalidations(), before + 1);
  EXPECT_NEAR(viewSet().lastInvalidation().range.low.x, 5.0, 1e-9);
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kWhite);
}

TEST_F(DisplayGeometryTest, RecordsOwnCopiesOfTheirDataAndKeepThemBeyondTheCount) {
  BspCurve2d curve{};
  // Two poles of order 2 need 2 + 2 = 4 knots, and the knots 0, 0, 1, 1 make the curve the
  // straight segment between its poles. Pixel column 30 is world x 15, reached at parameter (15 -
  // 5) / 40 = 0.25, so the spline can be checked on row 60 like a plain line.
  ASSERT_EQ(AllocBspCurve2dData(&curve, 2, 2), 0);
  curve.poles[0] = {5, 10};
  curve.poles[1] = {45, 10};
  const double knots[] = {0, 0, 1, 1};
  std::copy(std::begin(knots), std::end(knots), curve.knots);
  DisplayGeometry spline{};
  spline.bspline = curve;
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 1, &spline, static_cast<char>(kCurveKindBspline), 0, 0, kBlack), S_OK);
  FreeBspCurve2dData(&curve);  // the list draws from its own copy
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kBlack);

  const DisplayGeometry line = Segment({5, 30}, {45, 30});
  const std::array<DisplayGeometry, 2> two{line, line};
  const char types[] = {kCurveKindLine, kCurveKindLine};
  // Two records are stored so that the array has room for two. The checks below on the unchanged
  // count, the capacity and the record beyond the count all depend on this.
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, two.data(), types, 2, nullptr, nullptr, nullptr), S_OK);
  DisplayGeometry broken{};  // a B-spline without poles or knots
  // The string literal serves as an array of one type byte. The store fails on the geometry it
  // describes, and the count must not move to the 1 that was asked for.
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, &broken, "\x7f", 1, nullptr, nullptr, nullptr), E_FAIL);
  EXPECT_EQ(list_.recordCount(), 2) << "a failed store leaves the old count";
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 1, &line, kCurveKindLine, 0, 0, kBlack), S_OK);
  EXPECT_EQ(list_.recordCount(), 1);
  EXPECT_EQ(list_.capacity(), 2);
  EXPECT_EQ(list_.record(1).type(), kCurveKindLine) << "kept until overwritten or destroyed";
  Repaint();
  EXPECT_EQ(PixelAt(30, 20), kBlack);
  EXPECT_EQ(PixelAt(30, 60), kWhite) << "records beyond the count are not drawn";
}

// A box of 20 x 20 pixels with its lower-left corner at the world point.
DisplayGeometry Square(Point2d low) {
  DisplayGeometry geometry{};
  CreateBox2dFromCorners(&geometry.box, low, {low.x + 10, low.y + 10});
  return geometry;
}

// A record stored again holds what a fresh record given the last geometry
// holds, byte for byte, whatever kinds it held before.
TEST(DisplayRecordTest, StoringAgainGivesWhatAFreshRecordHolds) {
  // Shapes of different sizes and kinds, so that bytes left by an earlier, larger shape can be
  // told from those the last one writes.
  DisplayGeometry wide{};
  ASSERT_EQ(CreateEllipse2d(&wide.ellipse, {5, 6}, 4, 2, 0.5), 0);
  DisplayGeometry square{};
  ASSERT_EQ(CreateBox2dFromCorners(&square.box, {1, 2}, {3, 4}), 0);
  DisplayGeometry other{};
  ASSERT_EQ(CreateBox2dFromCorners(&other.box, {-1, -2}, {7, 9}), 0);
  DisplayGeometry dot{};
  dot.point = Point2d{8, 9};
  struct Stored {
    const DisplayGeometry* geometry;
    std::uint8_t type;
  };
  // The sequences cover the same kind twice, a large shape followed by a point stored twice, a
  // return to an earlier kind, and three kinds in a row. In each one the last entry alone decides
  // what the record must hold.
  const std::vector<std::vector<Stored>> sequences = {
      {{&square, kCurveKindBox}, {&other, kCurveKindBox}},
      {{&wide, kCurveKindEllipse}, {&dot, kCurveKindPoint}, {&dot, kCurveKindPoint}},
      {{&square, kCurveKindBox}, {&dot, kCurveKindPoint}, {&other, kCurveKindBox}},
      {{&wide, kCurveKindEllipse}, {&square, kCurveKindBox}, {&other, kCurveKindBox}},
  };
  for (std::size_t sequence = 0; sequence < sequences.size(); ++sequence) {
    DisplayRecord record;
    for (const Stored& stored : sequences[sequence]) ASSERT_EQ(record.Store(stored.geometry, stored.type), S_OK);
    const Stored& last = sequences[sequence].back();
    DisplayRecord fresh;
    ASSERT_EQ(fresh.Store(last.geometry, last.type), S_OK);
    EXPECT_EQ(record.type(), fresh.type()) << sequence;
    // Compares the whole DisplayGeometry and not just the member that the type selects, so a stale
    // byte behind a small shape such as a point fails the test even though it would never be
    // drawn.
    EXPECT_EQ(std::memcmp(&record.geometry(), &fresh.geometry(), sizeof(DisplayGeometry)), 0) << sequence;
  }
  DisplayRecord refused;
  // The record is filled first, so the type 0 seen after the refusal shows that the old box was
  // dropped and not merely that nothing was ever stored.
  ASSERT_EQ(refused.Store(&square, kCurveKindBox), S_OK);
  EXPECT_EQ(refused.Store(nullptr, kCurveKindBox), E_INVALIDARG);
  EXPECT_EQ(refused.type(), 0) << "a refused store leaves the record empty";
}

TEST_F(DisplayGeometryTest, SymbologyKindsDrawOutlinedFilledOrDashed) {
  struct Case {
    const char* meaning;
    bool failSymbologies;
    COLORREF insideFilledBox;
    bool linkDashed;
  };
  const Case cases[] = {
      {"the three symbologies made", false, RGB(0, 0, 255), true},
      {"no dash: the list stops making symbologies and draws plain lines", true, kWhite, false},
  };
  for (const Case& each : cases) {
    // The failure is in force only while the list is constructed, because that is when it makes
    // its symbologies. It is cleared before anything is stored or painted, so the later calls run
    // normally.
    if (each.failSymbologies) host::FailCall("IZColor::Set", E_FAIL);
    // A list of the loop's own, because construction is what the cases vary. It is destroyed at
    // the end of each pass and leaves the view set, otherwise the first case's filled box would
    // still be painted where the second expects white.
    ZDisplay2d list;
    host::ClearInjectedFailures();
    const std::array<DisplayGeometry, 3> records{Square({2, 20}), Square({20, 20}), Segment({0, 5}, {50, 5})};
    const char types[] = {kCurveKindBox, kCurveKindBox, kCurveKindLine};
    // Kind 0 outlines, 2 fills and 1 dashes. The boxes start at world (2, 20) and (20, 20), so
    // their centres (7, 25) and (25, 25) are pixels (14, 30) and (50, 30), and the segment at y =
    // 5 lies on row 70.
    const int kinds[] = {0, 2, 1};
    const COLORREF colours[] = {RGB(0, 0, 255), RGB(0, 0, 255), RGB(0, 0, 255)};
    ASSERT_EQ(list.SetGeometries(viewUnknown(), 1, records.data(), types, 3, kinds, nullptr, colours), S_OK);
    Repaint();
    EXPECT_EQ(PixelAt(4, 40), RGB(0, 0, 255)) << each.meaning << ": the outline";
    EXPECT_EQ(PixelAt(14, 30), kWhite) << each.meaning << ": inside an outlined box";
    EXPECT_EQ(PixelAt(50, 30), each.insideFilledBox) << each.meaning << ": inside a filled box";
    int gaps = 0;
    // Counts white pixels over 40 columns of the line. A plain line leaves none, while a dashed
    // one must leave more than 10, a loose bound that doesn't depend on where the dashes begin.
    for (int x = 0; x < 40; ++x) gaps += PixelAt(x, 70) == kWhite ? 1 : 0;
    EXPECT_EQ(gaps > 10, each.linkDashed) << each.meaning << ": " << gaps << " gaps along the line";
  }
}

TEST_F(DisplayGeometryTest, TypesWithoutADrawingAreKeptButNotDrawn) {
  Type145Curve2d opaque{};
  ASSERT_EQ(AllocType145Data(&opaque, 16), 0);
  DisplayGeometry geometry{};
  geometry.type145 = opaque;
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 1, &geometry, static_cast<char>(kCurveKindType145), 0, 0, kBlack), S_OK);
  // The source is freed before the repaint, so the record has to own a copy of the data even for a
  // type it cannot draw.
  FreeType145Data(&opaque);
  EXPECT_EQ(list_.recordCount(), 1);
  EXPECT_FALSE(viewSet().lastInvalidation().hasRange) << "such a record has no drawn extent";
  Repaint();
  EXPECT_EQ(Raster(), std::vector<DWORD>(100 * 80, 0x00FFFFFF));
}

// Records of one look go to the view in one run, yet each counts as a draw
// call of its own: a failure told to every call draws nothing, and one told
// to the next call stops the list at its first record and is used up there.
TEST_F(DisplayGeometryTest, AFailedDrawStopsTheRecordsAtTheFailingOne) {
  const std::array<DisplayGeometry, 2> lines{Segment({5, 10}, {45, 10}), Segment({5, 30}, {45, 30})};
  const char types[] = {kCurveKindLine, kCurveKindLine};
  ASSERT_EQ(list_.SetGeometries(viewUnknown(), 1, lines.data(), types, 2, nullptr, nullptr, nullptr), S_OK);
  host::FailCall("IZGeometryDraw::Draw", E_FAIL, -1);
  Repaint();
  EXPECT_EQ(Raster(), std::vector<DWORD>(100 * 80, 0x00FFFFFF));
  host::ClearInjectedFailures();
  // This failure serves one call only. The first repaint uses it up on the first record and stops
  // there, leaving row 20 empty as well, and the next repaint draws both lines without any
  // clearing.
  host::FailCall("IZGeometryDraw::Draw", E_FAIL, 1);
  Repaint();
  EXPECT_EQ(Raster(), std::vector<DWORD>(100 * 80, 0x00FFFFFF));
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kBlack);
  EXPECT_EQ(PixelAt(30, 20), kBlack);
}

TEST_F(DisplayGeometryTest, DrawingWithoutAViewOrBeforeAnyGraphicSetDrawsNothing) {
  // Neither call is an error: the first names no view, and the second comes before anything has
  // attached the list or made its graphic set.
  EXPECT_EQ(list_.DisplayListInterface()->Draw(nullptr, 0), S_OK);
  EXPECT_EQ(list_.DisplayListInterface()->Draw(viewUnknown(), 0), S_OK);
  EXPECT_EQ(list_.DisplayListInterface()->BeginDynamicsReport(0, nullptr, 0), E_NOTIMPL);
  EXPECT_EQ(list_.DisplayListInterface()->EndDynamicsReport(0), E_NOTIMPL);
}

TEST_F(DisplayGeometryTest, AttachingAgainChangesNothingAndAFailedAddLeavesTheListAttachedNowhere) {
  ASSERT_EQ(list_.Attach(viewUnknown(), 0), S_OK);
  // The second argument differs from the first call's, but the list is already attached to this
  // view, so it must not be entered in the view set a second time.
  EXPECT_EQ(list_.Attach(viewUnknown(), 1), S_OK);
  EXPECT_EQ(viewSet().DisplayListsOf(&view()).size(), 1u);
  EXPECT_EQ(list_.Attach(nullptr, 1), E_POINTER);
  list_.DetachAll();
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  EXPECT_EQ(list_.graphicSetId(), 0);

  // The list has to undo its own side when the view set refuses it. If it kept the view as
  // current, the later Attach would take itself for a repeat and never add the list.
  host::FailCall("IZViewSet::AddDisplayList", E_OUTOFMEMORY);
  EXPECT_EQ(list_.Attach(viewUnknown(), 1), E_OUTOFMEMORY);
  EXPECT_EQ(list_.currentView(), nullptr);
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  EXPECT_EQ(list_.Attach(viewUnknown(), 1), S_OK) << "a later attach works";
}

TEST_F(DisplayGeometryTest, AListAttachedToOneViewLetsGoOfTheViewSetWhenTheViewStopsShowingIt) {
  ASSERT_EQ(list_.Attach(viewUnknown(), 0), S_OK);
  // The removal goes through the view set and not through the list, which must still forget its
  // view. After that a redraw request has nothing to act on and succeeds, and the next store
  // attaches the list afresh.
  ASSERT_EQ(viewSet().RemoveDisplayList(list_.DisplayListInterface()), S_OK);
  EXPECT_EQ(list_.currentView(), nullptr);
  EXPECT_EQ(list_.RedrawArea(nullptr, nullptr), S_OK);
  const DisplayGeometry line = Segment({5, 10}, {45, 10});
  ASSERT_EQ(list_.SetGeometry(viewUnknown(), 0, &line, kCurveKindLine, 0, 0, kBlack), S_OK) << "attached again";
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kBlack);
}

TEST_F(DisplayGeometryTest, AListGoneFromTheHeapIsGoneFromTheViewSet) {
  auto* owned = new ZDisplayGType2d;
  const DisplayGeometry line = Segment({5, 10}, {45, 10});
  ASSERT_EQ(owned->SetGeometry(viewUnknown(), 1, &line, kCurveKindLine, 0, 0, kBlack), S_OK);
  // Gives up the only reference, which destroys the list. The view set's entry doesn't keep it
  // alive, so the list must take itself out, or the next paint would reach a destroyed object.
  owned->DisplayListInterface()->Release();
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  Repaint();
  EXPECT_EQ(PixelAt(30, 60), kWhite);
}

}  // namespace
