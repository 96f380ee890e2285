// The standard edit field: its text is the window's, with a selection that
// typed characters replace; it tells its parent when it gets and loses the
// focus and when its text changes.
#include <map>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_procedures.h"
#include "platform/win32/messages.h"

namespace {

inline constexpr DWORD ES_READONLY = 0x0800;

struct EditState {
  TextSelection selection;
  bool inUse = false;
};

std::map<HWND, EditState>& States() {
  static std::map<HWND, EditState> states;
  return states;
}

void WriteSelection(const TextSelection& selection, WPARAM start, LPARAM end) {
  if (start != 0) *reinterpret_cast<DWORD*>(start) = static_cast<DWORD>(selection.start);
  if (end != 0) *reinterpret_cast<DWORD*>(end) = static_cast<DWORD>(selection.end);
}

}  // namespace

LRESULT EditControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditState& state = States()[window];
  TextSelection& selection = state.selection;
  if (IsUsersInput(message)) state.inUse = true;
  switch (message) {
    case ZM_IS_IN_USE:
      return state.inUse ? 1 : 0;
    case WM_CHAR:
      if ((GetWindowLongPtr(window, GWL_STYLE) & ES_READONLY) == 0 && TypeCharacter(window, selection, wParam)) {
        NotifyParent(window, EN_CHANGE);
      }
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(window, message, wParam, lParam);
      SelectText(window, selection, -1, -1);
      return result;
    }
    case EM_SETSEL:
      SelectText(window, selection, static_cast<LPARAM>(wParam), lParam);
      return 0;
    case EM_GETSEL:
      WriteSelection(selection, wParam, lParam);
      return MAKELONG(static_cast<WORD>(selection.start), static_cast<WORD>(selection.end));
    case EM_SCROLLCARET:
      return 1;
    case WM_SETFOCUS:
      state.inUse = false;
      NotifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, EN_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      States().erase(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
