// The print job: the print dialog's printer, the host's printer device as
// the output of a graphic context for the view, and each working sheet
// drawn on a page of its own.
#include "sheets/print_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/interface_holder.h"
#include "framework/module/locale_instance.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_graphic_object.h"
#include "host/render/iz_graphic_output.h"
#include "host/render/iz_printer_device.h"
#include "host/render/printer_class_id.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_sheet_setup.h"
#include "host/zengine/iz_sheet_setup_provider.h"
#include "platform/win32/gdi.h"
#include "platform/win32/printing.h"
#include "platform/win32/window.h"
#include "sheets/print_page_range.h"

// Runs a print job from start to finish inside one call of Activate. Activate takes a printer DC
// from the print dialog and hands it to PrintSheets, which opens the host's printer device on it,
// builds one graphic context and passes the sheets in turn to PrintSheet. Two sets of calls run
// side by side on that DC: the device is told the world range and the page, while StartDoc,
// StartPage, EndPage and EndDoc drive the spooler. Failures travel back as HRESULTs, and one
// failed sheet ends the whole job.
IMPLEMENT_DYNCREATE(Print1d, SkMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_Print1d, RUNTIME_CLASS(Print1d)};

constexpr int kDeviceCreationLine = 206;
constexpr LONG kPrinterOpenFlags = 0x2000013;
constexpr LONG kPrinterMode = 1;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kPrintDialogSize = 66;
constexpr WCHAR kSheetsMember[] = u"Sheets";

// A failed dialog's own code under FACILITY_ITF, so that the log names it.
constexpr HRESULT DialogFailure(DWORD code) { return static_cast<HRESULT>(0x80040000u | (code & 0xFFFFu)); }

// The printer's area as it reports it.
PrinterArea AreaOf(HDC printer) {
  // HORZRES and VERTRES give the printable area in dots, not the whole paper, so the edges the
  // printer cannot reach are already left out.
  return {GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES), GetDeviceCaps(printer, LOGPIXELSX),
          GetDeviceCaps(printer, LOGPIXELSY)};
}

// The active document's working sheets.
HRESULT FetchSheets(InterfaceHolder<IZSheets>* sheets) {
  InterfaceHolder<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, application.OutVoid());
  if (FAILED(result)) return result;
  if (!application) return E_POINTER;
  InterfaceHolder<IUnknown> document;
  result = application->GetActiveDocument(document.Out());
  if (FAILED(result)) return result;
  if (!document) return E_FAIL;
  InterfaceHolder<IZGroup> root;
  result = GetRootGroup(document.Get(), IZGroup::iid, root.OutVoid());
  if (FAILED(result)) return result;
  if (!root) return E_FAIL;
  // The length passed is in bytes without the terminator: "Sheets" takes 7 UTF-16 units with it,
  // so 14 - 2 = 12.
  const ZMemberRoadmap path(kSheetsMember, static_cast<int>(sizeof kSheetsMember - sizeof(WCHAR)));
  // A success code alone does not prove that the holder was filled, so PrintSheets tests the
  // pointer as well.
  return root->GetMember(&path, IZSheets::iid, sheets->OutVoid());
}

}  // namespace

HRESULT Print1d::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kOneShotCommandInfo, kind, other); }

void Print1d::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT Print1d::Activate(LONG flags) {
  SkMsgTarget::Activate(flags);
  if (view_ == nullptr) return E_POINTER;
  HWND window = nullptr;
  const HRESULT viewed = view_->GetWindow(&window);
  if (FAILED(viewed)) return viewed;
  PRINTDLGA dialog;
  dialog.lStructSize = kPrintDialogSize;
  dialog.hwndOwner = window;
  dialog.Flags = PD_RETURNDC;
  if (!PrintDlgA(&dialog)) {
    // Cancel is no failure; a dialog that could not offer a printer is.
    const DWORD error = CommDlgExtendedError();
    // Zero means the user cancelled. An error such as 0x1008 comes out as 0x80041008.
    return error == 0 ? S_OK : DialogFailure(error);
  }
  // PrintDlg leaves both memory blocks to its caller. Only the DC is used here, so they are freed
  // before the next return can skip them.
  GlobalFree(dialog.hDevMode);
  GlobalFree(dialog.hDevNames);
  if (dialog.hDC == nullptr) return E_FAIL;
  // PrintSheets lets go of the device it opened on this DC when it returns, so the DC is deleted
  // only afterwards, whether the job succeeded or not.
  const HRESULT printed = PrintSheets(window, dialog.hDC);
  DeleteDC(dialog.hDC);
  EnableWindow(window, TRUE);
  return FAILED(printed) ? printed : viewed;
}

