// Owner-drawn controls: what a control asks its parent when it measures an
// item (WM_MEASUREITEM) and when it draws one (WM_DRAWITEM), and the focus
// rectangle drawn around a focused item.
#pragma once

#include "platform/win32/types.h"

inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_MEASUREITEM = 0x002C;

// A combo box whose parent draws its items (WM_DRAWITEM), all one height
// (WM_MEASUREITEM, asked once when it is made).
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;

inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;  // -1 (as UINT) for the edit field with no item
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};

// Inverts a dotted frame just inside the rectangle; drawn twice, it is gone.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
