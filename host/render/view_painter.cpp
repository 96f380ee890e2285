// Repainting a view: the raster made white, the document's elements drawn in
// their own colour, width and dash, then the display lists that show in the view.
#include <algorithm>
#include <cmath>

#include "host/elements/element_base.h"
#include "host/elements/element_drawing.h"
#include "host/elements/text_box_element.h"
#include "host/render/dash_types.h"
#include "host/render/iz_display_list.h"
#include "host/render/shown_document.h"
#include "host/render/view_set.h"
#include "host/zengine/document.h"
#include "host/zengine/view.h"

namespace host {
namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);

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

void ViewSet::DrawInto(View& view, HDC dc, const void* geometry, LONG type, const CurveLook& look,
                       int rasterOperation) {
  HGDIOBJ previousPen = SelectObject(dc, PenFor(look.colour, look.width));
  HGDIOBJ previousBrush = SelectObject(dc, look.filled ? BrushFor(look.colour) : GetStockObject(NULL_BRUSH));
  const int previousOperation = SetROP2(dc, rasterOperation);
  rasterizer_.Draw(dc, view, TypedCurve2d{const_cast<void*>(geometry), type}, look);
  SetROP2(dc, previousOperation);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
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
        const CurveLook look{style.color, PixelWidth(style.width, view), false, DashOfType(style.dashType), nullptr};
        DrawInto(view, dc, curve.get().curve, curve.get().kind, look);
      }
    }
    for (const ElementLabel& label : element->Labels()) DrawText(view, dc, label, style.color);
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
