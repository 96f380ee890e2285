// Device contexts, drawing objects and the pixel primitives of the GDI
// subset. Raster operations are evaluated from their truth tables, so every
// binary and ternary operation behaves as its code says.
#include "platform/win32/gdi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "platform/win32/gdi_records.h"
#include "platform/win32/segment_walk.h"
#include "platform/win32/window.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kColorBits = 0xFFFFFF;

struct GdiTables {
  std::unordered_map<GdiObjectRecord*, std::unique_ptr<GdiObjectRecord>> objects;
  std::unordered_map<DeviceContextRecord*, std::unique_ptr<DeviceContextRecord>> contexts;
  std::unordered_map<HWND, std::shared_ptr<Raster>> windowRasters;
  // Drawing asks for the same DC and pen call after call: the last record
  // found answers without hashing, until it is deleted.
  DeviceContextRecord* lastContext = nullptr;
  GdiObjectRecord* lastObject = nullptr;
};

GdiTables& Tables() {
  static GdiTables tables;
  return tables;
}

GdiObjectRecord* StockObject(int index) {
  static GdiObjectRecord whiteBrush{GdiKind::kBrush, true, false, 1, kWhite, nullptr, 0};
  static GdiObjectRecord blackBrush{GdiKind::kBrush, true, false, 1, 0, nullptr, 0};
  static GdiObjectRecord nullBrush{GdiKind::kBrush, true, true, 1, 0, nullptr, 0};
  static GdiObjectRecord whitePen{GdiKind::kPen, true, false, 1, kWhite, nullptr, 0};
  static GdiObjectRecord blackPen{GdiKind::kPen, true, false, 1, 0, nullptr, 0};
  static GdiObjectRecord nullPen{GdiKind::kPen, true, true, 1, 0, nullptr, 0};
  static GdiObjectRecord systemFont{GdiKind::kFont, true, false, 1, 0, nullptr, 0};
  switch (index) {
    case WHITE_BRUSH:
      return &whiteBrush;
    case BLACK_BRUSH:
      return &blackBrush;
    case NULL_BRUSH:
      return &nullBrush;
    case WHITE_PEN:
      return &whitePen;
    case BLACK_PEN:
      return &blackPen;
    case NULL_PEN:
      return &nullPen;
    case SYSTEM_FONT:
      return &systemFont;
    default:
      return nullptr;
  }
}

// A memory DC's bitmap until one is selected: one pixel, as on Windows.
GdiObjectRecord* DefaultBitmap() {
  static GdiObjectRecord bitmap{GdiKind::kBitmap, true, false, 1, 0, std::make_shared<Raster>(1, 1, 0), 0};
  return &bitmap;
}

// Asked on every selection of a pen: the stock objects' places are found once.
bool IsStock(GdiObjectRecord* object) {
  static const std::array<GdiObjectRecord*, 8> stock{
      DefaultBitmap(),          StockObject(WHITE_BRUSH), StockObject(BLACK_BRUSH), StockObject(NULL_BRUSH),
      StockObject(WHITE_PEN),   StockObject(BLACK_PEN),   StockObject(NULL_PEN),    StockObject(SYSTEM_FONT)};
  return std::find(stock.begin(), stock.end(), object) != stock.end();
}

GdiObjectRecord* FindObject(HGDIOBJ handle) {
  if (handle == nullptr) return nullptr;
  GdiTables& tables = Tables();
  if (handle == tables.lastObject || IsStock(handle)) return handle;
  if (!tables.objects.contains(handle)) return nullptr;
  tables.lastObject = handle;
  return handle;
}

std::unique_ptr<GdiObjectRecord> NewObject(GdiKind kind) {
  auto object = std::make_unique<GdiObjectRecord>();
  object->kind = kind;
  return object;
}

HGDIOBJ AddObject(std::unique_ptr<GdiObjectRecord> object) {
  GdiObjectRecord* handle = object.get();
  Tables().objects.emplace(handle, std::move(object));
  return handle;
}

HDC AddContext(std::unique_ptr<DeviceContextRecord> dc) {
  dc->pen = StockObject(BLACK_PEN);
  dc->brush = StockObject(WHITE_BRUSH);
  dc->font = StockObject(SYSTEM_FONT);
  DeviceContextRecord* handle = dc.get();
  Tables().contexts.emplace(handle, std::move(dc));
  return handle;
}

