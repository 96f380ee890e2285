// SkMsgTarget: the base of every sketch command with ribbons. On top of the
// root command target it shows and hides the command's ribbons with the
// command, keeps an association step open while the command is active,
// confines the command to the document it was started in and takes Esc
// through the process's keyboard hook.
#pragma once

#include "framework/command/msg_target.h"

class ZRibbon;
class SkRibbon;

// Runs the recompute asked for inside the command's open association step,
// which stays open afterwards.
HRESULT RecomputeInsideOpenStep();

class SkMsgTarget : public ZMsgTarget {
  DECLARE_DYNAMIC(SkMsgTarget)

 public:
  SkMsgTarget() = default;
  explicit SkMsgTarget(IUnknown* outer) : ZMsgTarget(outer) {}
  ~SkMsgTarget() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  // Only views of the document of the command's first view.
  BOOL IsViewAcceptable(IZView* view) override;
  // Runs the association engine's recompute outside the command's own step,
  // which is open again afterwards.
  HRESULT Recompute() override;

 protected:
  // Both created by the subclass and deleted with the command.
  ZRibbon* commandRibbon_ = nullptr;
  SkRibbon* styleRibbon_ = nullptr;
  // Cleared for environments whose options switch the style ribbon off.
  int showStyleRibbon_ = 1;
  // The document of the view given at Initialize, held.
  IUnknown* startDocument_ = nullptr;
  // Whether Activate was given its step: only a step that was opened is
  // closed again.
  bool stepOpen_ = false;

 private:
  // Settles showStyleRibbon_ from the application's per-environment options.
  HRESULT ReadStyleRibbonSwitch();
};
