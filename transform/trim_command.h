// SkTrimCmd: the trim command ("Trim_Command"). The piece of an element
// between its nearest crossings with other elements goes: the user hovers,
// sees the piece lit and clicks, or drags a stroke across elements, each of
// which loses the piece the stroke crosses, in the order along the stroke.
// The element cuts itself through its trim service.
#pragma once

#include "host/elements/iz_trim_curve2d.h"
#include "transform/trim_family_command.h"

class SkTrimCmd : public TrimFamilyCommand {
  DECLARE_DYNCREATE(SkTrimCmd)

 public:
  static constexpr int kIdlePrompt = 12242;
  static constexpr int kLitPrompt = 12192;
  static constexpr int kStrokePrompt = 12240;

  SkTrimCmd();

  HRESULT OnIdle(LONG count) override;
  HRESULT Commit() override;
  HRESULT AfterCommit() override;

 protected:
  LRESULT OnLButtonDown(WPARAM keyFlags, LPARAM point) { return StartStroke(keyFlags, point); }
  LRESULT OnLButtonUp(WPARAM keyFlags, LPARAM point) { return FinishButtonUp(keyFlags, point); }
  LRESULT OnMouseMove(WPARAM keyFlags, LPARAM point);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT AlongStroke() override;
  bool StepAdvanced() const override { return piece_.lit(); }
  HRESULT ClickStep() override { return piece_.lit() ? Commit() : S_FALSE; }
  HRESULT TrimAtCrossing(const StrokeCrossing& crossing, StrokeCrossingList* crossings);

  LitPiece<IZTrimCurve2d> piece_{kHiliteTrimPiece};
};
