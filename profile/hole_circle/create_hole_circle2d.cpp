// The hole circle is created by the host's class identifier, so the host
// aggregates its automation part as it does for every hole circle. Its look
// without a given style is a style derived from the document's own.
#include "profile/hole_circle/create_hole_circle2d.h"

#include "framework/document/document_helpers.h"
#include "framework/document/style_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/elements/element_class_ids.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/iz_symbology.h"
#include "host/styles/style_ids.h"
#include "host/zassoc/objects.h"
#include "host/zengine/object_owner.h"

HRESULT CreateHoleCircle2d(IUnknown* owner, const HoleCircleData* data, IUnknown* style, IUnknown** element) {
  if (element != nullptr) *element = nullptr;
  if (data == nullptr) return E_POINTER;
  host::ComPtr<IUnknown> made;
  HRESULT result = ZCoCreateInstance(host::CLSID_HoleCircleElement, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(made.Out()));
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_HoleCircleElement, 1, result, "CHOLE2D", __LINE__);
    return result;
  }
  // The engine files an element made for an owner where the owner is, as
  // its member; without one it goes to the active document.
  result = owner != nullptr ? host::SetObjectOwner(made.Get(), owner)
                            : AddObjectToDocument(nullptr, made.Get(), nullptr, nullptr, nullptr);
  if (FAILED(result)) return result;
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(made.Get());
  if (!holeCircle) return E_NOINTERFACE;
  // Filed already: the change is announced first, so what indexes the drawing by geometry follows it.
  if (result = MarkAssocObjectModified(made.Get(), &IZHoleCircle2d::iid); FAILED(result)) return result;
  if (result = holeCircle->SetGeometry(data); FAILED(result)) return result;
  host::ComPtr<IUnknown> symbology;
  if (style != nullptr) {
    if (result = QueryInterfaceOf(style, reinterpret_cast<IZSymbology**>(symbology.Out())); FAILED(result)) {
      return result;
    }
  } else if (result = CreateDefaultHoleSymbology(made.Get(), &kDefaultHoleSymbology, symbology.Out());
             FAILED(result)) {
    return result;
  }
  if (result = ApplyStyleToElement(made.Get(), symbology.Get()); FAILED(result)) return result;
  if (element != nullptr) *element = made.Detach();
  return S_OK;
}

HRESULT CreateDefaultHoleSymbology(IUnknown* element, const HoleSymbologyRecord* record, IUnknown** symbology) {
  if (symbology == nullptr || record == nullptr) return E_POINTER;
  *symbology = nullptr;
  host::ComPtr<IZStyleManager> manager;
  HRESULT result = GetDocumentStyleManager(element, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> base;
  if (result = GetDefaultStyle(element, base.Out()); FAILED(result)) return result;
  host::ComPtr<IUnknown> made;
  if (result = manager->CreateStyleObject(&kDerivedStyleClass, nullptr, base.Get(), made.Out(), 0); FAILED(result)) {
    return result;
  }
  const auto look = host::QueryPtr<IZLineStyle>(made.Get());
  if (!look) return E_NOINTERFACE;
  if ((record->mask & kHoleLookColour) != 0 && FAILED(result = look->SetColour(record->colour))) return result;
  if ((record->mask & kHoleLookWidth) != 0 && FAILED(result = look->SetWidth(record->width))) return result;
  if ((record->mask & kHoleLookDash) != 0 &&
      FAILED(result = look->SetDashPattern(record->dashCount, record->dashes, record->dashType))) {
    return result;
  }
  return QueryInterfaceOf(made.Get(), reinterpret_cast<IZSymbology**>(symbology));
}
