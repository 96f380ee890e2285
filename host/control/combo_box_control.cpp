// The standard combo box: a list of texts with one selected or none, and an
// edit text (the window's text) that shows the selection or what the user
// typed. It tells its parent of focus changes and of a picked entry.
#include <map>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_procedures.h"
#include "host/control/text_list.h"
#include "platform/win32/gdi.h"
#include "platform/win32/messages.h"
#include "platform/win32/owner_draw.h"

namespace {

// Runs a combo box as one window procedure over a state record per window, found by handle. List
// messages go to the state's TextList; those that select an entry then copy its text into the
// window text and redraw an owner-drawn field through the parent. Typing goes the other way: it
// changes the text and drops the list selection. Only focus changes, typing and PickComboBoxEntry
// notify the parent, while a selection set by message stays silent.
struct ComboState {
  TextList list;
  TextSelection edit;
  bool inUse = false;
  bool focused = false;
  UINT itemHeight = 0;  // owner-drawn: as the parent measured it; 0 the window's own
};

std::map<HWND, ComboState>& States() {
  // Never destroyed: windows may still go while the process exits.
  static auto& states = *new std::map<HWND, ComboState>;
  return states;
}

// The edit text shows the selected entry (or nothing) and selects all of it.
void ShowSelection(HWND window, ComboState& state) {
  const int selected = state.list.Selected();
  SetWindowText(window, selected >= 0 ? state.list.Text(static_cast<WPARAM>(selected)).c_str() : "");
  // This must follow SetWindowText, whose WM_SETTEXT comes back to the procedure below and moves
  // the edit selection itself.
  SelectText(window, state.edit, 0, -1);
}

bool IsOwnerDrawn(HWND window) {
  return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & CBS_OWNERDRAWFIXED) != 0;
}

void MeasureItems(HWND window, ComboState& state) {
  // Item -1 asks for the height of the field, not of a list entry. The height starts at 0, so a
  // parent that does not answer leaves the window's own height in force.
  MEASUREITEMSTRUCT measured{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(window)), static_cast<UINT>(-1), 0, 0, 0};
  SendMessage(GetParent(window), WM_MEASUREITEM, measured.CtlID, reinterpret_cast<LPARAM>(&measured));
  state.itemHeight = measured.itemHeight;
}

// An owner-drawn box's field: the parent draws the selected item (or none)
// into its own picture where the box stands.
void DrawField(HWND window, const ComboState& state) {
  const HWND parent = GetParent(window);
  RECT field{};
  GetWindowRect(window, &field);
  // The window rectangle is in screen coordinates but the parent's DC draws in client ones. With
  // the parent's client origin at (100, 50), a box at (110, 60)-(210, 84) becomes (10, 10)-(110,
  // 34), and a measured height of 16 then makes the bottom 26.
  POINT corners[2] = {{field.left, field.top}, {field.right, field.bottom}};
  for (POINT& corner : corners) ScreenToClient(parent, &corner);
  field = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  if (state.itemHeight != 0) field.bottom = field.top + static_cast<LONG>(state.itemHeight);
  const int selected = state.list.Selected();
  HDC dc = GetDC(parent);
  // With nothing selected the item id is -1 cast to UINT and the item data 0, so the parent must
  // check the id before using it as an index.
  DRAWITEMSTRUCT item{ODT_COMBOBOX,
                      static_cast<UINT>(GetDlgCtrlID(window)),
                      static_cast<UINT>(selected),
                      ODA_DRAWENTIRE,
                      (selected >= 0 ? ODS_SELECTED : 0u) | (state.focused ? ODS_FOCUS : 0u),
                      window,
                      dc,
                      field,
                      selected >= 0 ? static_cast<ULONG_PTR>(state.list.Data(static_cast<WPARAM>(selected))) : 0};
  SendMessage(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
  ReleaseDC(parent, dc);
}

void Redraw(HWND window, const ComboState& state) {
  if (IsOwnerDrawn(window)) DrawField(window, state);
}

}  // namespace

