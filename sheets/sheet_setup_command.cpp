// The sheet setup command: the record read from and written to the host's
// setup object, the "LastActivePage" preference, and the user's distance
// units and format, which the size page changes while it shows values, put
// back on every path.
#include "sheets/sheet_setup_command.h"

#include <memory>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/pref_accessor.h"
#include "host/control/field_units.h"
#include "host/control/unit_edit.h"
#include "host/zassoc/recompute.h"
#include "host/zbstr/zbstr.h"
#include "host/zengine/iz_sheet.h"
#include "platform/mfc/property_sheet.h"
#include "sheets/active_sheet_document.h"
#include "sheets/sheet_border_page.h"
#include "sheets/sheet_info_page.h"
#include "sheets/sheet_scale_pair.h"
#include "sheets/sheet_size_scale_page.h"

// Runs the setup dialog as one modal pass over a working record. Activate calls RunSheet, which
// fetches the active sheet's interfaces and name, fills the record through ReadSetup and lends it
// to three pages; on OK, WriteSetup sends the record back to the setup object. The members setup_,
// sheets_ and record_ are filled only while RunSheet is running, so ReadSetup and WriteSetup must
// be called from inside it.
IMPLEMENT_DYNCREATE(ShSetupCmd, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_ShSetupCmd, RUNTIME_CLASS(ShSetupCmd)};

constexpr int kCaptionId = 12182;
constexpr const char* kSetupSection = "SheetSetup";
constexpr const char* kLastActivePage = "LastActivePage";

// Puts the user's units back as they were, however the activation ends.
class KeptFieldUnits {
 public:
  // The settings are copied at construction, so the object must exist before a page first changes
  // them.
  KeptFieldUnits() : kept_(FieldUnits()) {}
  KeptFieldUnits(const KeptFieldUnits&) = delete;
  KeptFieldUnits& operator=(const KeptFieldUnits&) = delete;
  ~KeptFieldUnits() { SetFieldUnits(kept_); }

 private:
  units::UnitsSettings kept_;
};

}  // namespace

// Each step runs only if the earlier ones succeeded, and a null object answered with success
// becomes E_FAIL. The caller frees *name even on failure, because GetName may have succeeded
// before GetSheets failed.
HRESULT FetchSheetSetupInterfaces(InterfaceHolder<IZSheetSetup>* setup, InterfaceHolder<IZSheets>* sheets, BSTR* name) {
  InterfaceHolder<IZSheetDocument> sheetDocument;
  HRESULT result = FetchActiveSheetDocument(IID_IDispatch, &sheetDocument);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheet> sheet;
  result = FetchActiveSheet(sheetDocument.Get(), &sheet);
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> setupObject;
  result = sheet->GetSetup(setupObject.Out());
  if (SUCCEEDED(result)) result = setupObject ? QueryInterfaceOf(setupObject.Get(), setup->Out()) : E_FAIL;
  if (SUCCEEDED(result)) result = sheet->GetName(name);
  InterfaceHolder<IUnknown> collection;
  if (SUCCEEDED(result)) result = sheetDocument->GetSheets(collection.Out());
  if (SUCCEEDED(result)) result = collection ? QueryInterfaceOf(collection.Get(), sheets->Out()) : E_FAIL;
  // The setup was fetched before the steps that can still fail, so it is let go here; a failed
  // call leaves the caller holding no setup.
  if (FAILED(result)) setup->Release();
  return result;
}

HRESULT ShSetupCmd::Deactivate(LONG flags) {
  ZMsgTarget::Deactivate(flags);
  return S_OK;
}

void ShSetupCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT ShSetupCmd::Activate(LONG flags) {
  ZMsgTarget::Activate(flags);
  HRESULT result = S_OK;
  {
    // The inner block ends this object's life before StopCommand is called, so the units are
    // already back when the command stops.
    const KeptFieldUnits kept;
    ZDistanceEdit::RegisterControlClass();
    result = RunSheet();
  }
  if (commandManager_ != nullptr) commandManager_->StopCommand();
  return result;
}

