// SkExtendToNextCmd: the extend-to-next command ("Extend_to_Next_Command").
// An open element grows at the end nearer the pointer until it meets the
// next element in view: the user hovers, sees the extension lit and clicks,
// or drags a stroke across elements, each of which grows at the crossing.
// The element extends itself through its extend service.
#pragma once

#include "host/elements/iz_extend_curve2d.h"
#include "transform/trim_family_command.h"

class SkExtendToNextCmd : public TrimFamilyCommand {
  DECLARE_DYNCREATE(SkExtendToNextCmd)

 public:
  static constexpr int kIdlePrompt = 57639;
  static constexpr int kLitPrompt = 57640;
  static constexpr int kStrokePrompt = 57641;

  SkExtendToNextCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT Commit() override;
  HRESULT AfterCommit() override;

 protected:
  LRESULT OnLButtonDown(WPARAM keyFlags, LPARAM point) { return StartStroke(keyFlags, point); }
  LRESULT OnLButtonUp(WPARAM keyFlags, LPARAM point) { return FinishButtonUp(keyFlags, point); }
  LRESULT OnMouseMove(WPARAM keyFlags, LPARAM point);
  DECLARE_MESSAGE_MAP()

 private:
  // Every element in the view: what an extension may run into.
  HRESULT CollectVisibleElements();
  HRESULT AlongStroke() override;
  bool StepAdvanced() const override { return extension_.lit(); }
  HRESULT ClickStep() override { return extension_.lit() ? Commit() : S_FALSE; }
  HRESULT ExtendAtCrossing(const StrokeCrossing& crossing);

  LitPiece<IZExtendCurve2d> extension_{kHiliteExtendPiece};
  LocatedElements visible_;
};
