// The command ribbon: its fields in focus order, the focus cycle over the
// fields not yet entered, and what it passes on to its command.
#include "framework/ribbon/z_ribbon.h"

#include <cstring>

#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "host/control/unit_combo_box.h"
#include "host/control/unit_edit.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/win32/input.h"

IMPLEMENT_DYNCREATE(ZRibbon, ZSectionDlg)

BEGIN_MESSAGE_MAP(ZRibbon, ZSectionDlg)
  MapMessage<&ZRibbon::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&ZRibbon::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
  MapKey<&ZRibbon::OnKeyDown>(WM_KEYDOWN),
  MapKey<&ZRibbon::OnKeyUp>(WM_KEYUP),
END_MESSAGE_MAP()

namespace {

// The range also takes in WM_KEYUP, WM_CHAR and the system key messages, not just key presses.
bool IsKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_KEYLAST; }

}  // namespace

ZRibbon::ZRibbon() : ZSectionDlg(0) {}

// The owner also receives the accelerator characters until SetAcceleratorTarget names another
// target. If neither the caller nor the main frame supplies a bar, the object exists without a
// window.
ZRibbon::ZRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar)
    : ZSectionDlg(templateId),
      owner_(owner),
      acceleratorTarget_(owner),
      document_(document),
      resourceInstance_(resources),
      dialogBar_(bar != nullptr ? bar : GetRibbonDialogBar()) {
  if (dialogBar_ == nullptr) return;
  // Must come before Create, which looks the template up in the current resource module.
  AfxSetResourceHandle(resourceInstance_);
  Create(dialogBar_);
}

ZRibbon::~ZRibbon() { fields_.clear(); }

HRESULT ZRibbon::Show() {
  if (owner_ == nullptr) return S_OK;
  if (dialogBar_ != nullptr) {
    AfxSetResourceHandle(resourceInstance_);
    dialogBar_->InsertDialog(this, resourceInstance_, -1, 1);
    shown_ = 1;
  }
  FocusCurrentField();
  return S_OK;
}

// The field list and the entered flags are not reset here, so a later Show picks up from them.
HRESULT ZRibbon::Hide() {
  if (dialogBar_ != nullptr) {
    dialogBar_->RemoveDialog(this, 1);
    shown_ = 0;
  }
  return S_OK;
}

// The order of the calls is the focus order. Ids are not checked for duplicates, and FindField
// returns the first match.
void ZRibbon::AddField(int controlId) { fields_.push_back(std::make_unique<RibbonField>(controlId, 0)); }

RibbonField* ZRibbon::FindField(int controlId) const {
  for (const auto& field : fields_) {
    if (field->controlId == controlId) return field.get();
  }
  return nullptr;
}

// A missing control makes both casts yield null, so it reads as 0.0, just like a control of
// another kind. The caller cannot tell either from a real zero.
double ZRibbon::GetFieldValue(int controlId) {
  CWnd* control = GetControl(controlId);
  if (auto* edit = dynamic_cast<ZUnitEdit*>(control)) return edit->GetValue();
  if (auto* combo = dynamic_cast<ZUnitComboBox*>(control)) return combo->GetValue();
  return 0.0;
}

// A unit combo box takes the value but answers 0 when focus is 0, so a zero answer does not prove
// that nothing was set.
int ZRibbon::SetFieldValue(int controlId, double value, int focus) {
  CWnd* control = GetControl(controlId);
  int isUnitEdit = 0;
  if (auto* edit = dynamic_cast<ZUnitEdit*>(control)) {
    edit->SetValue(value);
    isUnitEdit = 1;
  } else if (auto* combo = dynamic_cast<ZUnitComboBox*>(control)) {
    combo->SetValue(value);
  } else {
    return 0;
  }
  return focus != 0 ? FocusField(controlId) : isUnitEdit;
}

void ZRibbon::SetFieldEntered(int controlId, int entered) {
  if (RibbonField* field = FindField(controlId)) field->entered = entered;
}