LRESULT ComboBoxControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message for a window creates its state. Map nodes do not move, so this reference
  // survives nested messages that add other windows.
  ComboState& state = States()[window];
  TextList& list = state.list;
  if (IsUsersInput(message)) state.inUse = true;
  switch (message) {
    case ZM_IS_IN_USE:
      return state.inUse ? 1 : 0;
    case CB_ADDSTRING:
      return list.Add(ListTextArgument(lParam));
    case CB_INSERTSTRING:
      return list.Insert(wParam, ListTextArgument(lParam));
    case CB_DELETESTRING:
      return list.Delete(wParam);
    case CB_RESETCONTENT:
      list.Clear();
      return 0;
    case CB_GETCOUNT:
      return list.Count();
    case CB_GETCURSEL:
      return list.Selected();
    case CB_SETCURSEL: {
      // A selection of none empties the edit text as well, since ShowSelection reads back what the
      // list now holds.
      const LRESULT selected = list.Select(wParam);
      ShowSelection(window, state);
      Redraw(window, state);
      return selected;
    }
    case CB_GETITEMDATA:
      return list.Data(wParam);
    case CB_SETITEMDATA:
      return list.SetData(wParam, lParam);
    case CB_GETLBTEXTLEN:
      return list.Holds(wParam) ? static_cast<LRESULT>(list.Text(wParam).size()) : CB_ERR;
    case CB_GETLBTEXT:
      return list.CopyText(wParam, lParam);
    case CB_FINDSTRING:
      return list.Find(wParam, ListTextArgument(lParam), false);
    case CB_FINDSTRINGEXACT:
      return list.Find(wParam, ListTextArgument(lParam), true);
    case CB_SELECTSTRING: {
      const LRESULT found = list.Find(wParam, ListTextArgument(lParam), false);
      // A text that is not found leaves the selection, the edit text and the picture as they were.
      if (found != CB_ERR) {
        list.Select(static_cast<WPARAM>(found));
        ShowSelection(window, state);
        Redraw(window, state);
      }
      return found;
    }
    case CB_SETEDITSEL:
      // The start is in the low word and the end in the high word. The SHORT casts keep the sign:
      // 0xFFFF0000 gives 0 and -1, the pair ShowSelection uses to select everything, where an
      // unsigned word would give 65535.
      SelectText(window, state.edit, static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam))));
      return 1;
    case CB_GETEDITSEL:
      return MAKELONG(static_cast<WORD>(state.edit.start), static_cast<WORD>(state.edit.end));
    case WM_CHAR:
      if (TypeCharacter(window, state.edit, wParam)) {
        // Typed text need not match an entry, so the old selection is dropped before the parent
        // hears of the edit and asks for it.
        list.SelectNothing();
        NotifyParent(window, CBN_EDITCHANGE);
      }
      return 0;
    case WM_SETTEXT: {
      // The new text is stored first, because the selection's old offsets belong to the text it
      // replaces.
      const LRESULT result = DefWindowProc(window, message, wParam, lParam);
      SelectText(window, state.edit, -1, -1);
      return result;
    }
    case WM_CREATE:
      if (IsOwnerDrawn(window)) MeasureItems(window, state);
      return 0;
    case WM_PAINT:
      Redraw(window, state);
      // Drawing goes through the parent's DC, without BeginPaint on this window, so the window
      // must be validated here or WM_PAINT would keep coming.
      ValidateRect(window, nullptr);
      return 0;
    case WM_SETFOCUS:
      // Each new focus starts as unused; later input sets the flag again for ZM_IS_IN_USE.
      state.inUse = false;
      state.focused = true;
      Redraw(window, state);
      NotifyParent(window, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      state.focused = false;
      Redraw(window, state);
      NotifyParent(window, CBN_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      // The state reference dangles after this, so nothing may touch it before the return.
      States().erase(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Acts out a user's pick. The entry is selected before the notifications, so a parent that asks
// for CB_GETCURSEL in its handler gets the new index. An index outside 0 to count - 1, including
// -1, changes and sends nothing.
BOOL PickComboBoxEntry(HWND combo, int index) {
  if (index < 0 || index >= SendMessage(combo, CB_GETCOUNT, 0, 0)) return FALSE;
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  NotifyParent(combo, CBN_SELCHANGE);
  // The list closes on the pick, which its owner hears as a choice made.
  NotifyParent(combo, CBN_SELENDOK);
  return TRUE;
}
