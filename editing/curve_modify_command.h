// The curve modify command: while B-splines are selected its ribbon is a
// panel of buttons (open, closed, smooth, tangent, corner, previous and next
// node). It changes no curve itself: each button is reported to the command
// manager, the curve's handle object carries it out, and the idle refresh
// shows the state the handle object left in CurveEditState.
#pragma once

#include "editing/geom_modify.h"

class SkMCurveSupport : public SkGeomModify {
  DECLARE_DYNAMIC(SkMCurveSupport)

 public:
  SkMCurveSupport();
  ~SkMCurveSupport() override = default;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;

  int closed() const { return closed_; }
  int continuityMode() const { return continuityMode_; }

 protected:
  void OnOpenClicked();
  void OnClosedClicked();
  void OnSmoothClicked();
  void OnTangentClicked();
  void OnCornerClicked();
  void OnPreviousClicked();
  void OnNextClicked();
  DECLARE_MESSAGE_MAP()

 private:
  // The style ribbon of the open or the closed curve and the button panel,
  // registered in CurveEditState.
  void BuildRibbons();
  // The two radio groups show closed_ and continuityMode_.
  void ShowStates();
  void SwapStyleRibbon();
  void SetClosed(int closed);
  void SetMode(int mode);
  // Tells the handle object; a refused report puts the state shown before back.
  void Report(int controlId, int closedBefore, int modeBefore);

  int closed_;
  int continuityMode_;
};

// The creatable command: its menu is submenu 2 of the context menu.
class SkModCurveCmd : public SkMCurveSupport {
  DECLARE_DYNCREATE(SkModCurveCmd)

 public:
  SkModCurveCmd();
  int GetContextMenuIndex() override;
};
