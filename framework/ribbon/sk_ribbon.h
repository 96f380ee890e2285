// SkRibbon: the style ribbon that placement and modify commands show beside
// their command ribbon: the document's named line styles, and the colour,
// dash and weight pickers. In placement mode a choice changes the document's
// active line style; in selection mode (after the first select-set message)
// every choice goes to the owner command, which restyles the selection.
#pragma once

#include "framework/ribbon/z_ribbon.h"
#include "host/control/color_picker.h"
#include "host/control/dash_style.h"
#include "host/control/style_dropdown.h"
#include "host/control/weight_dropdown.h"
#include "platform/mfc/string.h"

// A modify command tells its style ribbon that the select set changed:
// lParam = the select set.
inline constexpr UINT kSelectSetChangedMessage = 0x10F8;
// Sent to the owner command in selection mode, wParam 0.
inline constexpr UINT kStyleNameChosenMessage = 0x10E4;    // lParam: const char* const*, the name
inline constexpr UINT kStyleColourChosenMessage = 0x10E5;  // lParam: the COLORREF
inline constexpr UINT kStyleDashChosenMessage = 0x10E6;    // lParam: const tagDashStyleStr*
inline constexpr UINT kStyleWeightChosenMessage = 0x10E7;  // lParam: const double*
// Past the weight: the fill a boundary's style ribbon reports (lParam: the
// fill value), then two value messages that no ribbon of this library sends;
// the modify base only announces the elements as changed for them, so that a
// command with such a value of its own maps the message itself.
inline constexpr UINT kStyleFillChosenMessage = 0x10E8;
inline constexpr UINT kStyleFirstSpareValueMessage = 0x10E9;
inline constexpr UINT kStyleSecondSpareValueMessage = 0x10EA;

// Control ids of the style ribbon in a command's ribbon template.
inline constexpr int kStyleNameComboId = 1099;
inline constexpr int kColourButtonId = 1152;
inline constexpr int kLineStyleButtonId = 1129;
inline constexpr int kWeightButtonId = 1137;
inline constexpr UINT kColourPickerId = 1051;
// A boundary's style ribbon also offers its inside's colour.
inline constexpr int kFillButtonId = 1639;
inline constexpr UINT kFillPickerId = 1052;

// What the last placement ribbon showed; the next ribbon of the library
// starts from it.
struct StyleRibbonValues {
  COLORREF colour = 0x0000FF;
  double weight = 0.35;  // millimetres, the database unit
  int styleIndex = 0;
  tagDashStyleStr dashStyle;
};
StyleRibbonValues& LastStyleRibbonValues();

class SkRibbon : public ZRibbon {
  DECLARE_DYNCREATE(SkRibbon)

 public:
  SkRibbon();
  // In the main frame's ribbon bar.
  SkRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources);
  ~SkRibbon() override;

  HRESULT Show() override;
  HRESULT Hide() override;
  // E_FAIL when the template has no style-name combo box.
  HRESULT SetStyleName(const char* name);
  // E_INVALIDARG without a select set.
  HRESULT OnSelectSetChanged(IUnknown* selectSet);

  int IsInSelectionMode() const { return selectionMode_; }
  const CString& GetStyleName() const { return styleName_; }
  // -1: the selection's colours differ.
  COLORREF GetColour() const { return colour_; }
  // 0: the selection's weights differ.
  double GetWeight() const { return weight_; }
  const tagDashStyleStr& GetDashStyle() const { return dashStyle_; }
  // -1: the selection's dash styles differ.
  int GetStyleIndex() const { return styleIndex_; }
  // The style the ribbon stands on (not counted for the caller), or null.
  IUnknown* GetCurrentStyle() const { return currentStyle_; }
  ZColorPicker& colourPicker() { return colourPicker_; }
  ZStyleDropdown& lineStyleDropdown() { return lineStyleDropdown_; }
  ZWeightDropdown& weightDropdown() { return weightDropdown_; }

 protected:
  HRESULT LoadStyleNames();
  void OnStyleNameSelChange();
  void OnStyleNameKillFocus();
  void OnColorChange();
  LRESULT OnLineStyleChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnWeightChange(WPARAM wParam, LPARAM lParam);
  // The fill colour picked, sent to the owner in selection mode.
  void OnFillChange();
  LRESULT OnSelectSetMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
  // kind: the id of the button whose value changed.
  HRESULT ApplyToActiveStyle(int kind);
  DECLARE_MESSAGE_MAP()

 private:
  // The current style becomes style (counted here).
  void SetCurrentStyle(IUnknown* style);
  // The style's colour, weight and dash style into the fields.
  HRESULT ReadLook(IUnknown* style);
  // The current style's look into the fields and the pickers.
  HRESULT ShowCurrentStyle();
  // The name to the owner in selection mode.
  void SendNameToOwner(const char* name);
  // Walks the selected elements into the fields.
  HRESULT ReadSelection(IUnknown* enumerator);

  ZColorPicker colourPicker_;
  ZStyleDropdown lineStyleDropdown_;
  ZWeightDropdown weightDropdown_;
  // Made only for a template with the fill button.
  ZColorPicker fillPicker_;
  IUnknown* currentStyle_ = nullptr;  // counted
  int selectionMode_ = 0;
  CString styleName_;
  COLORREF colour_ = 0;
  double weight_ = 0.0;
  tagDashStyleStr dashStyle_;
  int styleIndex_ = 0;
};
