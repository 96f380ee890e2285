// Repainting a view: the raster made white, the document's elements drawn in
// their own colour and width, then the display lists that show in the view.
#include <algorithm>
#include <cmath>

#include "host/elements/element_base.h"
#include "host/elements/text_box_element.h"
#include "host/render/element_drawing.h"
#include "host/render/iz_display_list.h"
#include "host/render/shown_document.h"
#include "host/render/view_set.h"
#include "host/zengine/document.h"
#include "host/zengine/view.h"

namespace host {
namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
}  // namespace

HPEN ViewSet::PenFor(COLORREF colour, int width) {
  for (const CachedPen& cached : pens_) {
    if (cached.pen != nullptr && cached.colour == colour && cached.width == width) return cached.pen;
  }
  CachedPen& slot = pens_[nextPen_];
  nextPen_ = (nextPen_ + 1) % pens_.size();
  if (slot.pen != nullptr) DeleteObject(slot.pen);
  slot = CachedPen{colour, width, CreatePen(PS_SOLID, width, colour)};
  return slot.pen;
}

void ViewSet::DrawInto(View& view, HDC dc, const void* geometry, LONG type, COLORREF colour, int width,
                       int rasterOperation) {
  HGDIOBJ previous = SelectObject(dc, PenFor(colour, width));
  const int previousOperation = SetROP2(dc, rasterOperation);
  rasterizer_.Draw(dc, view, TypedCurve2d{const_cast<void*>(geometry), type});
  SetROP2(dc, previousOperation);
  SelectObject(dc, previous);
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

void ViewSet::DrawElements(View& view, HDC dc) {
  Document* document = DocumentShownIn(view);
  if (document == nullptr) return;
  for (const ComPtr<IUnknown>& filed : document->filed()) {
    const ElementBase* element = ElementOf(filed.Get());
    if (element == nullptr || element->IsDrawnByItsMembers()) continue;
    const ElementStyle& style = element->style();
    if (const auto* text = dynamic_cast<const TextBoxElement*>(element)) {
      DrawText(view, dc, ElementLabel{text->origin(), text->height(), text->text()}, style.color);
      continue;
    }
    for (const OwnedCurve& curve : element->Curves()) {
      if (curve.get().curve != nullptr) {
        DrawInto(view, dc, curve.get().curve, curve.get().kind, style.color, PixelWidth(style.width, view));
      }
    }
    for (const ElementLabel& label : element->Labels()) DrawText(view, dc, label, style.color);
  }
}

void ViewSet::DrawDisplayLists(const PaintTarget& target) {
  painting_ = target;
  for (IUnknown* attached : DisplayListsOf(target.view)) {
    // A list that an earlier one took out while drawing is not drawn.
    if (!ShowsList(attached, target.view)) continue;
    if (ComPtr<IZDisplayList> list = QueryPtr<IZDisplayList>(attached)) list->Draw(target.view->Unknown(), 0);
  }
  painting_ = PaintTarget{};
}

void ViewSet::CollectDisplayLists(View& view, const CurveSink& sink) {
  DrawDisplayLists(PaintTarget{&view, nullptr, &sink});
}

void ViewSet::Paint(View& view) {
  HDC dc = GetDC(view.window());
  if (dc == nullptr) return;
  const platform::RasterView raster = platform::ReadRaster(dc);
  HBRUSH background = CreateSolidBrush(kBackground);
  const RECT all{0, 0, raster.width, raster.height};
  FillRect(dc, &all, background);
  DeleteObject(background);
  DrawElements(view, dc);
  DrawDisplayLists(PaintTarget{&view, dc});
  if (ViewEntry* entry = EntryOf(&view)) entry->needsPaint = false;
  ReleaseDC(view.window(), dc);
}

}  // namespace host