// Binary operation code - 1 is the truth table over (pen, destination) bits,
// bit index 2 * pen + destination.
DWORD ApplyRop2(int operation, DWORD pen, DWORD target) {
  const int table = operation - 1;
  DWORD result = 0;
  if (table & 1) result |= ~pen & ~target;
  if (table & 2) result |= ~pen & target;
  if (table & 4) result |= pen & ~target;
  if (table & 8) result |= pen & target;
  return result & kColorBits;
}

// The ternary operation's index byte is the truth table over (pattern,
// source, destination) bits, bit index 4 * pattern + 2 * source + destination.
DWORD ApplyRop3(DWORD operation, DWORD pattern, DWORD source, DWORD target) {
  const DWORD table = (operation >> 16) & 0xFF;
  DWORD result = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (((table >> bit) & 1) == 0) continue;
    const DWORD p = (bit & 4) ? pattern : ~pattern;
    const DWORD s = (bit & 2) ? source : ~source;
    const DWORD d = (bit & 1) ? target : ~target;
    result |= p & s & d;
  }
  return result & kColorBits;
}

bool UsesSource(DWORD operation) {
  const DWORD table = (operation >> 16) & 0xFF;
  // A table that reads the same with the source bit flipped ignores the source.
  const DWORD flipped = ((table & 0x33) << 2) | ((table & 0xCC) >> 2);
  return flipped != table;
}

// The pixels the DC may change: its raster, cut to the clip while one is set.
RECT DrawableBox(const DeviceContextRecord& dc) {
  RECT box{0, 0, dc.raster->width, dc.raster->height};
  if (!dc.clipped) return box;
  return RECT{std::max(box.left, dc.clip.left), std::max(box.top, dc.clip.top), std::min(box.right, dc.clip.right),
              std::min(box.bottom, dc.clip.bottom)};
}

// The pixel write behind every primitive, kept inside this file so that the
// drawing loops inline it rather than call through the library's exports.
inline void Plot(DeviceContextRecord& dc, int x, int y, COLORREF pen) {
  Raster& raster = *dc.raster;
  if (!dc.Draws(x, y)) return;
  DWORD& pixel = raster.At(x, y);
  pixel = ApplyRop2(dc.rop2, raster.monochrome ? platform::MonochromeOf(pen) : pen & kColorBits, pixel);
}

// Plots a pen of the DC's width centred on (x, y), each pixel once per stamp.
void PlotPen(DeviceContextRecord& dc, int x, int y) {
  const int width = dc.pen->width;
  if (width <= 1) {
    Plot(dc, x, y, dc.pen->color);
    return;
  }
  Raster& raster = *dc.raster;
  const int low = -(width - 1) / 2;
  for (int dy = low; dy < low + width; ++dy) {
    for (int dx = low; dx < low + width; ++dx) {
      const int px = x + dx;
      const int py = y + dy;
      if (!dc.Draws(px, py)) continue;
      std::uint32_t& mark = raster.touched[static_cast<std::size_t>(py) * raster.width + px];
      if (mark == raster.stamp) continue;
      mark = raster.stamp;
      Plot(dc, px, py, dc.pen->color);
    }
  }
}

void BeginPrimitive(DeviceContextRecord& dc) {
  if (dc.pen->width <= 1) return;
  Raster& raster = *dc.raster;
  if (raster.touched.size() != raster.pixels.size()) {
    raster.touched.assign(raster.pixels.size(), 0);
    raster.stamp = 0;
  }
  if (++raster.stamp == 0) {
    std::fill(raster.touched.begin(), raster.touched.end(), 0);
    raster.stamp = 1;
  }
}

// A binary raster operation once the pen's colour is known: each bit of the
// result is a constant or the destination's bit, kept or flipped.
struct PenOperation {
  DWORD keep;
  DWORD flip;
};

PenOperation PenOperationOf(const DeviceContextRecord& dc) {
  const COLORREF color = dc.pen->color;
  const DWORD pen = dc.raster->monochrome ? platform::MonochromeOf(color) : color & kColorBits;
  const DWORD overBlack = ApplyRop2(dc.rop2, pen, 0);
  return PenOperation{overBlack ^ ApplyRop2(dc.rop2, pen, kColorBits), overBlack};
}

