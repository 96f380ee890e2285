// Messages and notifications of the host's controls: the standard edit and
// combo box messages the sections use, and the host's own reports (value
// entered or withdrawn, drop-down asked for, picker choice made). Kept apart
// so that code talking to a control needs no control class.
#pragma once

#include "platform/win32/types.h"
#include "platform/win32/dialog_navigation.h"

// A unit edit or unit combo box reports to its parent: wParam = its control id,
// lParam = its window.
inline constexpr UINT ZM_VALUE_ENTERED = 0x1026;
inline constexpr UINT ZM_VALUE_WITHDRAWN = 0x1027;
// Asked of an edit field or combo box: nonzero when the user has clicked or
// typed into it since it got the focus, zero when a program only gave it the
// focus. Keys meant for the drawing are not taken from a field nobody uses.
inline constexpr UINT ZM_IS_IN_USE = 0x1028;
// Sent by the line-style and the weight drop-downs to their parent when the
// user picked an entry: wParam = the line style's index (0 for a weight),
// lParam = the drop-down's window.
inline constexpr UINT ZM_LINESTYLE_PICKED = 0x478;
inline constexpr UINT ZM_WEIGHT_PICKED = 0x479;
// WM_NOTIFY code of a drop-down button (a ZButton of style BS_SPLITBUTTON)
// that was pressed: its owner opens the drop-down beside it.
inline constexpr UINT ZBN_DROPDOWN = 0x465;
// WM_COMMAND notification of the colour picker when a colour was picked.
inline constexpr WORD ZCPN_COLORPICKED = 1;

// WM_NOTIFY's lParam points at this header.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};

// Button types (the low bits of the window style).
inline constexpr UINT BS_CHECKBOX = 0x0002;
inline constexpr UINT BS_AUTOCHECKBOX = 0x0003;
inline constexpr UINT BS_RADIOBUTTON = 0x0004;
inline constexpr UINT BS_AUTORADIOBUTTON = 0x0009;
inline constexpr UINT BS_SPLITBUTTON = 0x000C;
inline constexpr UINT BS_TYPEMASK = 0x000F;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_CLICK = 0x00F5;

// Edit controls: the selection is a range of byte offsets in the text; a
// typed character replaces it.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
// wParam TRUE: typing leaves the text as it is (the style's ES_READONLY).
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr DWORD ES_READONLY = 0x0800;

// Spin controls: range (wParam low, lParam high) and position (lParam).
inline constexpr UINT UDM_SETRANGE32 = 0x046F;
inline constexpr UINT UDM_SETPOS32 = 0x0471;
inline constexpr UINT UDM_GETPOS32 = 0x0472;

// Combo boxes: a list of texts, one of them selected (or none), and an edit
// text (the window text).

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// A number kept with each entry, 0 until set.
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr LRESULT CB_ERR = -1;

// List boxes: a list of texts, each with a value of the caller's, one of them
// selected (or none). LBS_NOTIFY makes the box tell its parent of a pick.
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LONG_PTR LBS_NOTIFY = 0x0001;