void ZRibbon::SetFieldValueAndEntered(int controlId, double value, int entered, int focus) {
  SetFieldValue(controlId, value, focus);
  SetFieldEntered(controlId, entered);
}

int ZRibbon::FocusField(int controlId) {
  const HWND control = GetDlgItem(controlId);
  // Every window lives on the one user-interface thread, so the thread test
  // comes down to this: no focus change while no window has the focus.
  if (control == nullptr || GetFocus() == nullptr) return 0;
  if (StandardKindOf(control) == StandardKind::kComboBox) {
    // The low word is the start and the high word the end of the selection; 0 and 0xFFFF select
    // the whole text.
    SendMessage(control, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else {
    SendMessage(control, EM_SETSEL, 0, -1);
    SendMessage(control, EM_SCROLLCARET, 0, 0);
  }
  // A field that is already current only has its text selected again.
  if (controlId == currentField_) return 1;
  // Both fields are updated before SetFocus, which sends the old control's kill-focus notification
  // before it returns. OnCommand then finds that the old id is no longer currentField_ and does
  // not record it as lastField_.
  lastField_ = -1;
  currentField_ = controlId;
  SetFocus(control);
  return 1;
}

// Tries the current field, then the one that last lost the focus, then the first field not yet
// entered. If all are entered it goes back to the first, but only in a ribbon of two or more
// fields.
void ZRibbon::FocusCurrentField() {
  if (currentField_ != -1) {
    const HWND control = GetDlgItem(currentField_);
    if (control != nullptr && GetFocus() != nullptr) SetFocus(control);
    return;
  }
  if (lastField_ != -1) {
    FocusField(lastField_);
    return;
  }
  for (const auto& field : fields_) {
    if (field->entered == 0) {
      FocusField(field->controlId);
      return;
    }
  }
  if (fields_.size() >= 2) FocusField(fields_.front()->controlId);
}

// Only the current field becomes entered; for another field the answer is the flag it already has,
// and for an unknown id 0. The focus moves on in every case.
int ZRibbon::MarkEntered(int controlId) {
  int answer = 0;
  if (RibbonField* field = FindField(controlId)) {
    if (controlId == currentField_) {
      field->entered = 1;
      answer = 1;
    } else {
      answer = field->entered;
    }
    lastField_ = -1;
  }
  MoveToNextField();
  return answer;
}

// Searches forward, then wraps round to the fields before the current one. With four fields and
// the third current, the order is fourth, first, second. If all of those are entered, the focus
// stays where it is.
void ZRibbon::MoveToNextField() {
  std::size_t current = fields_.size();
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i]->controlId == currentField_) {
      current = i;
      break;
    }
  }
  const bool found = current < fields_.size();
  // Forward from the field after the current one (from the first without one).
  for (std::size_t i = found ? current + 1 : 0; i < fields_.size(); ++i) {
    if (fields_[i]->entered == 0) {
      FocusField(fields_[i]->controlId);
      return;
    }
  }
  if (found && current > 0) {
    for (std::size_t i = 0; i < current; ++i) {
      if (fields_[i]->entered == 0) {
        FocusField(fields_[i]->controlId);
        return;
      }
    }
  }
  // Reached without a current field when every field is entered: the focus goes to the first.
  if (!found && !fields_.empty()) FocusField(fields_.front()->controlId);
}

HRESULT ZRibbon::SetAcceleratorTarget(ZMsgTarget* target) {
  acceleratorTarget_ = target;
  return S_OK;
}

HRESULT ZRibbon::SetAcceleratorKeys(int count, const char* keys) {
  // Both checks come before any change, so a refused call leaves the earlier keys working.
  if (count > static_cast<int>(sizeof acceleratorKeys_)) return E_FAIL;
  if (count < 0 || (count > 0 && keys == nullptr)) return E_INVALIDARG;
  std::memset(acceleratorKeys_, 0, sizeof acceleratorKeys_);
  if (count > 0) std::memcpy(acceleratorKeys_, keys, static_cast<std::size_t>(count));
  acceleratorCount_ = count;
  acceleratorsOn_ = 1;
  return S_OK;
}