// Calls draw(write) with the operation's pixel write: a plain store when
// the operation ignores what the pixel held.
template <class Draw>
void WithPenWrite(const PenOperation& operation, Draw draw) {
  if (operation.keep == 0) {
    draw([colour = operation.flip](DWORD& pixel) { pixel = colour; });
  } else {
    draw([operation](DWORD& pixel) { pixel = (pixel & operation.keep) ^ operation.flip; });
  }
}

// Writes each pixel of a walk that lies wholly inside the raster, in walking
// order; a run along a row or a column steps without the error term.
template <class Write>
void WriteWalk(Raster& raster, const platform::SegmentSteps& walk, Write write) {
  DWORD* pixels = raster.pixels.data();
  const std::ptrdiff_t across = walk.sx;
  const std::ptrdiff_t down = walk.sy * static_cast<std::ptrdiff_t>(raster.width);
  std::ptrdiff_t at = static_cast<std::ptrdiff_t>(walk.y) * raster.width + static_cast<std::ptrdiff_t>(walk.x);
  if (walk.dx == 0 || walk.dy == 0) {
    const std::ptrdiff_t stride = walk.dy == 0 ? across : down;
    for (std::int64_t step = 0; step < walk.count; ++step, at += stride) write(pixels[at]);
    return;
  }
  std::int64_t error = walk.error;
  for (std::int64_t step = 0; step < walk.count; ++step) {
    write(pixels[at]);
    const std::int64_t twice = 2 * error;
    if (twice >= walk.dy) {
      error += walk.dy;
      at += across;
    }
    if (twice <= walk.dx) {
      error += walk.dx;
      at += down;
    }
  }
}

// The pixels from `from` up to, not including, `to` along one row or column,
// both ends inside the raster.
void WriteStraightRun(Raster& raster, const PenOperation& operation, POINT from, POINT to) {
  const std::ptrdiff_t width = raster.width;
  const std::ptrdiff_t stride = from.y == to.y ? (from.x < to.x ? 1 : -1) : (from.y < to.y ? width : -width);
  const std::ptrdiff_t count = std::abs(from.x - to.x) + std::abs(from.y - to.y);
  DWORD* at = raster.pixels.data() + static_cast<std::ptrdiff_t>(from.y) * width + from.x;
  WithPenWrite(operation, [&](auto write) {
    for (std::ptrdiff_t step = 0; step < count; ++step, at += stride) write(*at);
  });
}

// Writes the pixels of [left, right) x [top, bottom) that lie within the box.
template <class Write>
void WriteBox(Raster& raster, const RECT& within, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, Write write) {
  left = std::max<std::int64_t>(left, within.left);
  top = std::max<std::int64_t>(top, within.top);
  right = std::min<std::int64_t>(right, within.right);
  bottom = std::min<std::int64_t>(bottom, within.bottom);
  for (std::int64_t row = top; row < bottom; ++row) {
    DWORD* line = raster.pixels.data() + row * raster.width;
    for (std::int64_t column = left; column < right; ++column) write(line[column]);
  }
}

// A wide pen's squares along the walk, cut to the box, overlaps written
// again; a run along a row or a column is one box.
template <class Write>
void WriteWideWalk(Raster& raster, const RECT& within, const platform::SegmentSteps& walk, int width, Write write) {
  const int low = -(width - 1) / 2;
  if (walk.dx == 0 || walk.dy == 0) {
    const std::int64_t lastX = walk.x + (walk.dy == 0 ? walk.sx * (walk.count - 1) : 0);
    const std::int64_t lastY = walk.y + (walk.dx == 0 ? walk.sy * (walk.count - 1) : 0);
    WriteBox(raster, within, std::min(walk.x, lastX) + low, std::min(walk.y, lastY) + low,
             std::max(walk.x, lastX) + low + width, std::max(walk.y, lastY) + low + width, write);
    return;
  }
  platform::ForEachStep(walk, [&](int x, int y) {
    WriteBox(raster, within, x + low, y + low, x + low + width, y + low + width, write);
  });
}

// What every segment of one line primitive shares, found once for it: the
// pixels the DC may change, the pen's reach and its operation.
struct Stroke {
  RECT within;
  int width;
  platform::PixelBox reach;  // where the walk's pixel must lie for the pen to touch `within`
  PenOperation operation;
  bool draws;
};

