// The command base with ribbons: its life under the host's calls, the
// association step it keeps open while active, and the per-environment
// switch that hides the style ribbon.
#include "framework/command/sk_msg_target.h"

#include <optional>
#include <string>

#include "framework/command/environment_key.h"
#include "framework/command/interface_holder.h"
#include "framework/command/key_hooks.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "host/control/unit_combo_box.h"
#include "host/control/unit_edit.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/steps.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/registry.h"

// Extends the command target with what must hold while a sketch command is active: ribbons shown,
// an association step open and Esc caught by the process hook. Initialize fixes the start document
// and the style ribbon switch, which later decide the views accepted and the ribbon shown.
// Activate takes things up in an order that Deactivate undoes in reverse, and Recompute closes the
// open step for the time of the engine's run.
IMPLEMENT_DYNAMIC(SkMsgTarget, ZMsgTarget)

namespace {

// Bits 0 and 1 of the host's flags: the ribbons come and go with the command.
constexpr LONG kRibbonFlags = 3;

// The registry's key paths are limited; a longer one names no key.
constexpr std::size_t kMaxKeyPathLength = 255;

// Ribbon dialog templates name these host control classes.
void RegisterRibbonControlClasses() {
  ZButton::RegisterControlClass();
  ZSpacer::RegisterControlClass();
  ZAngleEdit::RegisterControlClass();
  ZDistanceEdit::RegisterControlClass();
  ZNumberEdit::RegisterControlClass();
  ZAngleComboBox::RegisterControlClass();
}

std::optional<std::string> StyleRibbonSwitchPath(const std::string& application, const std::string& environment) {
  std::string path = EnvironmentKeyPath(application, environment) + "\\CmdInfo\\ShowStyleRibbon";
  if (path.size() > kMaxKeyPathLength) return std::nullopt;
  return path;
}

bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

SkMsgTarget::~SkMsgTarget() {
  delete commandRibbon_;
  delete styleRibbon_;
  if (startDocument_ != nullptr) startDocument_->Release();
}

HRESULT SkMsgTarget::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  if (view_ == nullptr) return E_NOINTERFACE;
  // GetDocument writes straight into the member, so a reference kept from an earlier Initialize
  // must go first.
  ReleaseInterface(startDocument_);
  result = view_->GetDocument(&startDocument_);
  if (FAILED(result)) return result;
  RegisterRibbonControlClasses();
  HINSTANCE instance = nullptr;
  GetResourceInstance(&instance);
  if (instance != nullptr) AfxSetResourceHandle(instance);
  showStyleRibbon_ = 1;
  return ReadStyleRibbonSwitch();
}

HRESULT SkMsgTarget::ReadStyleRibbonSwitch() {
  const std::string application = ApplicationProgId();
  InterfaceHolder<IZApplication> app;
  // Without an application object the style ribbon stays on; a failing name query, by contrast,
  // fails Initialize.
  if (FAILED(GetAppObject(IZApplication::iid, app.OutVoid())) || !app) return S_OK;
  BSTR name = nullptr;
  const HRESULT result = app->GetActiveEnvironmentName(&name);
  if (FAILED(result)) return result;
  const std::string environment = platform::BstrToUtf8(name);
  SysFreeString(name);
  if (application.empty()) return S_OK;
  // The key's presence is the switch; it holds no value to read.
  const auto path = StyleRibbonSwitchPath(application, environment);
  if (path && KeyExists(*path)) showStyleRibbon_ = 0;
  return S_OK;
}

HRESULT SkMsgTarget::Activate(LONG flags) {
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  stepOpen_ = BeginAssocStep() != 0;
  // Either bit is enough, so flags of 1, 2 or 3 show the ribbons and 4 leaves them alone.
  if ((flags & kRibbonFlags) != 0) {
    RegisterRibbonControlClasses();
    if (styleRibbon_ != nullptr && showStyleRibbon_ == 1) styleRibbon_->Show();
    if (commandRibbon_ != nullptr) commandRibbon_->Show();
  }
  SetEscapeKeyHook(1, commandManager_);
  return S_OK;
}

HRESULT SkMsgTarget::Deactivate(LONG flags) {
  SetEscapeKeyHook(0, nullptr);
  if ((flags & kRibbonFlags) != 0) {
    if (commandRibbon_ != nullptr) commandRibbon_->Hide();
    if (styleRibbon_ != nullptr && showStyleRibbon_ == 1) styleRibbon_->Hide();
  }
  if (stepOpen_) EndAssocStep();
  stepOpen_ = false;
  return ZMsgTarget::Deactivate(flags);
}

// A view whose document cannot be read is accepted. startDocument_ stays the same while view_
// moves from view to view, and the compare is on raw pointers, so both sides must come from a
// view's GetDocument.
BOOL SkMsgTarget::IsViewAcceptable(IZView* view) {
  if (!ZMsgTarget::IsViewAcceptable(view)) return FALSE;
  if (startDocument_ == nullptr || view == view_) return TRUE;
  InterfaceHolder<IUnknown> document;
  if (FAILED(view->GetDocument(document.Out()))) return TRUE;
  return document.Get() == startDocument_ ? TRUE : FALSE;
}

HRESULT RecomputeInsideOpenStep() {
  BeginAssocStep();
  // The pair just opened and closed is a probe: the inner end's answer is taken as telling whether
  // a step is still open around it. If so, that step is closed, the recompute runs, and a new step
  // is opened in its place even when the recompute failed, so Deactivate still has one to close.
  // With no step around, nothing more is closed or opened.
  const int ownStepOpen = EndAssocStep();
  if (ownStepOpen != 0) EndAssocStep();
  const HRESULT result = RecomputeAssociations();
  if (ownStepOpen != 0) BeginAssocStep();
  return result;
}

HRESULT SkMsgTarget::Recompute() { return RecomputeInsideOpenStep(); }
