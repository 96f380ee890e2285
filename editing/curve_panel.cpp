// Building the curve's panel and style ribbon, and showing the curve's state
// on the panel's two radio groups.
#include "editing/curve_panel.h"

#include "editing/curve_edit_state.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

constexpr UINT kCurvePanel = 6058;
constexpr UINT kOpenCurveStyleRibbon = 6083;
constexpr UINT kClosedCurveStyleRibbon = 6084;

// The continuity buttons by mode: smooth, tangent, corner.
constexpr int kModeButtons[] = {kCurveSmoothButton, kCurveTangentButton, kCurveCornerButton};

void SetChecked(ZRibbon* panel, int button, bool checked) {
  if (const HWND window = panel->GetDlgItem(button)) {
    SendMessage(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace

ZRibbon* CreateCurvePanel(IUnknown* document, ZMsgTarget* owner, HINSTANCE resources) {
  ZButton::RegisterControlClass();
  auto* panel = new ZRibbon(document, owner, kCurvePanel, resources, nullptr);
  for (const int id : {kCurveOpenButton, kCurveClosedButton, kCurveSmoothButton, kCurveTangentButton,
                       kCurveCornerButton}) {
    if (auto* button = dynamic_cast<ZButton*>(panel->GetControl(id))) button->SetButtonStyle(ZButton::kStateButton);
  }
  return panel;
}

SkRibbon* CreateCurveStyleRibbon(IUnknown* document, ZMsgTarget* owner, int closed, HINSTANCE resources) {
  return new SkRibbon(document, owner, closed != 0 ? kClosedCurveStyleRibbon : kOpenCurveStyleRibbon, resources);
}

void ShowCurvePanelStates(ZRibbon* panel, int closed, int mode) {
  if (panel == nullptr) return;
  SetChecked(panel, kCurveOpenButton, closed == 0);
  SetChecked(panel, kCurveClosedButton, closed != 0);
  // A mode outside the three leaves the continuity buttons as they are.
  if (mode < kContinuitySmooth || mode > kContinuityCorner) return;
  for (int each = kContinuitySmooth; each <= kContinuityCorner; ++each) {
    SetChecked(panel, kModeButtons[each], mode == each);
  }
}
