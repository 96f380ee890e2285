// Repainting a view: the raster made white, the document's elements drawn in
// their own colour, width and dash, then the display lists that show in the
// view; or only what changed, over the view's kept picture.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "host/elements/element_base.h"
#include "host/elements/element_drawing.h"
#include "host/elements/text_box_element.h"
#include "host/render/dash_types.h"
#include "host/render/drawing_index.h"
#include "host/render/drawn_pixels.h"
#include "host/render/iz_display_list.h"
#include "host/render/view_overlay.h"
#include "host/render/shown_document.h"
#include "host/render/view_overlay.h"
#include "host/render/view_set.h"
#include "host/zengine/document.h"
#include "host/zengine/view.h"
#include "platform/com/bstr.h"
#include "platform/win32/font_objects.h"

namespace host {
namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
// Pixels a drawn curve may reach beyond its box besides half its line:
// rounding and the mark a point shows as.
constexpr int kCurveReach = 4;

// A text being edited in place shows its caret, a line up the box at the
// caret's boundary, and its selection's outline, both turned with the box.
void DrawCaretAndSelection(View& view, HDC dc, const TextBoxElement& text) {
  const UnitVector2d along = CreateUnitVector2dFromAngle(text.angle());
  const Vector2d up = text.height() * Vector2d{-along.y, along.x};
  const auto pixel = [&view](Point2d world) { return view.ToPixel(world.x, world.y); };
  HPEN pen = CreatePen(PS_SOLID, 1, text.style().color);
  HGDIOBJ previous = SelectObject(dc, pen);
  const Point2d caret = text.BoundaryPoint(text.edit().caret());
  const POINT line[2] = {pixel(caret), pixel(caret + up)};
  Polyline(dc, line, 2);
  if (text.edit().HasSelection()) {
    const Point2d first = text.BoundaryPoint(text.edit().first());
    const Point2d last = text.BoundaryPoint(text.edit().last());
    const POINT outline[5] = {pixel(first), pixel(last), pixel(last + up), pixel(first + up), pixel(first)};
    Polyline(dc, outline, 5);
  }
  SelectObject(dc, previous);
  DeleteObject(pen);
}

// A text box's characters each stand at their own place along its bottom
// edge, where the caret finds them, in the fixed font at the whole multiple
// of its cell nearest to the text's character width, turned with the box.
void DrawTextBoxCharacters(View& view, HDC dc, const TextBoxElement& text) {
  constexpr int kFontCellWidth = 6, kFontCellHeight = 8, kLargestScale = 64;
  const double cellPixels = text.CellWidth() / view.geometry().scale;
  const int scale = std::clamp(static_cast<int>(std::lround(cellPixels / kFontCellWidth)), 1, kLargestScale);
  const int tenths = static_cast<int>(std::lround(text.angle() * 1800.0 / std::numbers::pi));
  HFONT font = CreateFont(kFontCellHeight * scale, 0, tenths, tenths, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                          0, nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SetTextColor(dc, text.style().color);
  SetBkMode(dc, TRANSPARENT);
  // The cells' top-left corner stands one cell height up from the baseline.
  const UnitVector2d along = CreateUnitVector2dFromAngle(text.angle());
  const Vector2d up{-along.y * kFontCellHeight * scale, -along.x * kFontCellHeight * scale};
  const std::u16string& characters = text.edit().text();
  for (unsigned index = 0; index < characters.size(); ++index) {
    const std::string character = platform::Utf16ToUtf8(characters.substr(index, 1));
    const Point2d base = view.ToPixelExact(text.BoundaryPoint(index));
    TextOut(dc, static_cast<int>(std::lround(base.x + up.x)), static_cast<int>(std::lround(base.y + up.y)),
            character.data(), static_cast<int>(character.size()));
  }
  SelectObject(dc, previous);
  DeleteObject(font);
}

void FillWithBackground(HDC dc, const RECT& area) {
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &area, background);
  DeleteObject(background);
}

// How far an element's pixels may reach beyond its indexed box in the view:
// half the widest line and a point's mark on every side, and the longest
// label's text, which stands on its corner, to the right and upwards.
PixelMargins DrawingReach(const View& view, const DrawingIndex& index, HDC dc) {
  const int curve = PixelWidth(index.widestLine(), view) / 2 + kCurveReach;
  PixelMargins reach{curve, curve, curve, curve};
  if (index.longestLabel() > 0) {
    SIZE cell{};
    GetTextExtentPoint32(dc, "M", 1, &cell);
    reach.right += static_cast<int>(cell.cx * static_cast<LONG>(index.longestLabel()));
    reach.top += cell.cy;
  }
  return reach;
}

bool IsIdentity(const Matrix2d& matrix) {
  const Matrix2d identity = CreateIdentityMatrix2d();
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (matrix.m[row][column] != identity.m[row][column]) return false;
    }
  }
  return true;
}

}  // namespace

