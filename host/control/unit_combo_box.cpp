// The unit combo box: its edit text shows the value in the user's units and
// takes a typed value on Return, as the unit edit does.
#include "host/control/unit_combo_box.h"

#include "host/control/control_class.h"
#include "host/control/control_messages.h"
#include "host/control/unit_entry.h"
#include "host/units/unit_table.h"
#include "platform/win32/messages.h"

// Keeps a value in database units and shows it as formatted text in a combo box. Return, or a pick
// reported through TakePickedEntry, has the shared field code read the text back, hand an accepted
// value to SetValue and tell the parent.
DEFINE_RUNTIME_CLASS(ZUnitComboBox, CWnd, nullptr)
DEFINE_RUNTIME_CLASS(ZAngleComboBox, ZUnitComboBox, nullptr)

BEGIN_MESSAGE_MAP(ZUnitComboBox, CWnd)
  MapKey<&ZUnitComboBox::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&ZUnitComboBox::OnGetDlgCode>(WM_GETDLGCODE),
END_MESSAGE_MAP()

void ZUnitComboBox::SetValue(double value) {
  value_ = value;
  if (m_hWnd != nullptr) SetWindowText(m_hWnd, FormatFieldValue(kind_, value_).c_str());
}

void ZUnitComboBox::SetUnitType(int kind) {
  if (units::IsKnownKind(kind)) kind_ = kind;
}

void ZUnitComboBox::AddListedValue(double value) {
  if (m_hWnd == nullptr) return;
  // The formatted string is a temporary that lives until SendMessage returns.
  SendMessage(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FormatFieldValue(kind_, value).c_str()));
}

// Claims all keys, so that a dialog leaves Return to OnKeyDown instead of pressing its default
// button.
LRESULT ZUnitComboBox::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

void ZUnitComboBox::OnKeyDown(UINT key, UINT, UINT) {
  if (key != static_cast<UINT>(VK_RETURN)) {
    Default();
    return;
  }
  TakePickedEntry();
}

void ZUnitComboBox::TakePickedEntry() {
  // Going through SetValue rewrites the typed text in its formatted form.
  TakeFieldEntry(m_hWnd, kind_, [this](double value) { SetValue(value); });
}

BOOL ZAngleComboBox::RegisterControlClass() {
  return RegisterHostControlClass("ZAngleComboBox", "ComboBox", []() -> CWnd* { return new ZAngleComboBox; });
}
