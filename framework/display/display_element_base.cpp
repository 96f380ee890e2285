// The element display list: adding and removing elements with the redraw of
// what they cover, and the drawing of each element in list order.
#include "framework/display/display_element_base.h"

#include <utility>

#include "host/elements/element_drawing.h"

using host::ComPtr;
using host::IdentityOf;
using host::QueryPtr;

// Holds graphic objects in a linked list and draws them in that order inside the base class's
// drawing bracket. Adding or removing does not draw by itself: the ranges concerned are gathered
// in a DrawnArea and invalidated through RedrawArea, and the pictures are made when Draw is
// called. Additions in bulk collect their ranges in held_ until RedrawHeld or RemoveAllElements
// takes them.
IMPLEMENT_DYNAMIC(ZDisplayElementBase, ZDisplayBaseList)

ZDisplayElementBase::ZDisplayElementBase() = default;

// Runs while the element list still exists, which the base destructor could no longer reach.
ZDisplayElementBase::~ZDisplayElementBase() { ZDisplayElementBase::DetachAll(); }

HRESULT ZDisplayElementBase::Redraw(const DrawnArea& area) {
  if (area.empty()) return S_OK;
  return RedrawArea(&area.range(), &area.margin());
}

HRESULT ZDisplayElementBase::Append(IZGraphicObject* graphic) {
  if (graphic == nullptr) return E_NOINTERFACE;
  // Taken on behalf of the node, and given back below if no node could be made to own it.
  graphic->AddRef();
  if (!elements_.Append(graphic, 0)) {
    graphic->Release();
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ZDisplayElementBase::AddElement(IUnknown* element, int redraw) {
  if (element == nullptr) return S_OK;
  const ComPtr<IZGraphicObject> graphic = QueryPtr<IZGraphicObject>(element);
  if (const HRESULT result = Append(graphic.Get()); FAILED(result) || !redraw) return result;
  DrawnArea area;
  // A failed range costs only the redraw; the element is already in the list and stays there.
  if (const HRESULT result = area.AddElement(graphic.Get()); FAILED(result)) return result;
  return Redraw(area);
}

HRESULT ZDisplayElementBase::AddElementHeld(IUnknown* element) {
  if (element == nullptr) return S_OK;
  return AddGraphicHeld(QueryPtr<IZGraphicObject>(element).Get());
}

HRESULT ZDisplayElementBase::AddGraphicHeld(IZGraphicObject* graphic) {
  const HRESULT result = Append(graphic);
  return FAILED(result) ? result : held_.AddElement(graphic);
}

HRESULT ZDisplayElementBase::RedrawHeld() {
  // held_ is emptied before the redraw, so the next batch starts from nothing even if this redraw
  // fails.
  const DrawnArea area = std::exchange(held_, DrawnArea{});
  return Redraw(area);
}

HRESULT ZDisplayElementBase::RemoveElement(IUnknown* element, int redraw) {
  if (element == nullptr) return S_OK;
  ComPtr<IZGraphicObject> graphic = QueryPtr<IZGraphicObject>(element);
  if (!graphic) return E_NOINTERFACE;
  const ComPtr<IUnknown> identity = IdentityOf(element);
  for (ElementNodeList::Node* node = elements_.head(); node != nullptr; node = node->next) {
    if (IdentityOf(node->element).Get() != identity.Get()) continue;
    DrawnArea area;
    // Measured before Remove, after which the node must not be used. A failure is reported only
    // once the node is out, so the element leaves the list either way.
    const HRESULT ranged = area.AddElement(node->element);
    elements_.Remove(node);
    if (FAILED(ranged)) return ranged;
    return redraw ? Redraw(area) : S_OK;
  }
  return S_OK;
}

HRESULT ZDisplayElementBase::RemoveAllElements(int redraw) {
  // What waited for its redraw is redrawn with the rest.
  DrawnArea area = std::exchange(held_, DrawnArea{});
  // The head is read anew on each pass, so no link of a removed node is followed.
  while (ElementNodeList::Node* node = elements_.head()) {
    if (redraw) {
      if (const HRESULT result = area.AddElement(node->element); FAILED(result)) return result;
    }
    elements_.Remove(node);
  }
  return redraw ? Redraw(area) : S_OK;
}

HRESULT ZDisplayElementBase::RedrawElements() {
  DrawnArea area;
  for (ElementNodeList::Node* node = elements_.head(); node != nullptr; node = node->next) {
    if (const HRESULT result = area.AddElement(node->element); FAILED(result)) return result;
  }
  return Redraw(area);
}

HRESULT ZDisplayElementBase::Draw(IUnknown* view, LONG transformId) {
  GraphicContext context;
  if (const HRESULT result = BeginDraw(view, transformId, 1, &context); FAILED(result)) return result;
  // Success without an output means that no graphic set was opened, so there is no bracket to
  // close.
  if (context.output == nullptr) return S_OK;
  host::ElementRunDrawer drawer(&context);
  HRESULT result = S_OK;
  for (ElementNodeList::Node* node = elements_.head(); node != nullptr && SUCCEEDED(result); node = node->next) {
    result = drawer.Draw(node->element);
  }
  if (SUCCEEDED(result)) result = drawer.Finish();
  // The set is closed also after a failed element, so the next drawing finds it free.
  const HRESULT ended = EndDraw(&context);
  return FAILED(result) ? result : ended;
}

HRESULT ZDisplayElementBase::DetachAll() {
  // The elements go first, because their redraw needs the view set that the base call lets go.
  RemoveAllElements(1);
  return ZDisplayBaseList::DetachAll();
}