HGDIOBJ ViewSet::CachedObject(bool brush, COLORREF colour, int width) {
  for (const CachedGdiObject& cached : gdiObjects_) {
    if (cached.object != nullptr && cached.brush == brush && cached.colour == colour && cached.width == width) {
      return cached.object;
    }
  }
  // The oldest slot whose object is not selected into a DC just now (the pen
  // of the curve being drawn while its brush is found) is reused.
  CachedGdiObject* slot = nullptr;
  for (std::size_t tried = 0; slot == nullptr && tried < gdiObjects_.size(); ++tried) {
    CachedGdiObject& candidate = gdiObjects_[nextGdiObject_];
    nextGdiObject_ = (nextGdiObject_ + 1) % gdiObjects_.size();
    if (candidate.object == nullptr || DeleteObject(candidate.object)) slot = &candidate;
  }
  if (slot == nullptr) return nullptr;
  *slot = CachedGdiObject{brush, colour, width, brush ? CreateSolidBrush(colour) : CreatePen(PS_SOLID, width, colour)};
  return slot->object;
}

HPEN ViewSet::PenFor(COLORREF colour, int width) { return CachedObject(false, colour, width); }

HBRUSH ViewSet::BrushFor(COLORREF colour) { return CachedObject(true, colour, 0); }

void ViewSet::DrawThroughPen(View& view, HDC dc, const void* geometry, LONG type, const CurveLook& look) {
  // Only a filled curve paints with a brush: thousands of working copies
  // drawn on every pointer move skip its selection.
  HGDIOBJ previousBrush = look.filled ? SelectObject(dc, BrushFor(look.colour)) : nullptr;
  rasterizer_.Draw(dc, view, TypedCurve2d{const_cast<void*>(geometry), type}, look);
  if (previousBrush != nullptr) SelectObject(dc, previousBrush);
}

void ViewSet::DrawInto(View& view, HDC dc, const void* geometry, LONG type, const CurveLook& look) {
  HGDIOBJ previousPen = SelectObject(dc, PenFor(look.colour, look.width));
  DrawThroughPen(view, dc, geometry, type, look);
  SelectObject(dc, previousPen);
}

void ViewSet::HoldPen(HDC dc, COLORREF colour, int width) {
  if (heldPen_.pen != nullptr && heldPen_.dc == dc && heldPen_.colour == colour && heldPen_.width == width) return;
  // A pen selected in the DC is never the one a new look replaces.
  HGDIOBJ pen = PenFor(colour, width);
  if (pen == nullptr || heldPen_.dc != dc) PutBackHeldPen();
  if (pen == nullptr) return;
  HGDIOBJ previous = SelectObject(dc, pen);
  if (heldPen_.pen == nullptr) heldPen_.previous = previous;
  heldPen_.dc = dc;
  heldPen_.pen = pen;
  heldPen_.colour = colour;
  heldPen_.width = width;
}

void ViewSet::PutBackHeldPen() {
  if (heldPen_.pen != nullptr) SelectObject(heldPen_.dc, heldPen_.previous);
  heldPen_ = HeldPen{};
}

// Text shows in the fixed font standing on its origin, whatever its
// height: what a user reads, not its final size.
void ViewSet::DrawText(View& view, HDC dc, const ElementLabel& label, COLORREF colour) {
  const POINT origin = view.ToPixel(label.origin.x, label.origin.y);
  SIZE extent{};
  GetTextExtentPoint32(dc, label.text.data(), static_cast<int>(label.text.size()), &extent);
  SetTextColor(dc, colour);
  SetBkMode(dc, TRANSPARENT);
  TextOut(dc, origin.x, origin.y - extent.cy, label.text.data(), static_cast<int>(label.text.size()));
}

