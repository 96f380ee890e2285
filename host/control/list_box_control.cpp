// The standard list box: texts with a value each and one selected or none.
// The user's pick tells the parent when the box was made with LBS_NOTIFY.
#include <map>

#include "host/control/control_messages.h"
#include "host/control/edit_typing.h"
#include "host/control/standard_controls.h"
#include "host/control/standard_procedures.h"
#include "host/control/text_list.h"
#include "platform/win32/messages.h"

namespace {

std::map<HWND, TextList>& Lists() {
  // Never destroyed: windows may still go while the process exits.
  static auto& lists = *new std::map<HWND, TextList>;
  return lists;
}

}  // namespace

LRESULT ListBoxControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TextList& list = Lists()[window];
  switch (message) {
    case LB_ADDSTRING:
      return list.Add(ListTextArgument(lParam));
    case LB_INSERTSTRING:
      return list.Insert(wParam, ListTextArgument(lParam));
    case LB_DELETESTRING:
      return list.Delete(wParam);
    case LB_RESETCONTENT:
      list.Clear();
      return 0;
    case LB_GETCOUNT:
      return list.Count();
    case LB_GETCURSEL:
      return list.Selected();
    case LB_SETCURSEL:
      return list.Select(wParam);
    case LB_GETTEXTLEN:
      return list.Holds(wParam) ? static_cast<LRESULT>(list.Text(wParam).size()) : LB_ERR;
    case LB_GETTEXT:
      return list.CopyText(wParam, lParam);
    case LB_GETITEMDATA:
      return list.Data(wParam);
    case LB_SETITEMDATA:
      return list.SetData(wParam, lParam);
    case LB_FINDSTRING:
      return list.Find(wParam, ListTextArgument(lParam), false);
    case LB_FINDSTRINGEXACT:
      return list.Find(wParam, ListTextArgument(lParam), true);
    case LB_SELECTSTRING: {
      const LRESULT found = list.Find(wParam, ListTextArgument(lParam), false);
      if (found != LB_ERR) list.Select(static_cast<WPARAM>(found));
      return found;
    }
    case WM_DESTROY:
      Lists().erase(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

BOOL PickListBoxEntry(HWND listBox, int index) {
  // Out of the list a click picks nothing and keeps the selection.
  if (index < 0 || index >= SendMessage(listBox, LB_GETCOUNT, 0, 0)) return FALSE;
  SendMessage(listBox, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if ((GetWindowLongPtr(listBox, GWL_STYLE) & LBS_NOTIFY) != 0) NotifyParent(listBox, LBN_SELCHANGE);
  return TRUE;
}