Stroke StrokeOf(const DeviceContextRecord& dc) {
  Stroke stroke{};
  stroke.within = DrawableBox(dc);
  stroke.draws = !dc.pen->null && stroke.within.left < stroke.within.right && stroke.within.top < stroke.within.bottom;
  if (!stroke.draws) return stroke;
  stroke.width = std::max(1, dc.pen->width);
  const int low = -(stroke.width - 1) / 2;
  const RECT& within = stroke.within;
  stroke.reach = platform::PixelBox{within.left - (low + stroke.width - 1), within.top - (low + stroke.width - 1),
                                    within.right - 1 - low, within.bottom - 1 - low};
  stroke.operation = PenOperationOf(dc);
  return stroke;
}

// Bresenham from (x0, y0) towards (x1, y1), the end point left out, over
// the pixels whose pen can reach the raster.
void DrawSegment(DeviceContextRecord& dc, const Stroke& stroke, POINT from, POINT to) {
  if (!stroke.draws) return;
  if (stroke.width == 1 && (from.x == to.x || from.y == to.y) && platform::BoxHolds(stroke.reach, from) &&
      platform::BoxHolds(stroke.reach, to)) {
    // Along a row or a column inside the pixels the DC may change, as the
    // sides of handle marks mostly run: no walk to set up.
    WriteStraightRun(*dc.raster, stroke.operation, from, to);
    return;
  }
  const platform::SegmentSteps walk = platform::ClipSegment(stroke.reach, from, to);
  if (walk.count == 0) return;
  const PenOperation& operation = stroke.operation;
  if (stroke.width == 1) {
    // Cut to the drawable pixels, the walk writes each one without a test.
    WithPenWrite(operation, [&](auto write) { WriteWalk(*dc.raster, walk, write); });
  } else if ((operation.flip & operation.keep) == 0) {
    // Applied twice the operation gives what it gave once: overlapping
    // squares need no stamps.
    WithPenWrite(operation, [&](auto write) { WriteWideWalk(*dc.raster, stroke.within, walk, stroke.width, write); });
  } else {
    BeginPrimitive(dc);
    platform::ForEachStep(walk, [&dc](int x, int y) { PlotPen(dc, x, y); });
  }
}

void FillSpan(DeviceContextRecord& dc, int y, int x0, int x1, COLORREF color) {
  if (y < 0 || y >= dc.raster->height) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, dc.raster->width - 1);
  for (int x = x0; x <= x1; ++x) Plot(dc, x, y, color);
}

// The columns [first, last] of row y inside the ellipse of the box, by pixel centres.
bool EllipseSpan(double cx, double cy, double a, double b, int y, int* first, int* last) {
  const double v = (y + 0.5 - cy) / b;
  if (v * v > 1.0) return false;
  const double half = a * std::sqrt(1.0 - v * v);
  *first = static_cast<int>(std::ceil(cx - half - 0.5));
  *last = static_cast<int>(std::floor(cx + half - 0.5));
  return *first <= *last;
}

// A plain copy between two rasters of one kind, row by row: what keeps a
// view's picture cheap to put back under its temporary graphics.
void CopyRows(const DeviceContextRecord& target, int x, int y, int width, int height, const Raster& from,
              int sourceX, int sourceY) {
  const RECT within = DrawableBox(target);
  const std::int64_t left = std::max<std::int64_t>({within.left, x, std::int64_t{x} - sourceX});
  const std::int64_t right =
      std::min<std::int64_t>({within.right, std::int64_t{x} + width, std::int64_t{x} - sourceX + from.width});
  const std::int64_t top = std::max<std::int64_t>({within.top, y, std::int64_t{y} - sourceY});
  const std::int64_t bottom =
      std::min<std::int64_t>({within.bottom, std::int64_t{y} + height, std::int64_t{y} - sourceY + from.height});
  if (left >= right) return;
  Raster& into = *target.raster;
  for (std::int64_t row = top; row < bottom; ++row) {
    const DWORD* first = &from.pixels[static_cast<std::size_t>((row - y + sourceY) * from.width + (left - x + sourceX))];
    std::copy(first, first + (right - left), &into.pixels[static_cast<std::size_t>(row * into.width + left)]);
  }
}

}  // namespace

