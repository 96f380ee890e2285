// The unit edit: showing a database value in the user's units, and reading
// the typed text with the host's unit parser when the user presses Return.
#include "host/control/unit_edit.h"

#include "host/control/control_class.h"
#include "host/control/control_messages.h"
#include "host/control/unit_entry.h"
#include "host/units/unit_table.h"
#include "platform/win32/messages.h"

// Keeps a value in database units and rewrites the field's text whenever the value or the local
// unit changes. Return passes the text to the shared field code, which calls SetValue only for an
// accepted entry. The derived classes differ in the kind set at construction and in the window
// class they register.
DEFINE_RUNTIME_CLASS(ZUnitEdit, CWnd, nullptr)
DEFINE_RUNTIME_CLASS(ZDistanceEdit, ZUnitEdit, nullptr)
DEFINE_RUNTIME_CLASS(ZAngleEdit, ZUnitEdit, nullptr)
DEFINE_RUNTIME_CLASS(ZNumberEdit, ZUnitEdit, nullptr)

BEGIN_MESSAGE_MAP(ZUnitEdit, CWnd)
  MapKey<&ZUnitEdit::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&ZUnitEdit::OnGetDlgCode>(WM_GETDLGCODE),
END_MESSAGE_MAP()

void ZUnitEdit::SetValue(double value) {
  value_ = value;
  ShowValue();
}

void ZUnitEdit::SetUnitType(int kind) {
  // The text is not rewritten here; the new kind shows at the next SetValue or SetLocalUnits.
  if (!units::IsKnownKind(kind)) return;
  kind_ = kind;
}

void ZUnitEdit::SetLocalUnits(int unit) {
  // Only the display changes: value_ stays in database units.
  localUnit_ = unit;
  ShowValue();
}

void ZUnitEdit::ShowValue() {
  if (m_hWnd == nullptr) return;
  SetWindowText(m_hWnd, FormatFieldValue(kind_, value_, localUnit_).c_str());
}

LRESULT ZUnitEdit::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

void ZUnitEdit::OnKeyDown(UINT key, UINT, UINT) {
  if (key != static_cast<UINT>(VK_RETURN)) {
    Default();
    return;
  }
  // Reads with the same local unit that ShowValue formats with, so a number typed without a unit
  // is not taken in a different one from that shown.
  TakeFieldEntry(m_hWnd, kind_, [this](double value) { SetValue(value); }, localUnit_);
}

BOOL ZDistanceEdit::RegisterControlClass() {
  // The function creates the C++ object for a window of this class, built on the standard edit.
  return RegisterHostControlClass("ZDistanceEdit", "Edit", []() -> CWnd* { return new ZDistanceEdit; });
}

BOOL ZAngleEdit::RegisterControlClass() {
  return RegisterHostControlClass("ZAngleEdit", "Edit", []() -> CWnd* { return new ZAngleEdit; });
}

BOOL ZNumberEdit::RegisterControlClass() {
  return RegisterHostControlClass("ZNumberEdit", "Edit", []() -> CWnd* { return new ZNumberEdit; });
}
