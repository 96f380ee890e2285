// The style ribbon's choices applied to every element of the select set: a
// style by name, a colour, a weight, a line style, and the announcement of
// the choices this base leaves to the commands that support them.
#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/modify/selected_elements.h"
#include "framework/modify/sk_modify.h"
#include "host/control/dash_style.h"
#include "host/elements/iz_element_style.h"
#include "host/elements/iz_styled_element.h"
#include "host/zassoc/recompute.h"
#include "host/zbstr/zbstr.h"

namespace {

HRESULT SetStyleName(IUnknown* element, const WCHAR* name) {
  InterfaceHolder<IZElementStyle> style;
  HRESULT result = QueryInterfaceOf(element, style.Out());
  if (FAILED(result)) return result;
  BSTR text = ZSysAllocStringW(name);
  if (text == nullptr) return E_OUTOFMEMORY;
  result = style->SetStyleName(text);
  ZSysFreeString(text);
  return result;
}

HRESULT SetStyleValue(IUnknown* element, StyleValueKind kind, LPARAM value) {
  InterfaceHolder<IZElementStyle> style;
  HRESULT result = QueryInterfaceOf(element, style.Out());
  if (FAILED(result)) return result;
  result = NotifyAssocInterfaceChanged(element, &IZStyledElement::iid);
  if (FAILED(result)) return result;
  if (kind == StyleValueKind::kColour) return style->SetColor(static_cast<COLORREF>(value));
  if (kind == StyleValueKind::kWeight) {
    const auto* weight = reinterpret_cast<const double*>(value);
    return weight != nullptr ? style->SetWidth(*weight) : E_POINTER;
  }
  // The style ribbon in selection mode sends each choice for the selection
  // to take, the line style as much as the colour.
  if (kind == StyleValueKind::kDash) {
    const auto* dash = reinterpret_cast<const tagDashStyleStr*>(value);
    return dash != nullptr ? style->SetDashType(static_cast<SHORT>(dash->type)) : E_POINTER;
  }
  return S_OK;
}

}  // namespace

LRESULT SkModify::OnStyleNameChosen(WPARAM, LPARAM lParam) {
  const auto* name = reinterpret_cast<const char* const*>(lParam);
  HRESULT result = S_OK;
  if (name != nullptr && *name != nullptr) {
    const GUserText wide{std::string_view(*name)};
    result = ForEachSelected(selectSet_, [&wide](IUnknown* element) { return SetStyleName(element, wide.Wide()); });
  }
  // The elements restyled before a failure still bring their dependents up to date.
  const HRESULT recomputed = RecomputeAssociations();
  return FAILED(result) ? result : recomputed;
}

HRESULT SkModify::ApplyStyleValue(StyleValueKind kind, LPARAM value) {
  const HRESULT result =
      ForEachSelected(selectSet_, [kind, value](IUnknown* element) { return SetStyleValue(element, kind, value); });
  const HRESULT recomputed = Recompute();
  return FAILED(result) ? result : recomputed;
}