HRESULT ShSetupCmd::RunSheet() {
  BSTR name = nullptr;
  HRESULT result = FetchSheetSetupInterfaces(&setup_, &sheets_, &name);
  if (FAILED(result)) {
    SysFreeString(name);
    return result;
  }
  auto record = std::make_unique<SheetSetupRecord>();
  // The member only borrows the record, which the local unique_ptr owns; it is cleared before the
  // function returns so that it never dangles.
  record_ = record.get();
  result = ReadSetup();
  if (SUCCEEDED(result)) {
    GUserText caption;
    LoadStrings(1, &kCaptionId, &caption);
    // A stored page the sheet does not have opens it on its first.
    const LONG page = record->lastActivePage >= kInformationPage && record->lastActivePage <= kBorderPage
                          ? record->lastActivePage
                          : kInformationPage;
    CPropertySheet sheet(caption.Narrow().c_str(), nullptr, static_cast<UINT>(page));
    CSInfoDlg information;
    CSSizeScaleDlg sizeScale;
    CSBorderDlg border;
    record->sheetName = GUserText(std::u16string_view(name, SysStringLen(name)));
    // This is the fetched string itself, not a copy. WriteSetup passes it to Rename as the old
    // name, so it may be freed only after the sheet has closed and the write is done.
    record->originalName = name;
    information.record = record.get();
    sizeScale.record = record.get();
    border.record = record.get();
    sheet.AddPage(&information);
    sheet.AddPage(&sizeScale);
    sheet.AddPage(&border);
    if (sheet.DoModal() == IDOK) {
      result = WriteSetup();
      // Runs even when WriteSetup fails, since the setup values are put before the rename that can
      // fail.
      RecomputeAssociations();
    }
  }
  SysFreeString(name);
  record_ = nullptr;
  setup_.Release();
  sheets_.Release();
  return result;
}

HRESULT ShSetupCmd::ReadSetup() {
  SkPrefAccessor prefs;
  // Without the preference store the read fails, and RunSheet then skips the dialog.
  if (const HRESULT opened = prefs.Open(SkPrefAccessor::kFirstStore); FAILED(opened)) return opened;
  SheetSetupRecord& record = *record_;
  IZSheetSetup* setup = setup_.Get();
  setup->GetUnitsIndex(&record.unitIndex);
  setup->GetPrecisionIndex(&record.precisionIndex);
  setup->GetSheetWidth(&record.sheetWidth);
  setup->GetSheetHeight(&record.sheetHeight);
  // If the pair cannot be read, both values stay 0.0, and the size page then opens a custom scale
  // (mode 0) at full scale.
  if (SheetScalePair scale{}; ReadSheetScalePair(setup, &scale)) {
    record.scaleSheetValue = scale.sheetValue;
    record.scaleDrawingValue = scale.drawingValue;
  }
  setup->GetSizeMode(&record.sizeMode);
  setup->GetScaleMode(&record.scaleMode);
  setup->GetTopMargin(&record.topMargin);
  setup->GetLeftMargin(&record.leftMargin);
  setup->GetRightMargin(&record.rightMargin);
  setup->GetBottomMargin(&record.bottomMargin);
  LONG page = 0;
  // A preference that cannot be read counts as 0, the information page.
  record.lastActivePage = SUCCEEDED(prefs.GetLong(kSetupSection, kLastActivePage, &page)) ? page : 0;
  return S_OK;
}

HRESULT ShSetupCmd::WriteSetup() {
  const SheetSetupRecord& record = *record_;
  IZSheetSetup* setup = setup_.Get();
  setup->PutUnitsIndex(record.unitIndex);
  setup->PutPrecisionIndex(record.precisionIndex);
  setup->PutSheetWidth(record.sheetWidth);
  setup->PutSheetHeight(record.sheetHeight);
  setup->PutScale(record.scaleSheetValue, record.scaleDrawingValue);
  setup->PutSizeMode(record.sizeMode);
  setup->PutScaleMode(record.scaleMode);
  setup->PutTopMargin(record.topMargin);
  setup->PutLeftMargin(record.leftMargin);
  setup->PutRightMargin(record.rightMargin);
  setup->PutBottomMargin(record.bottomMargin);
  HRESULT result = S_OK;
  BSTR newName = ZSysAllocStringA(record.sheetName.Narrow().c_str());
  if (newName != nullptr) {
    // Asked even when the name did not change.
    result = sheets_->Rename(record.originalName, newName);
    SysFreeString(newName);
    // A refused rename ends the write here: the setup values above have been put already, but the
    // last page is not stored.
    if (FAILED(result)) return result;
  }
  SkPrefAccessor prefs;
  // A store that does not open costs only the remembered page; the result stays that of the
  // rename.
  if (SUCCEEDED(prefs.Open(SkPrefAccessor::kFirstStore))) prefs.SetLong(kSetupSection, kLastActivePage, record.lastActivePage);
  return result;
}
