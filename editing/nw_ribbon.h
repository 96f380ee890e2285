// NWRibbon: the select tool's ribbon, two pairs of state buttons that choose
// what a pick takes (elements or their members) and what a fence takes
// (inside, or inside and crossing). The tool hears a click as WM_COMMAND.
#pragma once

#include "framework/ribbon/z_ribbon.h"

inline constexpr UINT kSelectRibbonTemplate = 6008;
inline constexpr int kPickElementsButton = 1094;
inline constexpr int kPickMembersButton = 1089;
inline constexpr int kFenceInsideButton = 1104;
inline constexpr int kFenceCrossingButton = 1108;

// The button of each pair shown pressed.
struct SelectModeButtons {
  int pickButton;
  int fenceButton;
};

// What a click on one of the ribbon's buttons sets in the tool.
struct SelectModeButton {
  int button;
  bool setsPickMode;  // else the fence mode
  int mode;
};
// Null for a button the ribbon does not have.
const SelectModeButton* FindSelectModeButton(int button);

class NWRibbon : public ZRibbon {
  DECLARE_DYNCREATE(NWRibbon)

 public:
  NWRibbon();
  // bar null: the main frame's ribbon bar. The pressed buttons are the
  // tool's modes from the start.
  NWRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar,
           SelectModeButtons pressed);

  HRESULT Hide() override;
  HRESULT Show() override;

  // Presses the given button of each pair and releases the other.
  void FollowModes(SelectModeButtons pressed);

  int IsHidden() const { return hidden_; }

 private:
  void SetChecked(int button, bool checked);

  int hidden_ = 1;
};
