// The fill a boundary's style ribbon offers: each selected element gets a
// fill symbology object of its own, filed in the document, as its style.
#include "editing/geom_modify.h"

#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/fill_symbologies.h"
#include "framework/document/style_helpers.h"
#include "framework/modify/selected_elements.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/elements/iz_styled_element.h"

LRESULT SkGeomModify::OnFillChosen(WPARAM, LPARAM fill) {
  if (styleRibbon_ != nullptr && styleRibbon_->GetControl(kFillButtonId) == nullptr) {
    return ApplyStyleValue(StyleValueKind::kFill, fill);
  }
  HRESULT result = E_FAIL;
  if (styleRibbon_ != nullptr) {
    const auto colour = static_cast<COLORREF>(fill & 0xFFFFFFFF);
    result = ForEachSelected(selectSet_, [colour](IUnknown* element) {
      InterfaceHolder<IUnknown> symbology;
      HRESULT each = CreateFillSymbology(nullptr, colour, symbology.Out());
      if (SUCCEEDED(each)) each = NotifyAssocInterfaceChanged(element, &IZStyledElement::iid);
      if (SUCCEEDED(each)) each = ApplyStyleToElement(element, symbology.Get());
      return each;
    });
  }
  // The elements filled before a failure still bring their dependents up
  // to date; a failing recompute is answered when the fills went well.
  const HRESULT recomputed = Recompute();
  return FAILED(result) ? result : recomputed;
}
