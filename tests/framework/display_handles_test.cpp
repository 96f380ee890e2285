// Handle marks in a view: squares at the shown key points, sized in pixels
// at the current zoom, and the links between related points.
#include <optional>

#include "framework/display/display_handles.h"
#include "tests/framework/display_fixture.h"

namespace {

constexpr COLORREF kHandle = RGB(0, 160, 0);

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
  EXPECT_EQ(PixelAt(24, 20), kHandle);
  EXPECT_TRUE(PixelAt(20, 16) == kHandle || PixelAt(20, 17) == kHandle) << "the top side";
  EXPECT_EQ(PixelAt(20, 13), kWhite);
  EXPECT_EQ(PixelAt(26, 20), kWhite);
  EXPECT_EQ(PixelAt(60, 40), kHandle) << "the filled square is solid to its centre";
  EXPECT_EQ(PixelAt(62, 42), kHandle);
}

TEST_F(DisplayHandlesTest, MarksKeepTheirSizeOnScreenAcrossZooms) {
  for (double scale : {0.5, 2.0, 0.125}) {
    view().SetGeometry(host::ViewWindow{100, 80, scale, 0.0, 0.0});
    ASSERT_EQ(Show({KeyPoint(50, 40, 1)}, 1, 0, 10), S_OK);
    const Box2d& box = handles_->record(0).geometry().box;
    EXPECT_NEAR(box.width, 10 * scale, 1e-9) << scale;
    EXPECT_EQ(PixelAt(55, 40), kHandle) << scale;
    EXPECT_EQ(PixelAt(57, 40), kWhite) << scale;
  }
}

TEST_F(DisplayHandlesTest, LinksRunToEachRelatedPointUpToTheFirstMinusOneAndSkipIndexesOutside) {
  struct Case {
    const char* meaning;
    std::vector<KeyPointRecord> points;
    int showMarks;
    int expectedBoxes;
    int expectedLines;
  };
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
    EXPECT_EQ(PixelAt(35, 40), kHandle) << each.meaning << ": the link between 50 and 20 is drawn";
  }
}

TEST_F(DisplayHandlesTest, ALinkFlagDrawsWithTheOtherLineAndNewHandlesEraseTheOld) {
  KeyPointRecord flagged = KeyPoint(50, 40, 1, {1});
  flagged.linkFlag = 1;
  ASSERT_EQ(Show({flagged, KeyPoint(20, 40, 1)}, 1, 1), S_OK);
  ASSERT_EQ(handles_->recordCount(), 3);
  EXPECT_EQ(handles_->record(2).symbologyKind, 1);
  // The flagged link is dashed: between the two marks both gaps and dashes show.
  int dashed = 0;
  int gaps = 0;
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
  EXPECT_EQ(handles_->AddHandles(points, 1, 0, kHandle, 1, 0), E_FAIL) << "a square of no size";
  EXPECT_EQ(handles_->recordCount(), 2);
  EXPECT_EQ(handles_->AddHandles(nullptr, 0, 7, kHandle, 1, 1), S_OK);
}

}  // namespace
