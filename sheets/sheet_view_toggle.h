// The View menu's choice between the working sheets and the background
// sheets: a one-shot command started with "VIEW_WKG_SHTS" or "VIEW_BKGRD_SHTS".
#pragma once

#include "framework/command/msg_target.h"

class SheetViewMenuToggle : public ZMsgTarget {
  DECLARE_DYNCREATE(SheetViewMenuToggle)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // Menu entry ids of the two choices.
  static constexpr int kWorkingSheetsEntry = 10212;
  static constexpr int kBackgroundSheetsEntry = 10211;

 private:
  int entryId_ = -1;
};
