// The common page behaviour: combo boxes filled from the table, each field
// exchanged only when no flag set is given or its gate is uniform, and a
// control's change marking its triplet and the page.
#include "annotation/dim_par_page.h"

#include <cstdio>

#include "annotation/dim_par_sheet.h"
#include "host/control/combo_exchange.h"
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "host/textkit/user_text.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/trace.h"
#include "platform/com/bstr.h"

// Runs a dimension page from its control table. OnInitDialog finds the sheet and its flag set,
// prepares the controls and then lets the base load them; until it has run, record() has no sheet
// to read. DoDataExchange moves the fields whose gate allows it between the controls and the
// sheet's working record. OnCommand marks a changed control's triplet, which also opens a gate on
// that triplet, so the new value is stored at the next save.
IMPLEMENT_DYNAMIC(DimParPage, CPropertyPage)

namespace {

// Red is the low byte, as COLORREF requires: Rgb(0, 0, 255) is 0xFF0000, pure blue.
constexpr COLORREF Rgb(int red, int green, int blue) {
  return static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

constexpr int kShortTextLength = 8;
constexpr UINT kLargestByte = 255;

LRESULT ItemData(HWND combo, int index) { return SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0); }

// The index of the first item carrying the data; -1 none.
int FindComboItem(HWND combo, LRESULT data) {
  const auto count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    if (ItemData(combo, index) == data) return index;
  }
  return -1;
}

void AddComboItem(HWND combo, const char* text, LRESULT data) {
  const LRESULT index = SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // The data goes to the index the box returned, which need not be the last one in a sorted box. A
  // negative result means that nothing was added.
  if (index >= 0) SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
}

bool IsRadio(DimExchange exchange) {
  return exchange == DimExchange::kRadioTriplet || exchange == DimExchange::kRadioPair ||
         exchange == DimExchange::kRadioPairInverse;
}

bool IsCombo(DimExchange exchange) {
  return exchange == DimExchange::kCodeCombo || exchange == DimExchange::kPrecisionCombo ||
         exchange == DimExchange::kColorCombo;
}

// The notification by which a control reports the user's change.
bool ReportsChange(const DimControl& control, int id, WORD code) {
  // A radio group has one row under its first button's identifier, so a click is looked up among
  // all its buttons.
  if (IsRadio(control.exchange)) {
    if (code != BN_CLICKED) return false;
    for (int button : control.buttons) {
      if (button == id) return true;
    }
    return false;
  }
  if (control.id != id) return false;
  switch (control.exchange) {
    case DimExchange::kCheck:
      return code == BN_CLICKED;
    case DimExchange::kShortText:
    case DimExchange::kByteNumber:
    case DimExchange::kPlainNumber:
    case DimExchange::kUnitEdit:
      return code == EN_UPDATE;
    case DimExchange::kNone:
      // A row without an exchange does not tell what kind of control it is, so the change
      // notifications of edits, combo boxes and buttons all count.
      return code == EN_UPDATE || code == CBN_SELCHANGE || code == BN_CLICKED;
    default:
      return code == CBN_SELCHANGE;
  }
}

}  // namespace

const std::array<COLORREF, 16> DimParPage::kColors = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),     Rgb(0, 128, 0),     Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128),   Rgb(128, 128, 0),   Rgb(128, 128, 128),
    Rgb(192, 192, 192), Rgb(0, 0, 255),     Rgb(0, 255, 0),     Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255),   Rgb(255, 255, 0),   Rgb(255, 255, 255)};

// Pages edit the sheet's working record directly and keep no copy. The sheet pointer is not tested
// here, so this is valid only after OnInitDialog has found the sheet.
DimStyleRecord& DimParPage::record() const { return sheet_->data().working; }

BOOL DimParPage::OnInitDialog() {
  sheet_ = dynamic_cast<CDimParSheet*>(CWnd::FromHandlePermanent(GetParent(m_hWnd)));
  if (sheet_ == nullptr) return FALSE;
  sheet_->GetFlags(&flags_);
  for (const DimControl& control : controls_) {
    if (control.exchange == DimExchange::kUnitEdit) {
      auto edit = std::make_unique<ZDistanceEdit>();
      // The object is kept only if it took over the edit window; otherwise it is destroyed at the
      // end of this block, and ExchangeControl later finds no unit edit there.
      if (edit->SubclassWindow(GetDlgItem(control.id))) unitEdits_.push_back(std::move(edit));
    }
    if (IsCombo(control.exchange)) Fill(control);
    if (control.disabled) EnableWindow(GetDlgItem(control.id), FALSE);
  }
  // Comes last because the base loads the controls through DoDataExchange: the combo boxes must
  // already hold their items and the unit edits must be attached, or there would be nothing to
  // select or set.
  return CPropertyPage::OnInitDialog();
}

