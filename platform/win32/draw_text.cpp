// Text laid out in a rectangle, line by line, over the DC's text primitives.
#include "platform/win32/draw_text.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The pieces are views into the caller's buffer, not copies, so they hold only while that text
// does.
std::vector<std::string_view> LinesOf(std::string_view text, bool singleLine) {
  std::vector<std::string_view> lines;
  if (singleLine) {
    lines.push_back(text);
    return lines;
  }
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // What follows the last '\n' counts even when empty: "a\n" gives two lines and empty text one,
  // so the list is never empty.
  lines.push_back(text.substr(start));
  return lines;
}

// The call's result is ignored, so the DC must already be known good.
SIZE ExtentOf(HDC dc, std::string_view line) {
  SIZE size;
  GetTextExtentPoint32(dc, line.data(), static_cast<int>(line.size()), &size);
  return size;
}

LONG LeftOf(const RECT& rect, LONG width, UINT format) {
  // Centring wins over DT_RIGHT. In a rectangle from 10 to 110, a width of 40 starts at 40; a
  // width of 120 starts at 0, overhanging both sides.
  if (format & DT_CENTER) return rect.left + (rect.right - rect.left - width) / 2;
  if (format & DT_RIGHT) return rect.right - width;
  return rect.left;
}

LONG TopOf(const RECT& rect, LONG height, UINT format) {
  if (!(format & DT_SINGLELINE)) return rect.top;
  if (format & DT_VCENTER) return rect.top + (rect.bottom - rect.top - height) / 2;
  if (format & DT_BOTTOM) return rect.bottom - height;
  return rect.top;
}

}  // namespace

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  SIZE probe;
  // Measuring an empty string tests the DC before anything relies on its extents.
  if (rect == nullptr || (text == nullptr && count != 0) || !GetTextExtentPoint32(dc, "", 0, &probe)) return 0;
  // Null text gets here only with count 0, so strlen never sees it.
  const std::string_view all(text == nullptr ? "" : text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  const std::vector<std::string_view> lines = LinesOf(all, (format & DT_SINGLELINE) != 0);
  const LONG lineHeight = ExtentOf(dc, "").cy;
  LONG width = 0;
  for (std::string_view line : lines) width = std::max(width, ExtentOf(dc, line).cx);
  const LONG height = lineHeight * static_cast<LONG>(lines.size());
  if (format & DT_CALCRECT) {
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return height;
  }
  LONG y = TopOf(*rect, height, format);
  for (std::string_view line : lines) {
    // Each line is measured again because it is aligned by its own width, not the widest.
    const LONG x = LeftOf(*rect, ExtentOf(dc, line).cx, format);
    TextOut(dc, x, y, line.data(), static_cast<int>(line.size()));
    y += lineHeight;
  }
  return height;
}
