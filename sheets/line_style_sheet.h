// LineStyleSheet: the modal sheet in which a line style is made (mode new),
// changed (mode modify) or shown (mode properties): a name page and a page
// of colour, width and dash pattern.
#pragma once

#include <string>
#include <vector>

#include "host/control/color_combo_box.h"
#include "host/control/style_combo_box.h"
#include "host/control/unit_combo_box.h"
#include "host/styles/iz_line_style.h"
#include "host/textkit/user_text.h"
#include "platform/mfc/property_sheet.h"

enum class LineStyleSheetMode { kNew = 0, kModify = 1, kProperties = 2 };

// What the sheet and both pages share; the caller owns the two styles.
struct LineStyleSheetState {
  LineStyleSheetMode mode = LineStyleSheetMode::kNew;
  IZLineStyle* baseStyle = nullptr;    // counted: new: the parent; modify: the parent; properties: shown
  GUserText baseName;                  // new and modify
  IZLineStyle* targetStyle = nullptr;  // counted: new: made on OK; modify: the edited style
  GUserText styleName;                 // modify
  IUnknown* document = nullptr;        // not counted
};

class LineStyleNameDlg : public CPropertyPage {
  DECLARE_DYNAMIC(LineStyleNameDlg)

 public:
  explicit LineStyleNameDlg(LineStyleSheetState& state);
  BOOL OnInitDialog() override;

  // Every style name but the edited one's: what a name may not repeat,
  // though the based-on list leaves out the edited style's descendants.
  std::vector<std::string> taken;

 private:
  LineStyleSheetState& state_;
};

class LineStylePropertiesDlg : public CPropertyPage {
  DECLARE_DYNAMIC(LineStylePropertiesDlg)

 public:
  LineStylePropertiesDlg(LineStyleSheetState& state, LineStyleNameDlg* namePage);
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  // What the page shows, or would show had it been opened: the source
  // style's look, or black, 0 and solid without one.
  HRESULT ChosenLook(COLORREF* colour, double* width, tagDashStyleStr* dash);

  ZColorComboBox color;
  ZUnitComboBox width;
  ZStyleComboBox dash;

 private:
  IZLineStyle* Source() const;

  LineStyleSheetState& state_;
  LineStyleNameDlg* namePage_;  // null in mode properties
};

class LineStyleSheet : public CPropertySheet {
  DECLARE_DYNAMIC(LineStyleSheet)

 public:
  explicit LineStyleSheet(LineStyleSheetState& state);
  INT_PTR DoModal() override;
  int OnCreate() override;
  void OnOK() override;

 private:
  // The name checked, the style made or renamed, and its look written; a
  // failure keeps the sheet open.
  HRESULT WriteStyle();

  LineStyleSheetState& state_;
  LineStyleNameDlg namePage_;
  LineStylePropertiesDlg propertiesPage_;
};
