// Handle marks in a view: squares at the shown key points, sized in pixels
// at the current zoom, and the links between related points.
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "framework/display/display_handles.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/render/render_range.h"
#include "tests/framework/display_fixture.h"

namespace {

// Shows key points as square marks and links, then checks both the records the handle list made
// and the pixels they produce. Marks are added between BeginHandles, which erases what the list
// held, and EndHandles; several additions in one such round accumulate. Key point positions are
// view pixels while the stored boxes and lines are in world units, so expected sizes depend on the
// view's scale. The fixture creates the list after the application is up and destroys it before
// the application goes down.
constexpr COLORREF kHandle = RGB(0, 160, 0);

// Builds a key point whose links are the given indexes into its own set of points. The unused
// entries are filled with -1, which ends the links; left at zero they would read as links to point
// 0. The indexes given must fit in the record's related array.
KeyPointRecord KeyPoint(LONG x, LONG y, LONG kind, std::initializer_list<LONG> related = {}) {
  KeyPointRecord record{};
  record.position = {x, y};
  record.kind = kind;
  for (LONG& index : record.related) index = -1;
  LONG* next = record.related;
  for (LONG index : related) *next++ = index;
  return record;
}

class DisplayHandlesTest : public DisplayTest {
 protected:
  // Runs a whole round and repaints, so whatever the list held before is gone. EndHandles is
  // called even when adding failed, to close the round, and the caller gets the result of
  // AddHandles.
  HRESULT Show(const std::vector<KeyPointRecord>& points, int showMarks, int showLinks, int size = 7) {
    if (const HRESULT result = handles_->BeginHandles(viewUnknown(), 1, 0); FAILED(result)) return result;
    const HRESULT added =
        handles_->AddHandles(points.data(), static_cast<int>(points.size()), size, kHandle, showMarks, showLinks);
    handles_->EndHandles();
    Repaint();
    return added;
  }
  // Made once the application runs, as commands make theirs: the list takes
  // its symbologies from the host's classes.
  void SetUp() override {
    DisplayTest::SetUp();
    handles_.emplace();
  }
  // The list goes first, while the application it took its symbologies from still runs. Left to
  // the fixture's destructor, it would be destroyed only after the base TearDown.
  void TearDown() override {
    handles_.reset();
    DisplayTest::TearDown();
  }
  std::optional<ZDisplayHandles> handles_;
};

TEST_F(DisplayHandlesTest, MarksAreSquaresOfTheGivenPixelsAtEachShownKeyPoint) {
  ASSERT_EQ(Show({KeyPoint(20, 20, 1), KeyPoint(60, 40, 2)}, 1, 0), S_OK);
  ASSERT_EQ(handles_->recordCount(), 2);
  EXPECT_EQ(handles_->record(0).type(), kCurveKindBox);
  EXPECT_EQ(handles_->record(0).symbologyKind, 0) << "ordinary key points are outlined";
  EXPECT_EQ(handles_->record(1).symbologyKind, 2) << "a point for the whole element is filled";
  // Seven pixels across, centred on the point: the outline runs 3.5 pixels out.
  EXPECT_EQ(PixelAt(20, 20), kWhite);
  // The right side runs at 20 + 3.5 = 23.5 and is drawn in column 24. The top side at 16.5 may
  // fall on row 16 or 17, so the next check accepts either.
  EXPECT_EQ(PixelAt(24, 20), kHandle);
  EXPECT_TRUE(PixelAt(20, 16) == kHandle || PixelAt(20, 17) == kHandle) << "the top side";
  EXPECT_EQ(PixelAt(20, 13), kWhite);
  EXPECT_EQ(PixelAt(26, 20), kWhite);
  EXPECT_EQ(PixelAt(60, 40), kHandle) << "the filled square is solid to its centre";
  EXPECT_EQ(PixelAt(62, 42), kHandle);
}

TEST_F(DisplayHandlesTest, MarksKeepTheirSizeOnScreenAcrossZooms) {
  // The scale is world units per pixel, so a mark of 10 pixels is 5, 20 or 1.25 units wide in the
  // three passes. On screen its right side stays at 50 + 5 = 55 each time.
  for (double scale : {0.5, 2.0, 0.125}) {
    view().SetGeometry(host::ViewWindow{100, 80, scale, 0.0, 0.0});
    ASSERT_EQ(Show({KeyPoint(50, 40, 1)}, 1, 0, 10), S_OK);
    const Box2d& box = handles_->record(0).geometry().box;
    EXPECT_NEAR(box.width, 10 * scale, 1e-9) << scale;
    EXPECT_EQ(PixelAt(55, 40), kHandle) << scale;
    EXPECT_EQ(PixelAt(57, 40), kWhite) << scale;
  }
}

// Far from the origin the sides of a moved square can come out an ulp apart:
// each mark must still be the square its own corners make.
TEST_F(DisplayHandlesTest, EachMarkIsTheSquareItsCornersMake) {
  // The views go from the plain one to origins as far out as 1.0e9, where neighbouring doubles are
  // about 1.2e-7 apart and rounding shows in the sides of a box.
  const struct {
    double scale, originX, originY;
  } views[] = {{1.0, 0.0, 0.0}, {0.1, 0.0, 0.0}, {0.003, 1.0e7, -3.3e6}, {7.77, -1.0e9, 2.5e8}};
  for (const auto& each : views) {
    view().SetGeometry(host::ViewWindow{100, 80, each.scale, each.originX, each.originY});
    std::vector<KeyPointRecord> points;
    // Fourteen points with x from 3 to 94, whose rows are spread by the remainder: x = 10 gives
    // 130 % 80 = 50. Even columns get an ordinary mark and odd ones a mark for the whole element.
    for (LONG x = 3; x < 100; x += 7) points.push_back(KeyPoint(x, (x * 13) % 80, x % 2 == 0 ? 1 : kKeyPointMarkWhole));
    ASSERT_EQ(Show(points, 1, 0), S_OK) << each.scale;
    ASSERT_EQ(handles_->recordCount(), static_cast<int>(points.size()));
    const auto graphics = host::QueryPtr<IZViewGraphics>(viewUnknown());
    double size = 0.0;
    ASSERT_EQ(ConvertPixelsToWorld(graphics.Get(), 7, &size), S_OK);
    for (std::size_t index = 0; index < points.size(); ++index) {
      Point2d world{};
      ASSERT_EQ(ConvertViewToWorld(graphics.Get(), &points[index].position, &world), S_OK);
      Box2d expected{};
      // The expected box is built separately from the corners half a size either side of the
      // converted point. The comparisons below are exact, since a tolerance would hide the
      // last-bit differences this test is about.
      ASSERT_EQ(CreateBox2dFromCorners(&expected, {world.x - size / 2, world.y - size / 2},
                                       {world.x + size / 2, world.y + size / 2}),
                kCurveOk);
      const Box2d& made = handles_->record(static_cast<int>(index)).geometry().box;
      EXPECT_EQ(made.origin.x, expected.origin.x) << each.scale << " mark " << index;
      EXPECT_EQ(made.origin.y, expected.origin.y) << each.scale << " mark " << index;
      EXPECT_EQ(made.width, expected.width) << each.scale << " mark " << index;
      EXPECT_EQ(made.height, expected.height) << each.scale << " mark " << index;
      EXPECT_EQ(made.xAxis.x, expected.xAxis.x);
      EXPECT_EQ(made.xAxis.y, expected.xAxis.y);
    }
  }
}

// The area redrawn is that of every mark and link held, from the first
// added to the last, and the same area again when they are erased.
TEST_F(DisplayHandlesTest, TheRedrawnAreaIsThatOfEveryMarkHeld) {
  ASSERT_EQ(handles_->BeginHandles(viewUnknown(), 1, 0), S_OK);
  const KeyPointRecord first[] = {KeyPoint(20, 20, 1)};
  const KeyPointRecord second[] = {KeyPoint(50, 40, 1, {1}), KeyPoint(90, 70, 2)};
  ASSERT_EQ(handles_->AddHandles(first, 1, 7, kHandle, 1, 1), S_OK);
  // Adds to the mark already held. Index 1 means the second point of this array, not of the whole
  // list, so the call makes two marks and one link, and the list holds four records.
  ASSERT_EQ(handles_->AddHandles(second, 2, 7, kHandle, 1, 1), S_OK);
  ASSERT_EQ(handles_->EndHandles(), S_OK);
  ASSERT_EQ(handles_->recordCount(), 4);
  Range3d expected{};
  MarginRecord margin;
  for (int index = 0; index < handles_->recordCount(); ++index) {
    const DisplayRecord& shown = handles_->record(index);
    Range2d range{};
    ASSERT_EQ(GetRenderRange2d(shown.type(), &shown.geometry(), nullptr, &range, &margin), S_OK);
    // The first record's range starts the area. Extending the zeroed range instead would always
    // take in the world origin, although the marks reach only from x = 8.25 to x = 46.75.
    if (index == 0) expected = SetRange3dFromRange2d(range);
    ExtendRange3d(&expected, SetRange3dFromRange2d(range));
  }
  // Compares the last invalidation with the area computed from the records. Showing marks and
  // erasing them through BeginHandles invalidate without a margin, whereas ClearHandles passes
  // one, so the caller says which is due. A failed ASSERT in here leaves the lambda only, not the
  // test.
  const auto expectArea = [&](const char* when, bool withMargin) {
    const host::ViewSet::Invalidation& redrawn = viewSet().lastInvalidation();
    ASSERT_TRUE(redrawn.hasRange) << when;
    EXPECT_NEAR(redrawn.range.low.x, expected.low.x, 1e-9) << when;
    EXPECT_NEAR(redrawn.range.low.y, expected.low.y, 1e-9) << when;
    EXPECT_NEAR(redrawn.range.high.x, expected.high.x, 1e-9) << when;
    EXPECT_NEAR(redrawn.range.high.y, expected.high.y, 1e-9) << when;
    if (withMargin) {
      EXPECT_EQ(redrawn.margin.pixels, margin.pixels) << when;
    }
    EXPECT_EQ(redrawn.hasMargin, withMargin) << when;
  };
  expectArea("shown", false);
  ASSERT_EQ(handles_->BeginHandles(viewUnknown(), 1, 0), S_OK);
  expectArea("erased for new marks", false);
  // The same points are added in the opposite order, so the area must not depend on which mark
  // came first or last. ClearHandles is then called with the round still open.
  ASSERT_EQ(handles_->AddHandles(second, 2, 7, kHandle, 1, 1), S_OK);
  ASSERT_EQ(handles_->AddHandles(first, 1, 7, kHandle, 1, 1), S_OK);
  ASSERT_EQ(handles_->ClearHandles(), S_OK);
  expectArea("cleared", true);
  EXPECT_EQ(handles_->recordCount(), 0);
  Repaint();
  EXPECT_EQ(PixelAt(24, 20), kWhite) << "the marks are gone";
  // The list is empty from here on, so clearing it again or running a round without marks must
  // leave the count of invalidations as it is.
  const int invalidations = viewSet().invalidations();
  ASSERT_EQ(handles_->ClearHandles(), S_OK);
  ASSERT_EQ(handles_->BeginHandles(viewUnknown(), 1, 0), S_OK);
  ASSERT_EQ(handles_->EndHandles(), S_OK);
  EXPECT_EQ(viewSet().invalidations(), invalidations) << "nothing held, nothing redrawn";
}

TEST_F(DisplayHandlesTest, LinksRunToEachRelatedPointUpToTheFirstMinusOneAndSkipIndexesOutside) {
  struct Case {
    const char* meaning;
    std::vector<KeyPointRecord> points;
    int showMarks;
    int expectedBoxes;
    int expectedLines;
  };
  // With two points the valid indexes are 0 and 1. In {2, 7, -5, 1} the first three are skipped
  // and the link to 1 is still made, so only -1 ends the links and other negative values do not.
  // In {1, -1, 0} the 0 is never reached.
  const Case cases[] = {
      {"a centre linked to its two ends", {KeyPoint(50, 40, 1, {1, 2}), KeyPoint(20, 40, 1), KeyPoint(80, 40, 1)}, 1,
       3, 2},
      {"a hidden point gets no mark but keeps its links",
       {KeyPoint(50, 40, kKeyPointMarkHidden, {1}), KeyPoint(20, 40, 1)}, 1, 1, 1},
      {"-1 ends the links early", {KeyPoint(50, 40, 1, {1, -1, 0}), KeyPoint(20, 40, 1)}, 1, 2, 1},
      {"indexes at the count, beyond it or negative draw nothing",
       {KeyPoint(50, 40, 1, {2, 7, -5, 1}), KeyPoint(20, 40, 1)}, 1, 2, 1},
      {"links alone", {KeyPoint(50, 40, 1, {1}), KeyPoint(20, 40, 1)}, 0, 0, 1},
  };
  for (const Case& each : cases) {
    ASSERT_EQ(Show(each.points, each.showMarks, 1), S_OK) << each.meaning;
    int boxes = 0;
    int lines = 0;
    for (int index = 0; index < handles_->recordCount(); ++index) {
      const DisplayRecord& shown = handles_->record(index);
      boxes += shown.type() == kCurveKindBox ? 1 : 0;
      lines += shown.type() == kCurveKindLine ? 1 : 0;
    }
    EXPECT_EQ(boxes, each.expectedBoxes) << each.meaning;
    EXPECT_EQ(lines, each.expectedLines) << each.meaning;
    // Column 35 lies midway between the points at 20 and 50, clear of the marks' sides at 23.5 and
    // 46.5, so only the link can colour it.
    EXPECT_EQ(PixelAt(35, 40), kHandle) << each.meaning << ": the link between 50 and 20 is drawn";
  }
}

// Several operands' records added in one call make the records, in the
// same order, and the redrawn area that adding them one set after another
// makes: each set's links name its own records.
TEST_F(DisplayHandlesTest, SetsAddedTogetherAreWhatEachAddedInTurnMakes) {
  KeyPointRecord flagged = KeyPoint(60, 20, 1, {1});
  flagged.linkFlag = 1;
  // The hand-written sets include an empty one, hidden points, a flagged link and an index beyond
  // its set. An index wrongly taken across the joined sets would reach another operand's point and
  // change a line.
  std::vector<std::vector<KeyPointRecord>> operands = {
      {KeyPoint(10, 10, 0), KeyPoint(30, 20, 0), KeyPoint(20, 15, kKeyPointMarkHidden)},
      {},
      {KeyPoint(50, 40, kKeyPointMarkHidden, {1, 2}), KeyPoint(40, 40, kKeyPointMarkWhole), KeyPoint(70, 60, 0)},
      {flagged, KeyPoint(90, 10, 0, {0, 5})},
  };
  // Enough operands that the call converts their positions in several runs.
  for (int operand = 0; operand < 150; ++operand) {
    const int x = 5 + operand % 90;
    const int y = 5 + operand / 3;
    operands.push_back({KeyPoint(x, y, operand % 7 == 0 ? kKeyPointMarkWhole : 0, {1}), KeyPoint(x + 3, y + 2, 0)});
  }
  for (const int showMarks : {1, 0}) {
    ASSERT_EQ(handles_->BeginHandles(viewUnknown(), 1, 0), S_OK);
    for (const auto& records : operands) {
      ASSERT_EQ(handles_->AddHandles(records.data(), static_cast<int>(records.size()), 7, kHandle, showMarks, 1),
                S_OK);
    }
    ASSERT_EQ(handles_->EndHandles(), S_OK);
    // The records are copied out because the next BeginHandles erases them. Type and symbology
    // kind are packed into one number, which stays unambiguous as long as the kind is below 16.
    std::vector<std::pair<int, DisplayGeometry>> inTurn;
    for (int index = 0; index < handles_->recordCount(); ++index) {
      const DisplayRecord& shown = handles_->record(index);
      inTurn.emplace_back(shown.type() * 16 + shown.symbologyKind, shown.geometry());
    }
    // Held by value, since the next round causes further invalidations and the last one would no
    // longer be this.
    const host::ViewSet::Invalidation areaInTurn = viewSet().lastInvalidation();

    std::vector<HandleRecordSet> sets;
    // A set holds only a pointer and a count into operands, which therefore must stay unchanged
    // until AddHandleSets has returned.
    for (const auto& records : operands) sets.push_back({records.data(), static_cast<int>(records.size())});
    ASSERT_EQ(handles_->BeginHandles(viewUnknown(), 1, 0), S_OK);
    ASSERT_EQ(handles_->AddHandleSets(sets.data(), static_cast<int>(sets.size()), 7, kHandle, showMarks, 1), S_OK);
    ASSERT_EQ(handles_->EndHandles(), S_OK);
    ASSERT_EQ(handles_->recordCount(), static_cast<int>(inTurn.size())) << showMarks;
    for (int index = 0; index < handles_->recordCount(); ++index) {
      const DisplayRecord& shown = handles_->record(index);
      const auto& expected = inTurn[static_cast<std::size_t>(index)];
      EXPECT_EQ(shown.type() * 16 + shown.symbologyKind, expected.first) << showMarks << " record " << index;
      // Compared byte by byte, as the joined conversion of positions must give the same doubles as
      // the separate calls and not merely close ones.
      EXPECT_EQ(std::memcmp(&shown.geometry(), &expected.second, sizeof(DisplayGeometry)), 0)
          << showMarks << " record " << index;
    }
    const host::ViewSet::Invalidation& area = viewSet().lastInvalidation();
    EXPECT_EQ(area.range.low.x, areaInTurn.range.low.x) << showMarks;
    EXPECT_EQ(area.range.low.y, areaInTurn.range.low.y) << showMarks;
    EXPECT_EQ(area.range.high.x, areaInTurn.range.high.x) << showMarks;
    EXPECT_EQ(area.range.high.y, areaInTurn.range.high.y) << showMarks;
    EXPECT_EQ(area.margin.pixels, areaInTurn.margin.pixels) << showMarks;
  }
}

TEST_F(DisplayHandlesTest, ALinkFlagDrawsWithTheOtherLineAndNewHandlesEraseTheOld) {
  KeyPointRecord flagged = KeyPoint(50, 40, 1, {1});
  flagged.linkFlag = 1;
  ASSERT_EQ(Show({flagged, KeyPoint(20, 40, 1)}, 1, 1), S_OK);
  // The two marks come first and the link last, which is why the link is looked up as record 2.
  ASSERT_EQ(handles_->recordCount(), 3);
  EXPECT_EQ(handles_->record(2).symbologyKind, 1);
  // The flagged link is dashed: between the two marks both gaps and dashes show.
  int dashed = 0;
  int gaps = 0;
  // The conditional picks which counter to raise. Columns 25 to 45 lie between the marks' sides at
  // 23.5 and 46.5, so their 21 pixels belong to the link alone.
  for (int x = 25; x <= 45; ++x) (PixelAt(x, 40) == kHandle ? dashed : gaps) += 1;
  EXPECT_GT(dashed, 5);
  EXPECT_GT(gaps, 5);
  ASSERT_EQ(Show({KeyPoint(80, 10, 1)}, 1, 1), S_OK);
  EXPECT_EQ(handles_->recordCount(), 1);
  EXPECT_EQ(PixelAt(35, 40), kWhite) << "the old link is gone";
  EXPECT_EQ(handles_->capacity(), 3) << "the array never shrinks";
}

TEST_F(DisplayHandlesTest, AFailedMarkKeepsTheRecordsStoredBeforeIt) {
  ASSERT_EQ(Show({KeyPoint(20, 20, 1), KeyPoint(60, 40, 1)}, 1, 0), S_OK);
  const KeyPointRecord points[] = {KeyPoint(20, 20, 1)};
  // Adds to the two marks already held, without a new BeginHandles. A size of 0 makes a box with
  // no extent, which cannot be made, and the count stays at 2.
  EXPECT_EQ(handles_->AddHandles(points, 1, 0, kHandle, 1, 0), E_FAIL) << "a square of no size";
  EXPECT_EQ(handles_->recordCount(), 2);
  EXPECT_EQ(handles_->AddHandles(nullptr, 0, 7, kHandle, 1, 1), S_OK);
  // A set without its records is refused after the sets before it are added.
  const KeyPointRecord shown[] = {KeyPoint(30, 30, 1), KeyPoint(50, 30, 0)};
  // The first set adds two marks to the two held. The second has a null pointer but a count of 0
  // and passes; the third claims a record it does not have and ends the call. The fourth is never
  // reached, so the list ends with 4 records and not 6.
  const HandleRecordSet sets[] = {{shown, 2}, {nullptr, 0}, {nullptr, 1}, {shown, 2}};
  EXPECT_EQ(handles_->AddHandleSets(sets, 4, 7, kHandle, 1, 0), E_POINTER);
  EXPECT_EQ(handles_->recordCount(), 4);
}

}  // namespace
