// Both switches do their work on activation and end at once.
#include "profile/toolbars/toolbar_commands.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/module/locale_instance.h"
#include "host/framekit/custom_frame.h"

// Two one-shot commands that differ only in the id of the control bar they switch. The shared base
// passes that id to the main frame on activation and reports itself as one-shot through GetInfo.
IMPLEMENT_DYNCREATE(ManToolbar, ZMsgTarget)
IMPLEMENT_DYNCREATE(DimToolbar, ZMsgTarget)

namespace {

const CatalogueFactory g_manFactory{catalogue::CLSID_ManToolbar, RUNTIME_CLASS(ManToolbar)};
const CatalogueFactory g_dimFactory{catalogue::CLSID_DimToolbar, RUNTIME_CLASS(DimToolbar)};

}  // namespace

HRESULT ControlBarCommand::Activate(LONG flags) {
  ZMsgTarget::Activate(flags);
  // OnBarCheck flips the bar's visibility. Without a custom frame nothing is switched, and the
  // activation still succeeds.
  if (CCustomFrame* frame = GetCustomFrame()) frame->OnBarCheck(barId_);
  return S_OK;
}

HRESULT ControlBarCommand::GetInfo(LONG* kind, LONG* other) {
  if (kind == nullptr || other == nullptr) return E_INVALIDARG;
  return AnswerCommandInfo(kOneShotCommandInfo, kind, other);
}

void ControlBarCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }
