// Pop-up menus without a screen: a menu loaded from a module's resources,
// its submenus by position, and tracking, which traces what would be shown
// and takes the item a person picks from a queue the host or a test fills.
#pragma once

#include "platform/win32/types.h"

struct MenuRecord;
using HMENU = MenuRecord*;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;

// Null (ERROR_RESOURCE_NAME_NOT_FOUND) when the module has no such menu.
HMENU LoadMenu(HINSTANCE module, const char* name);
// Null when the item at position opens no submenu. The submenu belongs to
// its menu and goes with it.
HMENU GetSubMenu(HMENU menu, int position);
// Traced as ("menu", "8002/5"), then one ("popup", "ID [checked] [grayed]")
// per item. A queued choice that the menu offers enabled is posted to owner
// as WM_COMMAND, or answered with TPM_RETURNCMD; otherwise the menu closes
// with nothing chosen (0 with TPM_RETURNCMD).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* reserved2);
// By command, in the menu or its submenus: the item's former MF_CHECKED or
// MF_GRAYED state, -1 when no item has the command. Greyed and disabled
// items are both shown grey.
DWORD CheckMenuItem(HMENU menu, UINT command, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT command, UINT flags);
// Only a loaded menu is destroyed, with its submenus.
BOOL DestroyMenu(HMENU menu);

namespace platform {

// The command of the item the next tracked menu is answered with.
void QueuePopupMenuChoice(UINT command);
void ClearPopupMenuChoices();
// Menus loaded and not yet destroyed, for tests that look for leaks.
int LiveMenuCount();

}  // namespace platform
