// ShSetupCmd: the sheet setup command. It copies the active sheet's setup
// into a working record, runs the setup sheet on it (information, size and
// scale, border pages) and writes it back on OK; then it stops itself.
#pragma once

#include "framework/command/interface_holder.h"
#include "framework/command/msg_target.h"
#include "host/zengine/iz_sheet_setup.h"
#include "host/zengine/iz_sheets.h"
#include "sheets/sheet_setup_record.h"

class ShSetupCmd : public ZMsgTarget {
  DECLARE_DYNCREATE(ShSetupCmd)

 public:
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  HRESULT ReadSetup();
  HRESULT WriteSetup();

 private:
  // The sheet runs on the record; the answer of the setup's write, or of
  // the first call that failed.
  HRESULT RunSheet();

  InterfaceHolder<IZSheetSetup> setup_;
  InterfaceHolder<IZSheets> sheets_;
  SheetSetupRecord* record_ = nullptr;
};

// The active sheet's setup object, the sheets collection and the sheet's name.
HRESULT FetchSheetSetupInterfaces(InterfaceHolder<IZSheetSetup>* setup, InterfaceHolder<IZSheets>* sheets, BSTR* name);