HRESULT Print1d::PrintSheets(HWND window, HDC printer) {
  InterfaceHolder<IUnknown> created;
  HRESULT result =
      ZCoCreateInstance(host::kPrinterDeviceClass, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, created.OutVoid());
  if (FAILED(result)) {
    RCfatalerr(host::kPrinterDeviceClass, 1, result, "PRT1DCMD", kDeviceCreationLine);
    return result;
  }
  InterfaceHolder<IZPrinterDevice> device;
  InterfaceHolder<IZGraphicOutput> output;
  // Both interfaces are asked of the same object, so what the context draws through output belongs
  // to the page begun through device.
  result = QueryInterfaceOf(created.Get(), device.Out());
  if (SUCCEEDED(result)) result = QueryInterfaceOf(created.Get(), output.Out());
  if (SUCCEEDED(result)) result = device->Open(window, printer, kPrinterOpenFlags);
  if (SUCCEEDED(result)) result = device->SetMode(kPrinterMode);
  GraphicContext context;
  if (SUCCEEDED(result)) result = ConstructGraphicContext(view_, kContextPlain, &context);
  if (FAILED(result)) return result;
  // The context is given the holder's pointer. Because output is declared before context it is
  // destroyed after it, and the pointer holds for every sheet drawn.
  context.output = output.Get();
  context.outputIid = IZGraphicOutput::iid;
  InterfaceHolder<IZSheets> sheets;
  LONG count = 0;
  result = FetchSheets(&sheets);
  if (SUCCEEDED(result) && !sheets) result = E_FAIL;
  if (SUCCEEDED(result)) result = sheets->Count(&count);
  if (FAILED(result)) return result;
  // Nothing is started for a printer whose pages would have no size.
  if (!PrintedPageRange(AreaOf(printer), SheetScalePair{1.0, 1.0})) return E_FAIL;
  DOCINFOA document;
  document.cbSize = sizeof document;
  document.lpszDocName = "print test";
  // StartDoc answers a job number above zero on success. Once it has, each way out must close the
  // job with AbortDoc or EndDoc.
  if (StartDocA(printer, &document) <= 0) return E_FAIL;
  for (LONG index = 1; index <= count; ++index) {
    result = PrintSheet(sheets.Get(), index, printer, device.Get(), &context);
    if (FAILED(result)) {
      // Half a job is no print: the pages so far go with it.
      AbortDoc(printer);
      return result;
    }
  }
  return EndDoc(printer) > 0 ? S_OK : E_FAIL;
}

// Looks up the sheet's setup, its drawable interface and its page range before the page is begun,
// so a sheet lacking one of them fails without starting a page.
HRESULT Print1d::PrintSheet(IZSheets* sheets, LONG index, HDC printer, IZPrinterDevice* device,
                            GraphicContext* context) {
  VARIANT position;
  position.vt = VT_I4;
  position.lVal = index;
  InterfaceHolder<IUnknown> sheet;
  HRESULT result = sheets->Item(position, sheet.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZSheetSetupProvider> provider;
  InterfaceHolder<IUnknown> setupObject;
  InterfaceHolder<IZSheetSetup> setup;
  result = QueryInterfaceOf(sheet.Get(), provider.Out());
  if (SUCCEEDED(result)) result = provider->GetSetup(setupObject.Out());
  if (SUCCEEDED(result) && !setupObject) result = E_FAIL;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(setupObject.Get(), setup.Out());
  InterfaceHolder<IZGraphicObject> graphic;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(sheet.Get(), graphic.Out());
  if (FAILED(result)) return result;
  // Full scale is set beforehand, so it stands if the read writes nothing.
  SheetScalePair scale{1.0, 1.0};
  ReadSheetScalePair(setup.Get(), &scale);
  const std::optional<Range2d> range = PrintedPageRange(AreaOf(printer), scale);
  if (!range) return E_FAIL;
  PrinterPage page;
  // The order matters: SetPageRange is given the page that BeginPage then receives, and both come
  // before StartPage and the drawing.
  result = device->SetPageRange(&*range, &page);
  if (SUCCEEDED(result)) result = device->SetBackground(kWhite);
  if (SUCCEEDED(result)) result = device->BeginPage(&page);
  if (FAILED(result)) return result;
  if (StartPage(printer) <= 0) return E_FAIL;
  result = graphic->Draw(context);
  // The page is closed even when drawing failed. The drawing's failure is kept as the answer, and
  // a failure to close counts only if the drawing went well.
  if (EndPage(printer) <= 0 && SUCCEEDED(result)) result = E_FAIL;
  const HRESULT ended = device->EndPage();
  return FAILED(result) ? result : ended;
}