void DimParPage::Fill(const DimControl& control) {
  const HWND combo = GetDlgItem(control.id);
  if (combo == nullptr) return;
  if (control.exchange == DimExchange::kColorCombo) {
    for (COLORREF color : kColors) AddComboItem(combo, ColorItemText(control.id), static_cast<LRESULT>(color));
    return;
  }
  // Without a flag set every box is filled. The two conditional fills index the flags by the gate,
  // so a row using them needs a gate of 0 or more.
  const bool filled = flags_ == nullptr || control.fill == DimFill::kAlways ||
                      (control.fill == DimFill::kIfApplicable ? (*flags_)[control.gate].applicable
                                                              : (*flags_)[control.gate].uniform) != 0;
  if (!filled) {
    EnableWindow(combo, FALSE);
    return;
  }
  // This choice must agree with the one in ExchangeControl, which picks the precision table by the
  // same unit mode; otherwise the codes would be looked up among the wrong items.
  const bool first = control.exchange != DimExchange::kPrecisionCombo || record().Number(DimField::kUnitMode) == 1;
  for (int item : first ? control.items : control.otherItems) {
    GUserText text;
    // The item number serves twice, as the string resource to show and as the item data by which
    // ExchangeCode finds the entry again.
    text.LoadString(AfxGetResourceHandle(), static_cast<UINT>(item));
    AddComboItem(combo, text.Narrow().c_str(), item);
  }
}

void DimParPage::DoDataExchange(CDataExchange* exchange) {
  for (const DimControl& control : controls_) {
    // If the selected dimensions differ in driving colour, triplet 5 is not uniform and the box is
    // skipped in both directions: it shows no value, and a save does not overwrite the differing
    // ones. Once the user picks a colour, MarkDimChanged makes the triplet uniform and the choice
    // is stored.
    if (control.gate >= 0 && !DimFieldExchanged(flags_, control.gate)) continue;
    ExchangeControl(exchange, control);
  }
}

