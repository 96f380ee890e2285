// Registration of the standard control classes, and the two simplest ones:
// the static label (the window's own text) and the button, which keeps its
// check state and tells its parent when it is clicked.
#include "host/control/standard_controls.h"

#include <string_view>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_procedures.h"
#include "platform/win32/messages.h"

namespace {

// Handles the standard control classes around one table of name, procedure and kind. Registration
// walks the table once. Afterwards it is searched by class name to find a procedure to build on,
// or by procedure to find the kind of an existing window, which needs the class to be registered.
// That kind decides which messages select or read a control's text. The button procedure changes
// its check state by sending messages to the window itself and then notifies the parent.
LRESULT StaticControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

struct StandardClass {
  std::string_view name;
  WNDPROC procedure;
  StandardKind kind;
};

// The spin control has a procedure to look up by name but the kind kNone, so StandardKindOf
// answers the same for it as for a window of a foreign class.
constexpr StandardClass kStandardClasses[] = {
    {"Edit", &EditControlProcedure, StandardKind::kEdit},
    {"Button", &ButtonControlProcedure, StandardKind::kButton},
    {"Static", &StaticControlProcedure, StandardKind::kStatic},
    {"ComboBox", &ComboBoxControlProcedure, StandardKind::kComboBox},
    {"ListBox", &ListBoxControlProcedure, StandardKind::kListBox},
    {"msctls_updown32", &SpinControlProcedure, StandardKind::kNone},
};

// Window class names compare without case, so "BUTTON" finds "Button"; only the letters A to Z are
// folded.
bool SameClassName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

// An automatic radio button checks itself and clears the others of its
// group: the siblings from the last WS_GROUP before it to the next one.
void CheckInGroup(HWND radio) {
  HWND first = radio;
  // Walks back to the window that opens the group, or to the first sibling when none has WS_GROUP.
  // With siblings A (WS_GROUP), B, C and D (WS_GROUP), a click on C starts at A and the loop below
  // stops before D.
  while ((StyleOf(first) & WS_GROUP) == 0 && GetWindow(first, GW_HWNDPREV) != nullptr) {
    first = GetWindow(first, GW_HWNDPREV);
  }
  for (HWND sibling = first; sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    // The first window usually carries WS_GROUP itself, so it is exempt; otherwise the loop would
    // end before doing anything.
    if (sibling != first && (StyleOf(sibling) & WS_GROUP) != 0) break;
    if ((StyleOf(sibling) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
      SendMessage(sibling, BM_SETCHECK, sibling == radio ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

}  // namespace

LRESULT ButtonControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_CLICK:
    case WM_LBUTTONUP: {
      const DWORD type = StyleOf(window) & BS_TYPEMASK;
      if (type == BS_AUTOCHECKBOX) {
        // A state other than BST_CHECKED, the indeterminate one included, turns into checked.
        SendMessage(window, BM_SETCHECK, SendMessage(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      } else if (type == BS_AUTORADIOBUTTON) {
        CheckInGroup(window);
      }
      // Sent after the check state has changed, so a parent that asks for it while handling the
      // click reads the new state. Other button types come straight here.
      NotifyParent(window, BN_CLICKED);
      return 0;
    }
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

void RegisterStandardControlClasses() {
  // The initialiser of a function's static runs once, even when several threads make the first
  // call together.
  static const bool registered = [] {
    for (const StandardClass& standard : kStandardClasses) {
      // A string_view promises no terminator, so the name is copied into a string that lives until
      // RegisterClass returns.
      const std::string name(standard.name);
      WNDCLASS windowClass;
      windowClass.lpfnWndProc = standard.procedure;
      windowClass.lpszClassName = name.c_str();
      RegisterClass(&windowClass);
    }
    return true;
  }();
  (void)registered;
}

void RegisterPlainWindowClass(const char* name) {
  WNDCLASS windowClass;
  // A second registration of the name is refused, which is what "once" means here.
  if (GetClassInfo(nullptr, name, &windowClass)) return;
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = name;
  RegisterClass(&windowClass);
}

WNDPROC StandardControlProcedure(const char* className) {
  // Tested first because a string_view cannot be built from a null pointer.
  if (className == nullptr) return nullptr;
  for (const StandardClass& standard : kStandardClasses) {
    if (SameClassName(standard.name, className)) return standard.procedure;
  }
  return nullptr;
}

StandardKind StandardKindOf(HWND window) {
  // The class's own procedure: a subclassed window's current one is its
  // object's router.
  char className[64] = {};
  WNDCLASS windowClass;
  if (GetClassName(window, className, static_cast<int>(sizeof className)) == 0 ||
      !GetClassInfo(nullptr, className, &windowClass)) {
    return StandardKind::kNone;
  }
  for (const StandardClass& standard : kStandardClasses) {
    // Compares procedures rather than names, so a class registered under another name with a
    // standard procedure gets that procedure's kind.
    if (standard.procedure == windowClass.lpfnWndProc) return standard.kind;
  }
  return StandardKind::kNone;
}

void SelectAllText(HWND field) {
  if (StandardKindOf(field) == StandardKind::kComboBox) {
    // The combo box takes both ends packed in lParam: start 0, and 0xFFFF, which is -1 as a signed
    // word and means the end of the text.
    SendMessage(field, CB_SETEDITSEL, 0, MAKELPARAM(0, 0xFFFF));
  } else {
    SendMessage(field, EM_SETSEL, 0, -1);
  }
}

std::string ShownText(HWND control) {
  if (StandardKindOf(control) == StandardKind::kListBox) {
    const LRESULT selected = SendMessage(control, LB_GETCURSEL, 0, 0);
    // With nothing selected, LB_GETCURSEL gives LB_ERR; passed on as an index it lies outside the
    // list, so the one test of length covers both cases.
    const LRESULT length = SendMessage(control, LB_GETTEXTLEN, static_cast<WPARAM>(selected), 0);
    if (length == LB_ERR) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    SendMessage(control, LB_GETTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
    return text;
  }
  const int length = GetWindowTextLength(control);
  std::string text(static_cast<std::size_t>(length), '\0');
  // The size passed counts the terminator, which falls on the string's own.
  if (length > 0) GetWindowText(control, text.data(), length + 1);
  return text;
}