BOOL ZRibbon::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Focus tracking comes before the platform's routing sees the notification.
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // A control's notification carries its window handle in lParam; menu and accelerator commands
  // carry 0 and are skipped.
  if (lParam != 0 && FindField(id) != nullptr) {
    if (code == EN_SETFOCUS || code == CBN_SETFOCUS) {
      currentField_ = id;
      lastField_ = -1;
    } else if ((code == EN_KILLFOCUS || code == CBN_KILLFOCUS) && id == currentField_) {
      lastField_ = id;
      currentField_ = -1;
    } else if (code == CBN_SELCHANGE) {
      if (auto* combo = dynamic_cast<ZUnitComboBox*>(GetControl(id))) combo->TakePickedEntry();
    }
  }
  return ZSectionDlg::OnCommand(wParam, lParam);
}

LRESULT ZRibbon::OnValueEntered(WPARAM wParam, LPARAM) {
  if (FindField(currentField_) != nullptr && owner_ != nullptr) {
    // Done before the owner is told, so the command already sees the updated flag and focus when
    // it handles the value.
    MarkEntered(static_cast<int>(wParam));
    owner_->WindowProc(ZM_VALUE_ENTERED, wParam, 0);
  }
  return 1;
}

// Unlike an entered value, a withdrawn one neither moves the focus nor changes the entered flag
// here.
LRESULT ZRibbon::OnValueWithdrawn(WPARAM wParam, LPARAM) {
  if (FindField(currentField_) != nullptr && owner_ != nullptr) owner_->WindowProc(ZM_VALUE_WITHDRAWN, wParam, 0);
  return 1;
}

void ZRibbon::OnKeyDown(UINT, UINT, UINT) {}

void ZRibbon::OnKeyUp(UINT, UINT, UINT) {}

void ZRibbon::OnOK() {}

// The section handles the message first, and its result is returned; the owner's answer is
// dropped. The two value messages are left out because their handlers pass them on themselves, and
// the owner would otherwise get them twice.
LRESULT ZRibbon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ZSectionDlg::WindowProc(message, wParam, lParam);
  if (owner_ != nullptr &&
      (message == WM_COMMAND || (message > WM_USER && message != ZM_VALUE_ENTERED && message != ZM_VALUE_WITHDRAWN))) {
    owner_->WindowProc(message, wParam, lParam);
  }
  return result;
}

BOOL ZRibbon::PreTranslateMessage(MSG* message) {
  if (message == nullptr) return FALSE;
  if (acceleratorsOn_ != 0 && message->message == WM_CHAR) {
    for (int i = 0; i < acceleratorCount_; ++i) {
      // The stored byte is compared as a signed character.
      if (static_cast<LONG_PTR>(static_cast<signed char>(acceleratorKeys_[i])) ==
          static_cast<LONG_PTR>(message->wParam)) {
        // A matching character is consumed even when the target is null, so it does not reach the
        // field as typed text.
        if (acceleratorTarget_ != nullptr) acceleratorTarget_->WindowProc(kRibbonAcceleratorMessage, message->wParam, 0);
        return TRUE;
      }
    }
  }
  // The owner is offered the key whatever the section answered, and either of them can stop it
  // from being dispatched further.
  const BOOL answer = ZSectionDlg::PreTranslateMessage(message);
  if (IsKeyMessage(message->message) && owner_ != nullptr) {
    // The key may end the command, which deletes it and this ribbon: the
    // command is held until it has answered, and nothing of this is read after.
    ZMsgTarget* owner = owner_;
    owner->InternalAddRef();
    const bool taken = owner->WindowProc(message->message, message->wParam, message->lParam) != 0;
    owner->InternalRelease();
    if (taken) return TRUE;
  }
  return answer;
}