void ViewSet::DrawElement(View& view, HDC dc, const ElementBase& element) {
  const ElementStyle& style = element.style();
  if (const auto* text = dynamic_cast<const TextBoxElement*>(&element)) {
    DrawTextBoxCharacters(view, dc, *text);
    if (text->editing()) DrawCaretAndSelection(view, dc, *text);
    return;
  }
  const COLORREF colour = element.DrawnColour();
  const int width = PixelWidth(style.width, view);
  const ElementDash dash(style, view.geometry().scale, width);
  const CurveLook look{colour, width, false, dash.pixels(), nullptr};
  const auto outline = [&](const TypedCurve2d& curve) {
    if (curve.curve != nullptr) DrawInto(view, dc, curve.curve, curve.kind, look);
  };
  if (style.fill) {
    // The inside first, so that the outline stays on top of it.
    const std::vector<OwnedCurve> curves = element.Curves();
    std::vector<TypedCurve2d> loops;
    for (const OwnedCurve& curve : curves) loops.push_back(curve.get());
    HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ previousBrush = SelectObject(dc, BrushFor(*style.fill));
    rasterizer_.Fill(dc, view, loops);
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    for (const OwnedCurve& curve : curves) outline(curve.get());
  } else {
    element.VisitCurves(outline);
  }
  for (const ElementLabel& label : element.Labels()) DrawText(view, dc, label, colour);
}

void ViewSet::DrawElements(View& view, HDC dc, const Document& document, bool intoPicture) {
  for (const ComPtr<IUnknown>& filed : document.filed()) {
    const ElementBase* element = ElementOf(filed.Get());
    if (element != nullptr && !element->IsDrawnByItsMembers() && !element->shownAsTemporary() &&
        !(intoPicture && element->drawnOverPicture()) && document.IsOnShownSheet(filed.Get())) {
      DrawElement(view, dc, *element);
    }
  }
}

void ViewSet::RepaintArea(View& view, DrawingIndex& index, HDC picture, const RECT& area,
                          const PixelMargins& reach) {
  // An element reaches the area when its box grown by the reach meets it.
  const RECT near{area.left - reach.right, area.top - reach.bottom, area.right + reach.left,
                  area.bottom + reach.top};
  Document* document = DocumentShownIn(view);
  std::vector<std::pair<std::uint64_t, const ElementBase*>> shown;
  for (IUnknown* found : index.Query(WorldOfPixels(view, near))) {
    const ElementBase* element = ElementOf(found);
    if (element != nullptr && !element->IsDrawnByItsMembers() && !element->drawnOverPicture() &&
        document->IsOnShownSheet(found)) {
      shown.emplace_back(document->FilingOrder(found), element);
    }
  }
  std::sort(shown.begin(), shown.end());
  IntersectClipRect(picture, area.left, area.top, area.right, area.bottom);
  FillWithBackground(picture, area);
  for (const auto& [order, element] : shown) DrawElement(view, picture, *element);
  SelectClipRgn(picture, nullptr);
}

void ViewSet::DrawOverPicture(View& view, HDC dc, DrawingIndex& index, std::vector<RECT>* drawn) {
  const std::vector<IUnknown*>& working = index.drawnOverPictures();
  if (working.empty()) return;
  Document* document = DocumentShownIn(view);
  const PixelMargins reach = DrawingReach(view, index, dc);
  for (IUnknown* object : working) {
    const ElementBase* element = ElementOf(object);
    const Range2d* box = index.BoxOf(object);
    if (element == nullptr || box == nullptr || !document->IsOnShownSheet(object)) continue;
    DrawElement(view, dc, *element);
    drawn->push_back(PixelsOfRange(view, *box, reach));
  }
}

