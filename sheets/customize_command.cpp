// Choosing the frame's customisation window by the command's argument, and
// asking the frame for it at each activation.
#include "sheets/customize_command.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "host/framekit/custom_frame.h"

IMPLEMENT_DYNCREATE(CustomizeCommand, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_CustomizeCommand, RUNTIME_CLASS(CustomizeCommand)};

// The arguments the command takes, compared byte by byte.
constexpr struct {
  const char* argument;
  int action;
} kActions[] = {
    {"DisplayToolbarManager", CustomizeCommand::kToolbarManager},
    {"DisplayCustomizeDialog", CustomizeCommand::kCustomizeDialog},
};

}  // namespace

HRESULT CustomizeCommand::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  for (const auto& each : kActions) {
    if (argument != nullptr && std::strcmp(argument, each.argument) == 0) {
      action_ = each.action;
      return result;
    }
  }
  return E_FAIL;
}

HRESULT CustomizeCommand::Deactivate(LONG) { return S_OK; }

HRESULT CustomizeCommand::Activate(LONG) {
  // The frame's answer is not looked at; no prompt, cursor or resource switch.
  CCustomFrame* frame = GetCustomFrame();
  if (action_ == kCustomizeDialog) {
    frame->DisplayCustomizeDialog();
  } else {
    frame->DisplayToolbarManager();
  }
  return S_OK;
}

HRESULT CustomizeCommand::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kInteractiveCommandInfo, kind, other);
}
