// Renaming, inserting and deleting the active sheet through the host's sheet
// interfaces. Every failed host call skips the rest; the command still
// releases what it took, stops itself and answers the failure.
#include "sheets/sheet_commands.h"

#include <string>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "host/zbstr/zbstr.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_sheet.h"
#include "host/zengine/iz_sheets.h"
#include "platform/com/bstr.h"
#include "sheets/active_sheet_document.h"
#include "sheets/sheet_name_dialog.h"

// Carries out the sheet commands as single steps. The shared base runs the derived class's Work
// from Activate and then asks the command manager to stop the command, so a Work only has to do
// its job and return a result. Each Work starts from the active sheet document and goes on to the
// active sheet, the sheet collection or both. Interfaces and strings sit in holders, so an early
// return releases what was taken. The base is abstract and therefore only dynamic, while the three
// commands can be created at run time.
IMPLEMENT_DYNAMIC(SheetStepCommand, ZMsgTarget)
IMPLEMENT_DYNCREATE(ShtRenameCmd, SheetStepCommand)
IMPLEMENT_DYNCREATE(ShtInsertCmd, SheetStepCommand)
IMPLEMENT_DYNCREATE(ShtDeleteCmd, SheetStepCommand)

namespace {

const CatalogueFactory g_renameFactory{catalogue::CLSID_ShtRenameCmd, RUNTIME_CLASS(ShtRenameCmd)};
const CatalogueFactory g_insertFactory{catalogue::CLSID_ShtInsertCmd, RUNTIME_CLASS(ShtInsertCmd)};
const CatalogueFactory g_deleteFactory{catalogue::CLSID_ShtDeleteCmd, RUNTIME_CLASS(ShtDeleteCmd)};

// A BSTR freed when it goes.
class OwnedBstr {
 public:
  OwnedBstr() = default;
  // A copy would free the same string a second time.
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  ~OwnedBstr() { SysFreeString(text_); }
  // Writing through this pointer does not free a string already held, so each object is filled
  // only once.
  BSTR* Out() { return &text_; }
  BSTR Get() const { return text_; }

 private:
  BSTR text_ = nullptr;
};

HRESULT FetchSheets(IZSheetDocument* sheetDocument, InterfaceHolder<IZSheets>* sheets) {
  InterfaceHolder<IUnknown> collection;
  const HRESULT result = sheetDocument->GetSheets(collection.Out());
  if (FAILED(result)) return result;
  if (!collection) return E_FAIL;
  return QueryInterfaceOf(collection.Get(), sheets->Out());
}

}  // namespace

HRESULT ShtRenameCmd::Work() {
  InterfaceHolder<IZSheetDocument> sheetDocument;
  HRESULT result = FetchActiveSheetDocument(IZApplication::iid, &sheetDocument);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheet> sheet;
  // Renaming needs an active sheet and fails without one, whereas ShtDeleteCmd answers S_OK in
  // that case.
  result = FetchActiveSheet(sheetDocument.Get(), &sheet);
  if (FAILED(result)) return result;
  OwnedBstr oldName;
  result = sheet->GetName(oldName.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheets> sheets;
  // The collection is fetched before the dialog opens, so a failure here comes before the user has
  // typed a name.
  result = FetchSheets(sheetDocument.Get(), &sheets);
  if (FAILED(result)) return result;
  CSheetNameDlg dialog;
  dialog.name = platform::BstrToUtf8(oldName.Get());
  // On Cancel the result is still the success of the last fetch, so backing out is not reported as
  // a failure.
  if (dialog.DoModal() != IDOK) return result;
  const std::string name = std::string(static_cast<const char*>(dialog.name)).substr(0, CSheetNameDlg::kMaxNameLength);
  OwnedBstr newName;
  *newName.Out() = ZSysAllocStringA(name.c_str());
  if (newName.Get() == nullptr) return result;
  // The collection is told which sheet to rename by its old name, so that string is kept until
  // this call.
  return sheets->Rename(oldName.Get(), newName.Get());
}

HRESULT ShtInsertCmd::Work() {
  InterfaceHolder<IZSheetDocument> sheetDocument;
  HRESULT result = FetchActiveSheetDocument(IID_IDispatch, &sheetDocument);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheets> sheets;
  result = FetchSheets(sheetDocument.Get(), &sheets);
  if (FAILED(result)) return result;
  // An omitted optional argument, as OLE Automation passes it.
  VARIANT missing{};
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  // The position starts as omitted and is replaced only if the active sheet and its name can both
  // be had. Failing to get them does not stop the insertion.
  VARIANT after = missing;
  InterfaceHolder<IZSheet> active;
  if (SUCCEEDED(FetchActiveSheet(sheetDocument.Get(), &active))) {
    BSTR name = nullptr;
    if (SUCCEEDED(active->GetName(&name))) {
      after.vt = VT_BSTR;
      // The variant takes over the string here, which is why no OwnedBstr is used.
      after.bstrVal = name;
    }
  }
  InterfaceHolder<IUnknown> made;
  result = sheets->Add(missing, missing, missing, after, made.Out());
  // Frees the name after Add has used it. If the argument stayed omitted, there is nothing to
  // free.
  VariantClear(&after);
  return result;
}

HRESULT ShtDeleteCmd::Work() {
  InterfaceHolder<IZSheetDocument> sheetDocument;
  HRESULT result = FetchActiveSheetDocument(IID_IDispatch, &sheetDocument);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheet> sheet;
  // No active sheet: nothing to delete.
  if (FAILED(FetchActiveSheet(sheetDocument.Get(), &sheet))) return S_OK;
  return sheet->Delete();
}

HRESULT SheetStepCommand::Deactivate(LONG flags) {
  ZMsgTarget::Deactivate(flags);
  return S_OK;
}

HRESULT SheetStepCommand::Activate(LONG flags) {
  ZMsgTarget::Activate(flags);
  const HRESULT result = Work();
  // The result is already in a local variable, so nothing of the command is used after it has been
  // stopped.
  if (commandManager_ != nullptr) commandManager_->StopCommand();
  return result;
}

void SheetStepCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