void ViewSet::DrawDisplayLists(const PaintTarget& target) {
  painting_ = target;
  // The transform the view hands each list's context is the one its
  // drawing is shown with.
  Matrix3d transform{};
  Matrix2d placement{};
  if (SUCCEEDED(target.view->GetTransform(kDisplayListTransform, &transform))) {
    placement = Matrix2d{{{transform.m[0][0], transform.m[0][1], transform.m[0][3]},
                          {transform.m[1][0], transform.m[1][1], transform.m[1][3]}}};
    if (!IsIdentity(placement)) painting_.placement = &placement;
  }
  for (IUnknown* attached : DisplayListsOf(target.view)) {
    // A list that an earlier one took out while drawing is not drawn.
    if (!ShowsList(attached, target.view)) continue;
    if (ComPtr<IZDisplayList> list = QueryPtr<IZDisplayList>(attached)) {
      list->Draw(target.view->Unknown(), kDisplayListTransform);
    }
  }
  PutBackHeldPen();
  painting_ = PaintTarget{};
}

void ViewSet::CollectDisplayLists(View& view, const CurveSink& sink) {
  DrawDisplayLists(PaintTarget{&view, nullptr, &sink});
}

void ViewSet::Paint(View& view) {
  HDC dc = GetDC(view.window());
  if (dc == nullptr) return;
  const platform::RasterView raster = platform::ReadRaster(dc);
  const RECT all{0, 0, raster.width, raster.height};
  ViewEntry* entry = EntryOf(&view);
  Document* document = DocumentShownIn(view);
  // The kept picture stands for a window of the view's own size.
  DrawingIndex* index = document != nullptr ? DrawingIndexOf(*document) : nullptr;
  const bool keeps = entry != nullptr && index != nullptr && all == WholeView(view);
  HDC picture = keeps ? entry->picture->Restart(view, *document, *index) : nullptr;
  HDC drawing = picture != nullptr ? picture : dc;
  FillWithBackground(drawing, all);
  if (document != nullptr) DrawElements(view, drawing, *document, picture != nullptr);
  if (picture != nullptr) entry->picture->PutBack(dc, all);
  std::vector<RECT>* drawn = picture != nullptr ? &entry->temporaries : nullptr;
  if (drawn != nullptr) drawn->clear();
  if (drawn != nullptr && !index->drawnOverPictures().empty()) {
    // Their boxes are read first; what that logs, the picture shows already.
    index->Refresh();
    entry->picture->damage().clear();
    DrawOverPicture(view, dc, *index, drawn);
  }
  if (document != nullptr && GetViewOverlay() != nullptr) GetViewOverlay()(view, dc, *document, drawn);
  DrawDisplayLists(PaintTarget{&view, dc, nullptr, nullptr, drawn});
  if (entry != nullptr) entry->needsPaint = false;
  ReleaseDC(view.window(), dc);
}

void ViewSet::ShowChanges(View& view) {
  ViewEntry* entry = EntryOf(&view);
  Document* document = DocumentShownIn(view);
  DrawingIndex* found = document != nullptr ? DrawingIndexOf(*document) : nullptr;
  if (entry == nullptr || found == nullptr || !entry->picture->ShowsAsNow(view, document)) {
    Paint(view);
    return;
  }
  HDC dc = GetDC(view.window());
  if (dc == nullptr) return;
  KeptPicture& picture = *entry->picture;
  DrawingIndex& index = *found;
  index.Refresh();
  const PixelMargins reach = DrawingReach(view, index, picture.dc());
  std::vector<RECT> damaged;
  for (const Range2d& range : picture.damage()) {
    const RECT area = PixelsOfRange(view, range, reach);
    if (!IsEmptyPixels(area)) damaged.push_back(area);
  }
  picture.damage().clear();
  UniteWhenMany(&damaged);
  // A moved element's old and new boxes mostly overlap.
  JoinOverlapping(&damaged);
  for (const RECT& area : damaged) RepaintArea(view, index, picture.dc(), area, reach);
  for (const RECT& area : damaged) picture.PutBack(dc, area);
  // Many working copies each leave an area: one copy of their common box
  // costs less than thousands of small ones.
  UniteWhenMany(&entry->temporaries);
  for (const RECT& area : entry->temporaries) picture.PutBack(dc, area);
  entry->temporaries.clear();
  DrawOverPicture(view, dc, index, &entry->temporaries);
  if (GetViewOverlay() != nullptr) GetViewOverlay()(view, dc, *document, &entry->temporaries);
  DrawDisplayLists(PaintTarget{&view, dc, nullptr, nullptr, &entry->temporaries});
  entry->needsPaint = false;
  ReleaseDC(view.window(), dc);
}

}  // namespace host
