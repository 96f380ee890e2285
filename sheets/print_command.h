// Print1d: prints every working sheet of the active document, one page a
// sheet, on the printer the user picks in the print dialog. A one-shot
// command: the whole job runs in Activate.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_sheets.h"

struct IZPrinterDevice;

class Print1d : public SkMsgTarget {
  DECLARE_DYNCREATE(Print1d)

 public:
  // A cancelled dialog answers S_OK; a failed dialog or job its failure,
  // and a failed job leaves no file.
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 private:
  // The job on the printer DC: every page, or none at all.
  HRESULT PrintSheets(HWND window, HDC printer);
  HRESULT PrintSheet(IZSheets* sheets, LONG index, HDC printer, IZPrinterDevice* device, GraphicContext* context);
};
