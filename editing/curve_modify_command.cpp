// The curve modify command's ribbons and buttons: the two radio groups
// follow CurveEditState at every idle refresh, a button that changes the
// state is reported to the handle object, and the node-step buttons are
// enabled while the selected node has a neighbour that way.
#include "editing/curve_modify_command.h"

#include "catalogue/class_ids.h"
#include "editing/curve_edit_state.h"
#include "editing/curve_panel.h"
#include "editing/master_service_command.h"
#include "framework/command/catalogue_factory.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/zengine/iz_command_manager.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

IMPLEMENT_DYNAMIC(SkMCurveSupport, SkGeomModify)
IMPLEMENT_DYNCREATE(SkModCurveCmd, SkMCurveSupport)

namespace {

constexpr int kCurveContextSubmenu = 2;

// The continuity buttons by mode: smooth, tangent, corner.
constexpr int kModeButtons[] = {kCurveSmoothButton, kCurveTangentButton, kCurveCornerButton};

const CatalogueFactory g_factory{catalogue::CLSID_SkModCurveCmd, RUNTIME_CLASS(SkModCurveCmd)};

}  // namespace

BEGIN_MESSAGE_MAP(SkMCurveSupport, SkGeomModify)
  MapNotification<&SkMCurveSupport::OnOpenClicked>(BN_CLICKED, kCurveOpenButton),
  MapNotification<&SkMCurveSupport::OnClosedClicked>(BN_CLICKED, kCurveClosedButton),
  MapNotification<&SkMCurveSupport::OnSmoothClicked>(BN_CLICKED, kCurveSmoothButton),
  MapNotification<&SkMCurveSupport::OnTangentClicked>(BN_CLICKED, kCurveTangentButton),
  MapNotification<&SkMCurveSupport::OnCornerClicked>(BN_CLICKED, kCurveCornerButton),
  MapNotification<&SkMCurveSupport::OnPreviousClicked>(BN_CLICKED, kCurvePreviousNodeButton),
  MapNotification<&SkMCurveSupport::OnNextClicked>(BN_CLICKED, kCurveNextNodeButton),
END_MESSAGE_MAP()

SkMCurveSupport::SkMCurveSupport()
    : SkGeomModify(ModifyRowOf(catalogue::CLSID_SkModCurveCmd)),
      closed_(CurveEditState::Instance().closed()),
      continuityMode_(CurveEditState::Instance().continuityMode()) {}

HRESULT SkMCurveSupport::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkGeomModify::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  BuildRibbons();
  return result;
}

// The ribbons live as long as the command, so that a command suspended and
// resumed with the select tool still has them. They go from the bar while
// another command runs, as the select tool's own ribbon does.
HRESULT SkMCurveSupport::Activate(LONG flags) {
  CurveEditState::Instance().SetRibbon(commandRibbon_);
  const HRESULT result = SkGeomModify::Activate(flags);
  if (styleRibbon_ != nullptr && showStyleRibbon_ != 0) styleRibbon_->Show();
  if (commandRibbon_ != nullptr) commandRibbon_->Show();
  return result;
}

HRESULT SkMCurveSupport::Deactivate(LONG flags) {
  const HRESULT result = SkGeomModify::Deactivate(flags);
  if (styleRibbon_ != nullptr) styleRibbon_->Hide();
  if (commandRibbon_ != nullptr) commandRibbon_->Hide();
  CurveEditState& state = CurveEditState::Instance();
  if (state.ribbon() == commandRibbon_) state.SetRibbon(nullptr);
  return result;
}

HRESULT SkMCurveSupport::OnIdle(LONG count) {
  const HRESULT result = SkGeomModify::OnIdle(count);
  if (FAILED(result) || commandRibbon_ == nullptr) return result;
  const CurveEditState& state = CurveEditState::Instance();
  // A mode outside the three leaves the buttons as they are.
  if (state.continuityMode() >= kContinuitySmooth && state.continuityMode() <= kContinuityCorner) {
    continuityMode_ = state.continuityMode();
  }
  closed_ = state.closed();
  ShowStates();
  CurveEditState::Instance().EnableNodeStepButtons();
  return result;
}

void SkMCurveSupport::BuildRibbons() {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  styleRibbon_ = CreateCurveStyleRibbon(document_, this, closed_, resources);
  commandRibbon_ = CreateCurvePanel(document_, this, resources);
  CurveEditState& state = CurveEditState::Instance();
  state.SetRibbon(commandRibbon_);
  state.EnableNodeStepButtons();
  ShowStates();
}

void SkMCurveSupport::ShowStates() { ShowCurvePanelStates(commandRibbon_, closed_, continuityMode_); }

// The open and the closed curve have style ribbons of their own.
void SkMCurveSupport::SwapStyleRibbon() {
  if (commandRibbon_ == nullptr || styleRibbon_ == nullptr) return;
  styleRibbon_->Hide();
  commandRibbon_->Hide();
  delete styleRibbon_;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  styleRibbon_ = CreateCurveStyleRibbon(document_, this, closed_, resources);
  if (showStyleRibbon_ != 0) styleRibbon_->Show();
  commandRibbon_->Show();
  InvalidateRect(commandRibbon_->GetSafeHwnd(), nullptr, TRUE);
  UpdateWindow(commandRibbon_->GetSafeHwnd());
}

void SkMCurveSupport::SetClosed(int closed) {
  const int closedBefore = closed_;
  // The button of the state the curve already has reports nothing.
  if (closed_ == closed) {
    ShowStates();
    return;
  }
  closed_ = closed;
  ShowStates();
  SwapStyleRibbon();
  Report(closed != 0 ? kCurveClosedButton : kCurveOpenButton, closedBefore, continuityMode_);
}

void SkMCurveSupport::SetMode(int mode) {
  const int modeBefore = continuityMode_;
  if (continuityMode_ == mode) {
    ShowStates();
    return;
  }
  continuityMode_ = mode;
  ShowStates();
  Report(kModeButtons[mode], closed_, modeBefore);
}

void SkMCurveSupport::Report(int controlId, int closedBefore, int modeBefore) {
  HRESULT result = E_FAIL;
  if (commandManager_ != nullptr) {
    LRESULT answer = 0;
    result = commandManager_->SendNotify(0, document_, view_, kHandleRibbonNotification,
                                         static_cast<WPARAM>(controlId), 0, &answer);
  }
  if (SUCCEEDED(result)) {
    Refresh();
    return;
  }
  // The handle object did not take the change: the panel shows the curve as it is.
  const bool closedChanged = closed_ != closedBefore;
  closed_ = closedBefore;
  continuityMode_ = modeBefore;
  ShowStates();
  if (closedChanged) SwapStyleRibbon();
}

void SkMCurveSupport::OnOpenClicked() { SetClosed(0); }
void SkMCurveSupport::OnClosedClicked() { SetClosed(1); }
void SkMCurveSupport::OnSmoothClicked() { SetMode(kContinuitySmooth); }
void SkMCurveSupport::OnTangentClicked() { SetMode(kContinuityTangent); }
void SkMCurveSupport::OnCornerClicked() { SetMode(kContinuityCorner); }
void SkMCurveSupport::OnPreviousClicked() { Report(kCurvePreviousNodeButton, closed_, continuityMode_); }
void SkMCurveSupport::OnNextClicked() { Report(kCurveNextNodeButton, closed_, continuityMode_); }

SkModCurveCmd::SkModCurveCmd() = default;

int SkModCurveCmd::GetContextMenuIndex() { return kCurveContextSubmenu; }