namespace platform {

DeviceContextRecord* FindDeviceContext(HDC dc) {
  if (dc == nullptr) return nullptr;
  GdiTables& tables = Tables();
  if (dc == tables.lastContext) return dc;
  if (!tables.contexts.contains(dc)) return nullptr;
  tables.lastContext = dc;
  return dc;
}

void ForgetWindowRaster(HWND window) { Tables().windowRasters.erase(window); }

HGDIOBJ AddGdiObject(std::unique_ptr<GdiObjectRecord> object) { return AddObject(std::move(object)); }

GdiObjectRecord* FindGdiObject(HGDIOBJ handle) { return FindObject(handle); }

void PlotPixel(DeviceContextRecord& dc, int x, int y, COLORREF color) { Plot(dc, x, y, color); }

std::size_t LiveGdiObjectCount() { return Tables().objects.size(); }

RasterView ReadRaster(HDC handle) {
  DeviceContextRecord* dc = FindDeviceContext(handle);
  if (dc == nullptr) return {};
  return RasterView{dc->raster->pixels.data(), dc->raster->width, dc->raster->height};
}

}  // namespace platform

HDC GetDC(HWND window) {
  if (!IsWindow(window)) return nullptr;
  RECT client;
  GetClientRect(window, &client);
  const int width = std::max(1, static_cast<int>(client.right - client.left));
  const int height = std::max(1, static_cast<int>(client.bottom - client.top));
  GdiTables& tables = Tables();
  std::shared_ptr<Raster>& raster = tables.windowRasters[window];
  if (!raster || raster->width != width || raster->height != height) {
    raster = std::make_shared<Raster>(width, height, kWhite);
  }
  auto dc = std::make_unique<DeviceContextRecord>();
  dc->window = window;
  dc->raster = raster;
  return AddContext(std::move(dc));
}

int ReleaseDC(HWND window, HDC handle) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || dc->window == nullptr || dc->window != window) return 0;
  return DeleteDC(handle);
}

HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DeviceContextRecord>();
  dc->bitmap = DefaultBitmap();
  dc->raster = dc->bitmap->raster;
  return AddContext(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return FALSE;
  for (GdiObjectRecord* selected : {dc->pen, dc->brush, dc->bitmap, dc->font}) {
    if (selected != nullptr) --selected->selections;
  }
  GdiTables& tables = Tables();
  if (tables.lastContext == dc) tables.lastContext = nullptr;
  tables.contexts.erase(dc);
  return TRUE;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  auto pen = NewObject(GdiKind::kPen);
  pen->null = style == PS_NULL;
  pen->width = std::max(1, width);
  pen->color = color & kColorBits;
  return AddObject(std::move(pen));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = NewObject(GdiKind::kBrush);
  brush->color = color & kColorBits;
  return AddObject(std::move(brush));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto bitmap = NewObject(GdiKind::kBitmap);
  bitmap->raster = std::make_shared<Raster>(width, height, 0);
  return AddObject(std::move(bitmap));
}

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  GdiObjectRecord* object = FindObject(objectHandle);
  if (dc == nullptr || object == nullptr) return nullptr;
  GdiObjectRecord** slot = nullptr;
  switch (object->kind) {
    case GdiKind::kPen:
      slot = &dc->pen;
      break;
    case GdiKind::kBrush:
      slot = &dc->brush;
      break;
    case GdiKind::kBitmap:
      if (dc->window != nullptr) return nullptr;  // a window DC draws into its window
      slot = &dc->bitmap;
      dc->raster = object->raster;
      break;
    case GdiKind::kFont:
      slot = &dc->font;
      break;
  }
  GdiObjectRecord* previous = *slot;
  --previous->selections;
  ++object->selections;
  *slot = object;
  return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
  GdiObjectRecord* object = FindObject(handle);
  if (object == nullptr || IsStock(object) || object->selections > 0) return FALSE;
  GdiTables& tables = Tables();
  if (tables.lastObject == object) tables.lastObject = nullptr;
  tables.objects.erase(object);
  return TRUE;
}

int SetROP2(HDC handle, int operation) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || operation < R2_BLACK || operation > R2_WHITE) return 0;
  return std::exchange(dc->rop2, operation);
}

int GetROP2(HDC handle) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  return dc != nullptr ? dc->rop2 : 0;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  return dc != nullptr ? std::exchange(dc->textColor, color & kColorBits) : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  return dc != nullptr ? std::exchange(dc->backColor, color & kColorBits) : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->backMode, mode);
}

BOOL MoveToEx(HDC handle, int x, int y, POINT* previous) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->position;
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return FALSE;
  DrawSegment(*dc, StrokeOf(*dc), dc->position, POINT{x, y});
  dc->position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || points == nullptr || count < 2) return FALSE;
  const Stroke stroke = StrokeOf(*dc);
  for (int i = 0; i + 1 < count; ++i) DrawSegment(*dc, stroke, points[i], points[i + 1]);
  return TRUE;
}

