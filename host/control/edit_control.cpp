// The standard edit field: its text is the window's, with a selection that
// typed characters replace; it tells its parent when it gets and loses the
// focus and when its text changes.
#include <map>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_procedures.h"
#include "platform/win32/messages.h"

namespace {

struct EditState {
  TextSelection selection;
  bool inUse = false;
  std::size_t limit = 0;  // the typing limit; 0 for none
};

std::map<HWND, EditState>& States() {
  // Never destroyed: windows may still go while the process exits.
  static auto& states = *new std::map<HWND, EditState>;
  return states;
}

// A character other than Backspace that would make the text longer than the
// edit's limit is not typed, as the limit is there to stop it.
bool PastLimit(HWND window, const EditState& state, WPARAM character) {
  if (state.limit == 0 || character < 0x20) return false;
  const auto length = static_cast<std::size_t>(GetWindowTextLength(window));
  const TextSelection& selection = state.selection;
  const std::size_t selected = selection.end > selection.start ? selection.end - selection.start
                                                               : selection.start - selection.end;
  return length - selected >= state.limit;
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
      if ((GetWindowLongPtr(window, GWL_STYLE) & ES_READONLY) == 0 && !PastLimit(window, state, wParam) &&
          TypeCharacter(window, selection, wParam)) {
        NotifyParent(window, EN_UPDATE);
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
    case EM_LIMITTEXT:
      state.limit = static_cast<std::size_t>(wParam);
      return 0;
    case EM_SETREADONLY: {
      const LONG_PTR style = GetWindowLongPtr(window, GWL_STYLE);
      SetWindowLongPtr(window, GWL_STYLE, wParam != 0 ? style | ES_READONLY : style & ~static_cast<LONG_PTR>(ES_READONLY));
      return 1;
    }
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