const DimControl* DimParPage::Find(int id) const {
  for (const DimControl& control : controls_) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// Lets a page refresh or store a single control at once. The gate is not consulted, so a field
// that differs among the dimensions is exchanged as well; an unknown identifier or a page without
// a window does nothing.
void DimParPage::ExchangeControlById(BOOL save, int id) {
  const DimControl* control = Find(id);
  if (control == nullptr || m_hWnd == nullptr) return;
  CDataExchange exchange(this, save);
  ExchangeControl(&exchange, *control);
}

void DimParPage::ExchangeControl(CDataExchange* exchange, const DimControl& control) {
  DimStyleRecord& fields = record();
  const BOOL save = exchange->m_bSaveAndValidate;
  switch (control.exchange) {
    case DimExchange::kCodeCombo:
      ExchangeCode(exchange, control, *control.table, control.field);
      return;
    case DimExchange::kPrecisionCombo: {
      const bool first = fields.Number(DimField::kUnitMode) == 1;
      // The two members of a pair must be neighbours in DimField: unit mode 1 uses the named
      // field, any other mode the one after it.
      const auto member = static_cast<DimField>(static_cast<int>(control.field) + (first ? 0 : 1));
      ExchangeCode(exchange, control, first ? dim_codes::kPrecision1 : dim_codes::kPrecision2, member);
      return;
    }
    case DimExchange::kColorCombo:
      ExchangeColor(exchange, control);
      return;
    case DimExchange::kShortText: {
      if (!save) {
        if (const HWND edit = GetDlgItem(control.id)) {
          SetWindowText(edit, platform::Utf16ToUtf8(fields.Text(control.field)).c_str());
        }
        return;
      }
      CString text;
      DDX_Text(exchange, control.id, text);
      DDV_MaxChars(exchange, text, kShortTextLength);
      // Text of more than 8 characters fails the check above, and the field then keeps its former
      // text.
      if (!exchange->Failed() && GetDlgItem(control.id) != nullptr) {
        fields.SetText(control.field, GUserText(std::string_view(text)).Wide());
      }
      return;
    }
    case DimExchange::kByteNumber: {
      auto value = static_cast<UINT>(fields.Number(control.field));
      DDX_Text(exchange, control.id, value);
      DDV_MinMaxUInt(exchange, value, 0, kLargestByte);
      // An entry such as 256 fails the range check and is not stored.
      if (save && !exchange->Failed()) fields.SetNumber(control.field, value);
      return;
    }
    case DimExchange::kCheck: {
      // Any nonzero field shows as checked, and saving it then writes 1.
      int state = fields.Number(control.field) != 0 ? 1 : 0;
      DDX_Check(exchange, control.id, state);
      // The field holds 0 or 1: only a checked box is on.
      if (save && !exchange->Failed()) fields.SetNumber(control.field, state == 1 ? 1 : 0);
      return;
    }
    case DimExchange::kRadioTriplet:
      ExchangeRadio(exchange, control, 1, 3, false);
      return;
    case DimExchange::kRadioPair:
      ExchangeRadio(exchange, control, 1, 2, false);
      return;
    case DimExchange::kRadioPairInverse:
      ExchangeRadio(exchange, control, 0, 1, true);
      return;
    case DimExchange::kPlainNumber: {
      double value = fields.Number(control.field);
      DDX_Text(exchange, control.id, value);
      if (save && !exchange->Failed()) fields.SetNumber(control.field, value);
      return;
    }
    case DimExchange::kUnitEdit: {
      auto* edit = dynamic_cast<ZUnitEdit*>(CWnd::FromHandlePermanent(GetDlgItem(control.id)));
      // If no unit edit was attached to the window, the field is left alone rather than set to a
      // made-up value.
      if (edit == nullptr || exchange->Failed()) return;
      if (save) {
        fields.SetNumber(control.field, edit->GetValue());
      } else {
        edit->SetValue(fields.Number(control.field));
      }
      return;
    }
    case DimExchange::kNone:
      return;
  }
}

// Loading goes from code to string number to item index, then maps the item back to confirm that
// it yields the same code. Saving takes the reverse path from the selected item's data.
void DimParPage::ExchangeCode(CDataExchange* exchange, const DimControl& control, const DimCodeTable& table,
                              DimField field) {
  const HWND combo = GetDlgItem(control.id);
  if (combo == nullptr) return;
  DimStyleRecord& fields = record();
  if (!exchange->m_bSaveAndValidate) {
    const int code = static_cast<int>(fields.Number(field));
    int index = FindComboItem(combo, table.StringFor(code));
    // A code the table only maps to its "other" item is shown as no item:
    // reading that item back would store another code.
    if (index >= 0 && table.CodeFor(static_cast<int>(ItemData(combo, index))) != code) index = -1;
    DDX_CBIndex(exchange, control.id, index);
    return;
  }
  int index = -1;
  DDX_CBIndex(exchange, control.id, index);
  // A box showing nothing leaves its field as it was.
  if (index < 0) return;
  fields.SetNumber(field, table.CodeFor(static_cast<int>(ItemData(combo, index))));
}

void DimParPage::ExchangeColor(CDataExchange* exchange, const DimControl& control) {
  const HWND combo = GetDlgItem(control.id);
  if (combo == nullptr) return;
  DimStyleRecord& fields = record();
  const auto color = static_cast<LRESULT>(fields.Number(control.field));
  if (!exchange->m_bSaveAndValidate) {
    int index = FindComboItem(combo, color);
    // A colour of none of the sixteen is kept as an item of its own, so
    // that taking the page's values out does not turn it black.
    if (index < 0) {
      AddComboItem(combo, ColorItemText(control.id), color);
      // The index is searched for again because a sorted box may have put the item anywhere. The
      // trace shows the raw COLORREF, blue first: red 18, green 52, blue 86 appears as 0x563412.
      index = FindComboItem(combo, color);
      char hex[16];
      std::snprintf(hex, sizeof hex, "0x%06lX", static_cast<unsigned long>(color));
      platform::Trace("dimension style", std::to_string(control.id) + " extra item " + hex);
    }
    DDX_CBIndex(exchange, control.id, index);
    return;
  }
  int index = -1;
  DDX_CBIndex(exchange, control.id, index);
  if (index >= 0) fields.SetNumber(control.field, static_cast<double>(ItemData(combo, index)));
}

// Converts between a code and a button's position in its group. With codes 1 to 3, code 3 is
// button 2; in the inverse pair with codes 0 and 1, code 1 is button 0 and code 0 is button 1.
void DimParPage::ExchangeRadio(CDataExchange* exchange, const DimControl& control, int lowest, int highest,
                               bool inverse) {
  DimStyleRecord& fields = record();
  const int code = static_cast<int>(fields.Number(control.field));
  // Buttons stand for codes lowest.. highest in order, or highest..lowest.
  const auto codeOf = [&](int button) { return inverse ? highest - button : lowest + button; };
  int button = -1;
  // A code outside the range leaves the index at -1, so no button is shown as checked.
  if (!exchange->m_bSaveAndValidate && code >= lowest && code <= highest) button = inverse ? highest - code : code - lowest;
  DDX_Radio(exchange, control.id, button);
  if (!exchange->m_bSaveAndValidate || exchange->Failed()) return;
  // With no button checked, a normal group leaves its field unchanged, while the inverse pair
  // stores its highest code, 1.
  if (button >= 0 && button <= highest - lowest) {
    fields.SetNumber(control.field, codeOf(button));
  } else if (inverse) {
    fields.SetNumber(control.field, highest);  // no button checked counts as the first
  }
}

BOOL DimParPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Only messages from a control window carry a handle here; menu and accelerator commands have 0
  // and go straight to the base.
  if (lParam != 0) {
    for (const DimControl& control : controls_) {
      if (!ReportsChange(control, id, code)) continue;
      // A page that returns true has taken over the marking too, so neither the triplet nor the
      // page is marked here. Otherwise the page is set modified even when the row marks no triplet
      // or there is no flag set.
      if (!OnSpecialChange(id)) {
        MarkDimChanged(flags_, control.marks);
        SetModified(TRUE);
      }
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}
