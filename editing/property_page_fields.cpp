// The properties pages' shared field handling.
#include "editing/property_page_fields.h"

#include "framework/command/interface_holder.h"
#include "host/control/control_class.h"
#include "host/control/control_messages.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_sheet.h"
#include "host/zengine/iz_sheet_document.h"
#include "platform/com/bstr.h"
#include "platform/com/enum_unknown.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/message_box.h"
#include "platform/win32/resources.h"

namespace {
constexpr int kSheetNameField = 1441;
constexpr UINT kRefusedWriteText = 12497;
}  // namespace

UnitEdits AttachUnitEdits(const CDialog& page, std::span<const int> ids) {
  UnitEdits edits;
  for (const int id : ids) {
    const HWND field = page.GetDlgItem(id);
    if (field == nullptr) continue;
    // The template names the edit's class: its object knows the field's units.
    char className[64] = {};
    GetClassName(field, className, static_cast<int>(sizeof className));
    const ControlFactory factory = FindHostControlFactory(className);
    std::unique_ptr<CWnd> control(factory != nullptr ? factory() : nullptr);
    auto* edit = dynamic_cast<ZUnitEdit*>(control.get());
    if (edit == nullptr || !edit->SubclassWindow(field)) continue;
    control.release();
    edits[id].reset(edit);
  }
  return edits;
}

IUnknown* FirstSelectedAs(IZSelectSet* selection, const IID& iid) {
  if (selection == nullptr) return nullptr;
  InterfaceHolder<IUnknown> enumeration;
  InterfaceHolder<IEnumUnknown> elements;
  InterfaceHolder<IUnknown> first;
  ULONG fetched = 0;
  if (FAILED(selection->Enumerate(enumeration.Out())) || FAILED(QueryInterfaceOf(enumeration.Get(), elements.Out())) ||
      elements->Next(1, first.Out(), &fetched) != S_OK) {
    return nullptr;
  }
  void* kind = nullptr;
  return SUCCEEDED(first->QueryInterface(iid, &kind)) ? static_cast<IUnknown*>(kind) : nullptr;
}

void MakeFieldsReadOnly(const CDialog& page, std::span<const int> ids) {
  for (const int id : ids) {
    if (const HWND field = page.GetDlgItem(id)) SendMessage(field, EM_SETREADONLY, TRUE, 0);
  }
}

RECT ClientPlaceOf(HWND parent, HWND child) {
  RECT place{};
  GetWindowRect(child, &place);
  ScreenToClient(parent, reinterpret_cast<POINT*>(&place.left));
  ScreenToClient(parent, reinterpret_cast<POINT*>(&place.right));
  return place;
}

void ReportRefusedValue(const CDialog& page) {
  char text[256] = {};
  LoadString(AfxGetResourceHandle(), kRefusedWriteText, text, static_cast<int>(sizeof text));
  MessageBox(page.m_hWnd, text, "", MB_OK);
}

void ShowActiveSheetName(const CDialog& page) {
  const HWND field = page.GetDlgItem(kSheetNameField);
  if (field == nullptr) return;
  SetWindowText(field, "");
  // Any step missing leaves the field empty.
  InterfaceHolder<IZApplication> application;
  InterfaceHolder<IUnknown> document;
  InterfaceHolder<IZSheetDocument> sheets;
  InterfaceHolder<IUnknown> active;
  InterfaceHolder<IZSheet> sheet;
  BSTR name = nullptr;
  if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) ||
      FAILED(application->GetActiveDocument(document.Out())) || !document ||
      FAILED(QueryInterfaceOf(document.Get(), sheets.Out())) || FAILED(sheets->GetActiveSheet(active.Out())) ||
      !active || FAILED(QueryInterfaceOf(active.Get(), sheet.Out())) || FAILED(sheet->GetName(&name))) {
    return;
  }
  SetWindowText(field, platform::BstrToUtf8(name).c_str());
  SysFreeString(name);
}
