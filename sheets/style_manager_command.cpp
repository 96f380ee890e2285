// Running the style manager at each activation.
#include "sheets/style_manager_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "sheets/style_manager_dialog.h"

// Registers a command that runs the modal style manager dialog whenever it is activated
// successfully.
IMPLEMENT_DYNCREATE(StyleManagerUI, ZMsgTarget)

namespace {
const CatalogueFactory g_factory{catalogue::CLSID_StyleManagerUI, RUNTIME_CLASS(StyleManagerUI)};
}  // namespace

HRESULT StyleManagerUI::Activate(LONG flags) {
  // The dialog takes its own references here and returns them at the end of the function, even if
  // activation fails and it is not shown.
  StyleManagerDlg dialog(document_, selectSet_);
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (SUCCEEDED(result)) dialog.DoModal();
  return result;
}

void StyleManagerUI::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