// A closed polyline around an upright box inside the pixels the DC may
// change, with one step on from its start, as box outlines are drawn by the
// thousand: each pixel of the outline written once and the start once more,
// as the walk along its sides writes them. False, drawing nothing, for any
// other polyline.
bool DrawnAsBox(DeviceContextRecord& dc, const Stroke& stroke, const POINT* points, DWORD count) {
  if (count != 6 || stroke.width != 1 || !stroke.draws) return false;
  const POINT start = points[0];
  if (!(points[4] == start) || points[5].x != start.x + 1 || points[5].y != start.y) return false;
  // The sides take turns along rows and columns, none of them empty.
  const bool rowFirst = points[0].y == points[1].y;
  for (int side = 0; side < 4; ++side) {
    const POINT from = points[side];
    const POINT to = points[side + 1];
    const bool row = (side % 2 == 0) == rowFirst;
    if (row ? (from.y != to.y || from.x == to.x) : (from.x != to.x || from.y == to.y)) return false;
  }
  const int left = std::min(points[0].x, points[2].x);
  const int right = std::max(points[0].x, points[2].x);
  const int top = std::min(points[0].y, points[2].y);
  const int bottom = std::max(points[0].y, points[2].y);
  const platform::PixelBox& inside = stroke.reach;
  if (left < inside.left || right > inside.right || top < inside.top || bottom > inside.bottom) return false;
  Raster& raster = *dc.raster;
  const std::ptrdiff_t width = raster.width;
  DWORD* const pixels = raster.pixels.data();
  WithPenWrite(stroke.operation, [&](auto write) {
    for (const int y : {top, bottom}) {
      DWORD* line = pixels + y * width;
      for (int x = left; x <= right; ++x) write(line[x]);
    }
    for (int y = top + 1; y < bottom; ++y) {
      write(pixels[y * width + left]);
      write(pixels[y * width + right]);
    }
    write(pixels[start.y * width + start.x]);
  });
  return true;
}

