// The element highlight list: elements with the value of their piece, drawn
// through the trim or the extend service as the draw mode says.
#include "framework/display/element_hilite_list.h"

#include "framework/display/display_elements.h"
#include "framework/display/drawn_area.h"
#include "host/elements/iz_extend_curve2d.h"
#include "host/elements/iz_trim_curve2d.h"

using host::ComPtr;
using host::QueryPtr;

// Keeps a list of counted elements and shows a piece of each in the highlight colour. AddElement
// and RemoveAll change the list first and then redraw just the affected area, while Draw walks the
// list and hands each node's value to the element's own service. The draw mode picks that service
// for the whole list, so changing it affects elements already added, from the next draw on.
IMPLEMENT_DYNAMIC(SkElementHiliteList, ZDisplayBaseList)

namespace {

HRESULT DrawPiece(IZGraphicObject* element, int mode, GraphicContext* context, int value) {
  if (mode == kHiliteTrimPiece) {
    // An element that lacks the service is skipped with S_OK, so one unsuitable element does not
    // stop the others from being drawn.
    ComPtr<IZTrimCurve2d> trim = QueryPtr<IZTrimCurve2d>(element);
    return trim ? trim->DrawPiece(context, value) : S_OK;
  }
  ComPtr<IZExtendCurve2d> extend = QueryPtr<IZExtendCurve2d>(element);
  return extend ? extend->DrawPiece(context, value) : S_OK;
}

}  // namespace

SkElementHiliteList::SkElementHiliteList() {
  SetStoredValue(1, 0);
  SetListColourFromPrefs(*this, kHighlightColor);
}

SkElementHiliteList::~SkElementHiliteList() {
  // Goes before DetachAll, since RemoveAll still asks for a redraw of the area the elements
  // covered.
  RemoveAll();
  DetachAll();
}

int SkElementHiliteList::SetDrawMode(int mode) {
  drawMode_ = mode;
  return 0;
}

HRESULT SkElementHiliteList::AddElement(IUnknown* element, int value) {
  ComPtr<IZGraphicObject> graphic = QueryPtr<IZGraphicObject>(element);
  if (!graphic) return element == nullptr ? E_POINTER : E_NOINTERFACE;
  // Append takes over this reference without counting it again, so the smart pointer must let go
  // of it here. When Append fails the reference is still ours and is released below.
  IZGraphicObject* held = graphic.Detach();
  if (!elements_.Append(held, value)) {
    held->Release();
    return E_OUTOFMEMORY;
  }
  DrawnArea area;
  // The list already holds the element at this point, so a failure from here on does not mean that
  // it was not added.
  if (const HRESULT result = area.AddElement(held); FAILED(result)) return result;
  return RedrawArea(&area.range(), &area.margin());
}

HRESULT SkElementHiliteList::RemoveAll() {
  DrawnArea area;
  while (ElementNodeList::Node* node = elements_.head()) {
    // An element without a range is still let go; only its area is unknown.
    area.AddElement(node->element);
    elements_.Remove(node);
  }
  if (area.empty()) return S_OK;
  return RedrawArea(&area.range(), &area.margin());
}

HRESULT SkElementHiliteList::Draw(IUnknown* view, LONG transformId) {
  GraphicContext context;
  if (const HRESULT result = BeginDraw(view, transformId, 1, &context); FAILED(result)) return result;
  if (context.output == nullptr) return S_OK;
  HRESULT result = S_OK;
  if (drawMode_ == kHiliteTrimPiece || drawMode_ == kHiliteExtendPiece) {
    for (ElementNodeList::Node* node = elements_.head(); node != nullptr && SUCCEEDED(result); node = node->next) {
      result = DrawPiece(node->element, drawMode_, &context, node->value);
    }
  }
  // Runs even when a piece failed to draw, so that a started drawing is closed. The piece's
  // failure is then answered ahead of EndDraw's own result.
  const HRESULT ended = EndDraw(&context);
  return FAILED(result) ? result : ended;
}
