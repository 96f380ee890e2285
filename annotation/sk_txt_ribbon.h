// SkTxtRibbon: a ribbon of the text commands. On the main text ribbon it
// makes the toggles keep their pressed state. The size ribbon with its bar,
// which the text and modify-text commands both show under the main ribbon,
// is a TextSizeBar.
#pragma once

#include <memory>

#include "framework/ribbon/z_ribbon.h"

inline constexpr UINT kMainTextRibbon = 6067;
inline constexpr UINT kCalloutRibbon = 6039;
inline constexpr UINT kTextSizeRibbon = 6038;
inline constexpr UINT kTextSizeBar = 6019;

// The size ribbon's fields, in focus order.
inline constexpr int kTextHeightField = 1384;
inline constexpr int kTextWidthField = 1390;
inline constexpr int kTextAngleField = 1396;
inline constexpr int kTextSizeFields[3] = {kTextHeightField, kTextWidthField, kTextAngleField};

// The smallest side of a text box the commands make or type, and the
// first offset of a dragged box's opposite corner.
inline constexpr double kLeastTextBoxSide = 0.01;

// The toggle that shows and hides the size ribbon, and the fourth style toggle.
inline constexpr int kTextSizeToggle = 1202;
inline constexpr int kTextStrikeToggle = 1196;

class SkTxtRibbon : public ZRibbon {
  DECLARE_DYNAMIC(SkTxtRibbon)

 public:
  SkTxtRibbon(IUnknown* site, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar);

  UINT GetTemplateId() const { return templateId_; }
  // Whether button id of the ribbon is pressed in (its state's bit 0x100).
  bool IsPressed(int id);
  void SetCheck(int id, int checked);

 private:
  UINT templateId_;
};

// The two radio pairs of the size ribbon (20259/20260 and 20261/20262):
// what each pair stands for is not settled, so the commands only keep and
// show the choices. While a text is edited a click changes the shown choice
// alone; otherwise the stored one too, which the next restart shows.
class TextRadioPairs {
 public:
  static constexpr int kFirstButton = 20259;
  static constexpr int kLastButton = 20262;
  void Click(int button, bool editing);
  void Restart() { shown_[0] = stored_[0], shown_[1] = stored_[1]; }
  // BM_SETCHECK on the four buttons from the shown choices.
  void ShowChecks(SkTxtRibbon* ribbon) const;

 private:
  int stored_[2] = {};
  int shown_[2] = {};
};

// The size ribbon in a bar of its own docked under the main ribbon, hidden
// until shown.
class TextSizeBar {
 public:
  // No bar (and no ribbon) without a main frame.
  TextSizeBar(IUnknown* site, ZMsgTarget* owner, HINSTANCE resources);
  ~TextSizeBar();
  TextSizeBar(const TextSizeBar&) = delete;
  TextSizeBar& operator=(const TextSizeBar&) = delete;

  SkTxtRibbon* ribbon() const { return ribbon_.get(); }
  void Show();
  void Hide();

 private:
  std::unique_ptr<ZDialogBar> bar_;
  std::unique_ptr<SkTxtRibbon> ribbon_;
};