BOOL PolyPolyline(HDC handle, const POINT* points, const DWORD* counts, DWORD polylines) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || points == nullptr || counts == nullptr) return FALSE;
  if (std::any_of(counts, counts + polylines, [](DWORD count) { return count < 2; })) return FALSE;
  // The DC stays as it is throughout: what the pen does is found once for all.
  const Stroke stroke = StrokeOf(*dc);
  for (DWORD line = 0; line < polylines; ++line) {
    if (!DrawnAsBox(*dc, stroke, points, counts[line])) {
      for (DWORD i = 0; i + 1 < counts[line]; ++i) DrawSegment(*dc, stroke, points[i], points[i + 1]);
    }
    points += counts[line];
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (std::int64_t{right} - left < 1 || std::int64_t{bottom} - top < 1) return TRUE;
  const int height = dc->raster->height;
  const bool outline = !dc->pen->null;
  const int inset = outline ? 1 : 0;
  if (!dc->brush->null) {
    for (int y = std::max(top + inset, 0); y < std::min(bottom - inset, height); ++y) {
      FillSpan(*dc, y, left + inset, right - 1 - inset, dc->brush->color);
    }
  }
  if (!outline) return TRUE;
  const COLORREF pen = dc->pen->color;
  FillSpan(*dc, top, left, right - 1, pen);
  if (bottom - 1 > top) FillSpan(*dc, bottom - 1, left, right - 1, pen);
  for (int y = std::max(top + 1, 0); y < std::min(bottom - 1, height); ++y) {
    Plot(*dc, left, y, pen);
    if (right - 1 > left) Plot(*dc, right - 1, y, pen);
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return FALSE;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (std::int64_t{right} - left < 1 || std::int64_t{bottom} - top < 1) return TRUE;
  const double cx = (static_cast<double>(left) + right) / 2.0;
  const double cy = (static_cast<double>(top) + bottom) / 2.0;
  const double a = (static_cast<double>(right) - left) / 2.0;
  const double b = (static_cast<double>(bottom) - top) / 2.0;
  // Only the rows and columns of the raster are walked.
  for (int y = std::max(top, 0); y < std::min(bottom, dc->raster->height); ++y) {
    int first = 0;
    int last = 0;
    if (!EllipseSpan(cx, cy, a, b, y, &first, &last)) continue;
    int aboveFirst = 0, aboveLast = -1, belowFirst = 0, belowLast = -1;
    const bool above = EllipseSpan(cx, cy, a, b, y - 1, &aboveFirst, &aboveLast);
    const bool below = EllipseSpan(cx, cy, a, b, y + 1, &belowFirst, &belowLast);
    for (int x = std::max(first, 0); x <= std::min(last, dc->raster->width - 1); ++x) {
      // A pixel is on the outline when a neighbour across an edge is outside.
      const bool edge = x == first || x == last || !above || !below || x < aboveFirst || x > aboveLast ||
                        x < belowFirst || x > belowLast;
      if (edge && !dc->pen->null) {
        Plot(*dc, x, y, dc->pen->color);
      } else if (!dc->brush->null) {
        Plot(*dc, x, y, dc->brush->color);
      }
    }
  }
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  GdiObjectRecord* brush = FindObject(brushHandle);
  if (dc == nullptr || rect == nullptr || brush == nullptr || brush->kind != GdiKind::kBrush) return 0;
  if (brush->null) return 1;
  Raster& raster = *dc->raster;
  const DWORD color = raster.monochrome ? platform::MonochromeOf(brush->color) : brush->color;
  const RECT within = DrawableBox(*dc);
  const int x0 = std::max<int>(within.left, rect->left);
  const int x1 = std::min<int>(within.right, rect->right);
  const int y0 = std::max<int>(within.top, rect->top);
  const int y1 = std::min<int>(within.bottom, rect->bottom);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) raster.At(x, y) = color;
  }
  return 1;
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
            DWORD operation) {
  DeviceContextRecord* target = platform::FindDeviceContext(targetHandle);
  DeviceContextRecord* source = platform::FindDeviceContext(sourceHandle);
  const bool needsSource = UsesSource(operation);
  if (target == nullptr || (needsSource && source == nullptr) || width < 0 || height < 0) return FALSE;
  Raster& into = *target->raster;
  if (operation == SRCCOPY && source->raster != target->raster &&
      source->raster->monochrome == into.monochrome) {
    CopyRows(*target, x, y, width, height, *source->raster, sourceX, sourceY);
    return TRUE;
  }
  // A copy within one raster reads what was there before the copy.
  std::shared_ptr<Raster> from;
  if (needsSource) from = source->raster == target->raster ? std::make_shared<Raster>(into) : source->raster;
  DWORD pattern = target->brush->null ? 0 : target->brush->color;
  if (into.monochrome) pattern = platform::MonochromeOf(pattern);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const int tx = x + column;
      const int ty = y + row;
      if (!target->Draws(tx, ty)) continue;
      DWORD sourcePixel = 0;
      if (needsSource) {
        const int sx = sourceX + column;
        const int sy = sourceY + row;
        if (!from->Contains(sx, sy)) continue;
        sourcePixel = platform::TransferredPixel(*source, *target, from->At(sx, sy));
      }
      DWORD& pixel = into.At(tx, ty);
      pixel = ApplyRop3(operation, pattern, sourcePixel, pixel);
    }
  }
  return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || !dc->Draws(x, y)) return CLR_INVALID;
  dc->raster->At(x, y) = color & kColorBits;
  return color & kColorBits;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || !dc->raster->Contains(x, y)) return CLR_INVALID;
  return dc->raster->At(x, y);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr) return 0;
  const RECT given{left, top, right, bottom};
  dc->clip = dc->clipped ? RECT{std::max(dc->clip.left, given.left), std::max(dc->clip.top, given.top),
                                std::min(dc->clip.right, given.right), std::min(dc->clip.bottom, given.bottom)}
                         : given;
  dc->clipped = true;
  return dc->clip.left < dc->clip.right && dc->clip.top < dc->clip.bottom ? SIMPLEREGION : NULLREGION;
}

int SelectClipRgn(HDC handle, HRGN region) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || region != nullptr) return 0;
  dc->clipped = false;
  return SIMPLEREGION;
}

int GetClipBox(HDC handle, RECT* box) {
  DeviceContextRecord* dc = platform::FindDeviceContext(handle);
  if (dc == nullptr || box == nullptr) return 0;
  *box = DrawableBox(*dc);
  return box->left < box->right && box->top < box->bottom ? SIMPLEREGION : NULLREGION;
}
