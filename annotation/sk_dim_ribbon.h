// SkDimRibbon: a section of the dimension commands' ribbon. Beyond a plain
// ribbon it lists the document's dimension styles and the precisions of a
// kind of dimension, makes its check buttons keep their state, and passes
// the commands of a context menu on to a linked window.
#pragma once

#include "framework/ribbon/z_ribbon.h"

inline constexpr int kDimStyleCombo = 1156;
inline constexpr int kDimPrecisionCombo = 1259;
// Sent to the owner for the menu commands 32783 and 32785: wParam the
// section's template, lParam the command.
inline constexpr UINT kDimRibbonMenuMessage = 1524;

class SkDimRibbon : public ZRibbon {
  DECLARE_DYNCREATE(SkDimRibbon)

 public:
  SkDimRibbon();
  // A section of the main frame's ribbon bar.
  SkDimRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources);

  // The document's dimension styles, the active one in the edit part (an
  // "ANSI" style is made and activated when none is active). 1 when a name
  // was listed, else 0, also on failure.
  int FillStyleList();
  // subType: a dimension sub-type, 0 when mixed (the selection is cleared).
  HRESULT FillPrecisionList(int subType, int unitMode, HINSTANCE resources);
  int AddPrecisionStrings(HWND combo, HINSTANCE resources, int angular, int unitMode);
  int SetLinkedWindow(CWnd* window);

  UINT GetTemplateId() const { return templateId_; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CWnd* linkedWindow_ = nullptr;  // not owned
  UINT templateId_ = 0;
};
