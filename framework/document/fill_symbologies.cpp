// Making fill and area symbologies: created by class, given their values,
// then filed so that the document holds the styles its elements use.
#include "framework/document/fill_symbologies.h"

#include "framework/command/interface_holder.h"
#include "framework/document/document_helpers.h"
#include "host/comkit/create_instance.h"
#include "host/styles/fill_style_ids.h"
#include "host/styles/iz_area_symbology.h"
#include "host/styles/iz_fill_symbology.h"
#include "host/styles/iz_symbology.h"

namespace {

// Creates fill and area symbologies and files them in a document. Both public functions clear the
// caller's pointer, create the object, give it its values and finish here, where it is filed under
// the default owner and handed out with a reference of its own. Filing comes last, so an object
// that could not be set up never reaches the document, and the caller's pointer stays null on
// failure.
HRESULT FileSymbology(IUnknown* context, IUnknown* made, IUnknown** symbology) {
  InterfaceHolder<IZSymbology> asSymbology;
  HRESULT result = QueryInterfaceOf(made, asSymbology.Out());
  if (SUCCEEDED(result)) result = AddObjectToDocument(context, asSymbology.Get(), nullptr, nullptr, nullptr);
  if (FAILED(result)) return result;
  *symbology = asSymbology.Get();
  (*symbology)->AddRef();
  return S_OK;
}

}  // namespace

HRESULT CreateFillSymbology(IUnknown* context, COLORREF colour, IUnknown** symbology) {
  if (symbology == nullptr) return E_POINTER;
  *symbology = nullptr;
  InterfaceHolder<IZFillSymbology> fill;
  HRESULT result =
      ZCoCreateInstance(kFillSymbologyClass, nullptr, CLSCTX_INPROC_SERVER, IZFillSymbology::iid, fill.OutVoid());
  const FillValues values{colour};
  if (SUCCEEDED(result)) result = fill->Set(&values);
  // On a failure the holder drops the only reference kept here to the new object.
  return SUCCEEDED(result) ? FileSymbology(context, fill.Get(), symbology) : result;
}

HRESULT CreateAreaSymbology(IUnknown* context, IUnknown* fill, IUnknown** symbology) {
  if (symbology == nullptr) return E_POINTER;
  *symbology = nullptr;
  InterfaceHolder<IZAreaSymbology> area;
  HRESULT result =
      ZCoCreateInstance(kAreaSymbologyClass, nullptr, CLSCTX_INPROC_SERVER, IZAreaSymbology::iid, area.OutVoid());
  if (SUCCEEDED(result)) result = area->SetFillKind(kSolidAreaFill);
  // The fill kind is set through the area interface but the fill is taken over through
  // IZSymbology, so the same object is held by both.
  InterfaceHolder<IZSymbology> asSymbology;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(area.Get(), asSymbology.Out());
  if (SUCCEEDED(result)) result = asSymbology->SetFrom(fill);
  return SUCCEEDED(result) ? FileSymbology(context, area.Get(), symbology) : result;
}
