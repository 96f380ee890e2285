// The rubber bands' dynamics bracket and the change reports that fill them.
#include "framework/display/rubber_band.h"

#include "framework/display/display_elements.h"
#include "host/zassoc/steps.h"

using host::ComPtr;
using host::QueryPtr;

// The runtime class names the display list base, as the host expects of it.
IMPLEMENT_DYNAMIC(ZRubberBandBase, ZDisplayBaseList)
IMPLEMENT_DYNAMIC(ZRubberBand, ZRubberBandBase)

namespace {

// Both bits are needed for a change to be shown, so the mask is compared for equality; a nonzero
// test would also let through a change with only one of them.
constexpr BYTE kShownChange = kDynamicsChangeShown | kDynamicsChangeGeometry;

}  // namespace

HRESULT ZRubberBandBase::BeginDynamics(IUnknown* view, int allViews) {
  ++dynamicsCount_;
  if (const HRESULT result = Attach(view, allViews); FAILED(result)) return result;
  return BeginAssocBatch();
}

HRESULT ZRubberBandBase::EndDynamics() {
  // An unmatched call ends no association batch and cannot wrap the unsigned count below zero.
  if (dynamicsCount_ == 0) return S_OK;
  EndAssocBatch();
  --dynamicsCount_;
  return RemoveAllElements(1);
}

HRESULT ZRubberBandBase::BeginDraw(IUnknown* view, LONG transformId, int mode, GraphicContext* context) {
  const HRESULT result = ZDisplayElementBase::BeginDraw(view, transformId, mode, context);
  // Set after the base call, so that nothing the base writes into the context can overwrite it.
  if (SUCCEEDED(result) && context != nullptr) context->dynamics = 1;
  return result;
}

// Nothing is prepared here: ShowChangedObjects clears the band itself at the start of each report.
HRESULT ZRubberBandBase::BeginDynamicsReport(LONG, IUnknown*, LONG) { return S_OK; }

HRESULT ZRubberBandBase::ShowChangedObjects(LONG, IZEnumDynamicsChanges* changes, LONG) {
  if (dynamicsCount_ == 0) return S_OK;
  // Each report replaces the one before it, so a report without changes leaves the band empty.
  if (const HRESULT result = RemoveAllElements(0); FAILED(result)) return result;
  if (changes == nullptr) return S_OK;
  DrawnArea area;
  DynamicsChangeRecord change{};
  ULONG fetched = 0;
  for (;;) {
    // Reset every round: if Next failed without writing the count, a leftover 1 would make the
    // line below adopt the previous object again and release it twice.
    fetched = 0;
    const HRESULT next = changes->Next(1, &change, &fetched);
    // A fetched record's reference is ours to release, whatever the flags say.
    const ComPtr<IUnknown> object = ComPtr<IUnknown>::Adopt(fetched == 1 ? change.object : nullptr);
    if (next != S_OK || fetched != 1) break;
    if ((change.flags & kShownChange) != kShownChange) continue;
    ComPtr<IZGraphicObject> graphic = QueryPtr<IZGraphicObject>(object.Get());
    if (!graphic) continue;
    if (const HRESULT result = area.AddElement(graphic.Get()); FAILED(result)) return result;
    if (const HRESULT result = AddElement(object.Get(), 0); FAILED(result)) return result;
  }
  // One redraw covers the union of all the elements added. A failing Next ends the loop just as
  // the end of the enumeration does, so the elements fetched before it are still shown.
  return Redraw(area);
}

ZRubberBand::ZRubberBand() {
  SetListColourFromPrefs(*this, kHighlightColor);
  SetStoredValue(1, 0);
}
