// SkCornerTrimCmd: the corner-trim command ("Corner_Trim_Command"). Two
// elements are cut back or drawn out to meet in a corner: the user points
// at the first (shown in the selection colour) and clicks, then points at
// the second, sees the corner lit and clicks; or drags a stroke across both.
// The second element works the corner out through its extend service.
#pragma once

#include "framework/display/display_elements.h"
#include "host/elements/iz_extend_curve2d.h"
#include "transform/trim_family_command.h"

class SkCornerTrimCmd : public TrimFamilyCommand {
  DECLARE_DYNCREATE(SkCornerTrimCmd)

 public:
  static constexpr int kFirstPrompt = 57642;
  static constexpr int kSecondPrompt = 57643;
  static constexpr int kStrokePrompt = 57644;

  SkCornerTrimCmd();
  ~SkCornerTrimCmd() override;

  HRESULT OnIdle(LONG count) override;
  HRESULT AfterCommit() override;

 protected:
  LRESULT OnLButtonDown(WPARAM keyFlags, LPARAM point);
  LRESULT OnLButtonUp(WPARAM keyFlags, LPARAM point) { return FinishButtonUp(keyFlags, point); }
  LRESULT OnMouseMove(WPARAM keyFlags, LPARAM point);
  DECLARE_MESSAGE_MAP()

 private:
  // The element under the pixel becomes the first one, shown.
  HRESULT TakeFirstAt(POINT pixel);
  void DropFirst();
  HRESULT LightCornerAt(POINT pixel);
  bool StepAdvanced() const override { return firstFixed_ != 0; }
  // A click fixes the first element, or applies the lit corner.
  HRESULT ClickStep() override;
  HRESULT AlongStroke() override;

  // Lit by the second element, whose service it holds.
  LitPiece<IZExtendCurve2d> corner_{kHiliteExtendPiece};
  ZSelectedElement firstShown_;
  IZExtendCurve2d* first_ = nullptr;  // held
  Point2d firstPick_{};
  int firstFixed_ = 0;
};
