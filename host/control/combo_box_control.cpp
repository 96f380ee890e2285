// The standard combo box: a list of texts with one selected or none, and an
// edit text (the window's text) that shows the selection or what the user
// typed. It tells its parent of focus changes and of a picked entry.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_procedures.h"
#include "platform/win32/messages.h"

namespace {

struct ComboState {
  std::vector<std::string> items;
  int selected = -1;
  TextSelection edit;
};

std::map<HWND, ComboState>& States() {
  static std::map<HWND, ComboState> states;
  return states;
}

bool IsIndex(const ComboState& state, WPARAM index) { return index < state.items.size(); }

bool EqualWithoutCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const char* TextArgument(LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  return text != nullptr ? text : "";
}

// Prefix search without case from the entry after `start` (-1: from the
// first), wrapping round, as the list searches.
LRESULT FindEntry(const ComboState& state, WPARAM start, const char* wanted, bool exact) {
  const std::size_t count = state.items.size();
  const std::size_t wantedLength = std::strlen(wanted);
  const std::size_t first = IsIndex(state, start) ? start + 1 : 0;
  for (std::size_t step = 0; step < count; ++step) {
    const std::string& item = state.items[(first + step) % count];
    const std::string_view compared = exact ? std::string_view(item) : std::string_view(item).substr(0, wantedLength);
    if (EqualWithoutCase(compared, std::string_view(wanted, wantedLength))) {
      return static_cast<LRESULT>((first + step) % count);
    }
  }
  return CB_ERR;
}

void Select(HWND window, ComboState& state, int index) {
  state.selected = index;
  SetWindowText(window, index >= 0 ? state.items[static_cast<std::size_t>(index)].c_str() : "");
  SelectText(window, state.edit, 0, -1);
}

}  // namespace

LRESULT ComboBoxControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboState& state = States()[window];
  switch (message) {
    case CB_ADDSTRING:
      state.items.emplace_back(TextArgument(lParam));
      return static_cast<LRESULT>(state.items.size() - 1);
    case CB_INSERTSTRING: {
      const std::size_t at = IsIndex(state, wParam) ? wParam : state.items.size();
      state.items.insert(state.items.begin() + static_cast<std::ptrdiff_t>(at), TextArgument(lParam));
      if (state.selected >= static_cast<int>(at)) ++state.selected;
      return static_cast<LRESULT>(at);
    }
    case CB_DELETESTRING:
      if (!IsIndex(state, wParam)) return CB_ERR;
      state.items.erase(state.items.begin() + static_cast<std::ptrdiff_t>(wParam));
      if (state.selected == static_cast<int>(wParam)) state.selected = -1;
      if (state.selected > static_cast<int>(wParam)) --state.selected;
      return static_cast<LRESULT>(state.items.size());
    case CB_RESETCONTENT:
      state.items.clear();
      state.selected = -1;
      return 0;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(state.items.size());
    case CB_GETCURSEL:
      return state.selected;
    case CB_SETCURSEL:
      if (!IsIndex(state, wParam)) {
        Select(window, state, -1);
        return CB_ERR;
      }
      Select(window, state, static_cast<int>(wParam));
      return static_cast<LRESULT>(wParam);
    case CB_GETLBTEXTLEN:
      return IsIndex(state, wParam) ? static_cast<LRESULT>(state.items[wParam].size()) : CB_ERR;
    case CB_GETLBTEXT:
      // As on the original platform the buffer must hold the whole text.
      if (!IsIndex(state, wParam) || lParam == 0) return CB_ERR;
      std::memcpy(reinterpret_cast<char*>(lParam), state.items[wParam].c_str(), state.items[wParam].size() + 1);
      return static_cast<LRESULT>(state.items[wParam].size());
    case CB_FINDSTRING:
      return FindEntry(state, wParam, TextArgument(lParam), false);
    case CB_FINDSTRINGEXACT:
      return FindEntry(state, wParam, TextArgument(lParam), true);
    case CB_SELECTSTRING: {
      const LRESULT found = FindEntry(state, wParam, TextArgument(lParam), false);
      if (found != CB_ERR) Select(window, state, static_cast<int>(found));
      return found;
    }
    case CB_SETEDITSEL:
      SelectText(window, state.edit, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
      return 1;
    case CB_GETEDITSEL:
      return MAKELONG(static_cast<WORD>(state.edit.start), static_cast<WORD>(state.edit.end));
    case WM_CHAR:
      if (TypeCharacter(window, state.edit, wParam)) {
        state.selected = -1;
        NotifyParent(window, CBN_EDITCHANGE);
      }
      return 0;
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(window, message, wParam, lParam);
      SelectText(window, state.edit, -1, -1);
      return result;
    }
    case WM_SETFOCUS:
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      NotifyParent(window, CBN_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      States().erase(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

BOOL PickComboBoxEntry(HWND combo, int index) {
  if (SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == CB_ERR) return FALSE;
  NotifyParent(combo, CBN_SELCHANGE);
  // The list closes on the pick, which its owner hears as a choice made.
  NotifyParent(combo, CBN_SELENDOK);
  return TRUE;
}
