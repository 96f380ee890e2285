// The select tool's ribbon: its state buttons, the pair each belongs to, and
// the hidden flag the tool reads.
#include "editing/nw_ribbon.h"

#include "editing/select_picker.h"
#include "host/control/button.h"
#include "platform/win32/messages.h"

// Shows the tool's pick and fence modes as two pairs of state buttons and maps a button back to
// the mode it sets. The constructor prepares the buttons and presses those of the current modes;
// later changes come through FollowModes.
IMPLEMENT_DYNCREATE(NWRibbon, ZRibbon)

namespace {

constexpr SelectModeButton kModeButtons[] = {
    {kPickElementsButton, true, kPickTopLevel},
    {kPickMembersButton, true, kPickMembers},
    {kFenceInsideButton, false, kFenceInside},
    {kFenceCrossingButton, false, kFenceCrossing},
};

// The template's buttons are host buttons; the tool is no command that registers them.
UINT WithButtonClass(UINT templateId) {
  // This runs while the arguments for the base constructor are evaluated, so the control class is
  // registered before the base can create the template's buttons.
  ZButton::RegisterControlClass();
  return templateId;
}

}  // namespace

// The result points into a constant table, so it stays valid and the caller must not free it.
const SelectModeButton* FindSelectModeButton(int button) {
  for (const SelectModeButton& entry : kModeButtons) {
    if (entry.button == button) return &entry;
  }
  return nullptr;
}

NWRibbon::NWRibbon() = default;

NWRibbon::NWRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar,
                   SelectModeButtons pressed)
    : ZRibbon(document, owner, WithButtonClass(templateId), resources, bar) {
  for (const SelectModeButton& entry : kModeButtons) {
    if (auto* button = dynamic_cast<ZButton*>(GetControl(entry.button))) button->SetButtonStyle(ZButton::kStateButton);
  }
  FollowModes(pressed);
}

HRESULT NWRibbon::Hide() {
  hidden_ = 1;
  return ZRibbon::Hide();
}

HRESULT NWRibbon::Show() {
  hidden_ = 0;
  return ZRibbon::Show();
}

void NWRibbon::FollowModes(SelectModeButtons pressed) {
  // Exactly one button of each pair ends up pressed: any value other than kPickElementsButton
  // presses the members button, and the fence pair works alike.
  const bool elements = pressed.pickButton == kPickElementsButton;
  SetChecked(kPickElementsButton, elements);
  SetChecked(kPickMembersButton, !elements);
  const bool inside = pressed.fenceButton == kFenceInsideButton;
  SetChecked(kFenceInsideButton, inside);
  SetChecked(kFenceCrossingButton, !inside);
}

void NWRibbon::SetChecked(int button, bool checked) {
  if (const HWND window = GetDlgItem(button)) {
    SendMessage(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
