// Flipping the sheet-view flags and telling the user which sheets show now.
#include "sheets/sheet_view_toggle.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/module/locale_instance.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "sheets/sheet_view_state.h"

IMPLEMENT_DYNCREATE(SheetViewMenuToggle, ZMsgTarget)

namespace {

// A message box captioned with the application's title.
void ShowMessage(const char* text) {
  const CWinApp* application = AfxGetApp();
  ::MessageBox(nullptr, text, application != nullptr ? application->m_pszAppName : nullptr, MB_OK);
}

const CatalogueFactory g_factory{catalogue::CLSID_SheetViewMenuToggle, RUNTIME_CLASS(SheetViewMenuToggle)};
}  // namespace

HRESULT SheetViewMenuToggle::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result) || argument == nullptr) return result;
  if (std::strcmp(argument, "VIEW_WKG_SHTS") == 0) {
    entryId_ = kWorkingSheetsEntry;
  } else if (std::strcmp(argument, "VIEW_BKGRD_SHTS") == 0) {
    entryId_ = kBackgroundSheetsEntry;
  }
  return result;
}

HRESULT SheetViewMenuToggle::Activate(LONG flags) {
  ZMsgTarget::Activate(flags);
  SheetViewFlags& state = SheetViewState();
  // A toggle before any menu query flips the state the query would have
  // found, so that the next query agrees with the message shown.
  SettleFirstUse(state);
  if (entryId_ == kWorkingSheetsEntry) {
    state.workingShown = state.workingShown == 1 ? 0 : 1;
    state.backgroundShown = state.workingShown == 1 ? 0 : 1;
  } else if (entryId_ == kBackgroundSheetsEntry) {
    state.backgroundShown = state.backgroundShown == 1 ? 0 : 1;
    state.workingShown = state.backgroundShown == 1 ? 0 : 1;
  }
  if (state.workingShown == 1) {
    ShowMessage("Displaying the working sheet");
  } else if (state.backgroundShown == 1) {
    ShowMessage("Displaying the background sheet");
  }
  return S_OK;
}

HRESULT SheetViewMenuToggle::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kOneShotCommandInfo, kind, other);
}

void SheetViewMenuToggle::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
