// The relationship glyph module and the trace log that reports glyph loads.
#include <gtest/gtest.h>

#include <set>

#include "host/glyphs/glyphs.h"
#include "host/inference/relationship_classes.h"
#include "host/log/log.h"
#include "platform/trace.h"
#include "platform/win32/resources.h"

namespace {

// The only two colours a glyph pixel may have; a third one fails the test below.
constexpr COLORREF kStroke = RGB(0, 0, 0);
constexpr COLORREF kBackground = RGB(255, 255, 255);

TEST(RelationshipGlyphs, EveryClassHasADistinctMonochromeGlyph) {
  HMODULE module = GetConstraintBitmapModule();
  ASSERT_NE(module, nullptr);
  // Asking again gives the same module handle.
  EXPECT_EQ(GetConstraintBitmapModule(), module);
  // Equal pixel lists collapse into one entry, so two classes sharing a picture leave the set
  // smaller than the class table.
  std::set<std::vector<COLORREF>> pictures;
  for (const host::RelationshipClassInfo& info : host::kRelationshipClasses) {
    SCOPED_TRACE(info.glyphId);
    const platform::BitmapImage* glyph = platform::FindBitmap(module, MAKEINTRESOURCE(info.glyphId));
    ASSERT_NE(glyph, nullptr);
    EXPECT_NE(FindResource(module, MAKEINTRESOURCE(info.glyphId), RT_BITMAP), nullptr);
    EXPECT_EQ(glyph->width, 15);
    EXPECT_EQ(glyph->height, 15);
    int strokes = 0;
    for (COLORREF pixel : glyph->pixels) {
      EXPECT_TRUE(pixel == kStroke || pixel == kBackground);
      strokes += pixel == kStroke ? 1 : 0;
    }
    // Enough to be seen, and with background between the strokes.
    EXPECT_GT(strokes, 10);
    // With 15 by 15 pixels the integer half is 112, so a glyph passes with 11 to 111 stroke
    // pixels.
    EXPECT_LT(strokes, glyph->width * glyph->height / 2);
    pictures.insert(glyph->pixels);
  }
  EXPECT_EQ(pictures.size(), std::size(host::kRelationshipClasses));
}

TEST(RelationshipGlyphs, AnIdWithoutGlyphIsNotFound) {
  EXPECT_EQ(platform::FindBitmap(GetConstraintBitmapModule(), MAKEINTRESOURCE(300)), nullptr);
}

// The recorder has to exist before the first write. Of the four lines only 302 and 17 are written
// while logging is on; 301 comes before it and 303 after it.
TEST(TraceLog, WritesFormattedLinesOnlyWhileOn) {
  platform::TraceRecorder recorder;
  EXPECT_EQ(LoggingOn(), 0);
  WriteLogFile("GetBitMap: ID=%d\n", 301);
  host::SetLoggingOn(true);
  EXPECT_NE(LoggingOn(), 0);
  WriteLogFile("GetBitMap: ID=%d\n", 302);
  WriteLogFile("GetBitMap: ID=%d ERROR\n", 17);
  // The switch outlives this test body, so it is turned off again here as well as being tested.
  host::SetLoggingOn(false);
  WriteLogFile("GetBitMap: ID=%d\n", 303);
  EXPECT_EQ(recorder.TextsOf("log"), (std::vector<std::string>{"GetBitMap: ID=302\n", "GetBitMap: ID=17 ERROR\n"}));
}

}  // namespace
