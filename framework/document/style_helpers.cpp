// The style routines of the creation and style commands.
#include "framework/document/style_helpers.h"

#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_styled_element.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/iz_style_users.h"
#include "host/styles/style_ids.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/iz_group.h"

// Reaches the style manager stored as a member of the document's group and runs the style commands
// through it. Most functions fetch it here; ApplyStyleToElement needs only the style, and
// ApplyDefaultStyleToElement asks the element for its manager first. A style is assigned by adding
// the element to the style's users, not by setting something on the element. No state is kept
// between calls.
HRESULT GetDocumentStyleManager(IUnknown* context, IUnknown** manager) {
  if (manager == nullptr) return E_POINTER;
  *manager = nullptr;
  const std::u16string name = u"StyleManager";
  // The length is in bytes without the terminator: 12 characters of 2 bytes make 24.
  const ZMemberRoadmap path(name.c_str(), static_cast<int>(name.size() * sizeof(char16_t)));
  InterfaceHolder<IUnknown> group;
  HRESULT result = GetDocumentGroup(context, group.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZGroup> root;
  result = QueryInterfaceOf(group.Get(), root.Out());
  if (FAILED(result)) return result;
  // The pointer asked for is an IZStyleManager, which is why callers may pass the address of such
  // a holder cast to IUnknown**.
  return root->GetMember(&path, IZStyleManager::iid, reinterpret_cast<void**>(manager));
}

HRESULT GetDefaultStyle(IUnknown* context, IUnknown** style) {
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  InterfaceHolder<IZStyleManager> manager;
  HRESULT result = GetDocumentStyleManager(context, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  result = manager->GetActiveStyle(&kLineStyleType, style);
  // Tried only after a failure; a success code from the first query is returned even if it is not
  // S_OK.
  if (FAILED(result)) result = manager->GetActiveStyle(&kLineSymbologyClass, style);
  return result;
}

HRESULT ApplyStyleToElement(IUnknown* element, IUnknown* style) {
  if (element == nullptr || style == nullptr) return S_OK;
  InterfaceHolder<IZStyleUsers> users;
  const HRESULT result = QueryInterfaceOf(style, users.Out());
  if (FAILED(result)) return result;
  return users->AddUser(element);
}

// The element's manager must be reachable even when styleType is null and GetDefaultStyle does the
// search. With recompute set, the answer after the style step is that of RecomputeAssociations, so
// it does not tell whether a style was found.
HRESULT ApplyDefaultStyleToElement(IUnknown* element, const GUID* styleType, int notify, int recompute) {
  InterfaceHolder<IZStyledElement> styled;
  if (element == nullptr || FAILED(QueryInterfaceOf(element, styled.Out()))) return S_FALSE;
  InterfaceHolder<IZStyleManager> manager;
  HRESULT result = styled->GetStyleManager(reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> style;
  result = styleType != nullptr ? manager->GetActiveStyle(styleType, style.Out())
                                : GetDefaultStyle(element, style.Out());
  if (result == S_OK) {
    InterfaceHolder<IZStyleUsers> users;
    result = QueryInterfaceOf(style.Get(), users.Out());
    // Announced before AddUser, so a failed announcement ends the call before the style takes the
    // element.
    if (SUCCEEDED(result) && notify != 0) result = NotifyAssocInterfaceChanged(element, &IZStyledElement::iid);
    if (SUCCEEDED(result)) result = users->AddUser(element);
    if (FAILED(result)) return result;
  }
  // Recompute after a style was given, or when none was found.
  return recompute != 0 ? RecomputeAssociations() : result;
}

// There is no fallback to the line symbology as in GetDefaultStyle; the manager's answer for the
// line style type stands.
HRESULT GetActiveLineStyle(IUnknown* document, IUnknown** style) {
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  InterfaceHolder<IZStyleManager> manager;
  const HRESULT result = GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  return manager->GetActiveStyle(&kLineStyleType, style);
}

HRESULT SetActiveLineStyle(IUnknown* document, IUnknown* style) {
  InterfaceHolder<IZStyleManager> manager;
  const HRESULT result = GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  return manager->SetActiveStyle(&kLineStyleType, style);
}

HRESULT FindStyleByName(IUnknown* document, const OLECHAR* name, IUnknown** style) {
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  if (document == nullptr || name == nullptr) return E_INVALIDARG;
  InterfaceHolder<IZStyleManager> manager;
  const HRESULT result = GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  // The search runs under the line symbology class, not under the line style type used for the
  // active style.
  return manager->FindStyleByName(name, &kLineSymbologyClass, style);
}

HRESULT GetLineStyleName(IUnknown* document, IUnknown* style, char* buffer, LONG* size) {
  InterfaceHolder<IZStyleManager> manager;
  const HRESULT result = GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager.Out()));
  if (FAILED(result)) return result;
  return manager->GetStyleName(style, buffer, size);
}
