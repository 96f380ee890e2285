// The resource API on modules: strings, cursors, dialog templates, menus and
// bitmaps looked up by number or name in a module's resources. Locale
// resource files opened as data modules hold them; the system cursors need no
// module.
#pragma once

#include <string>

#include "platform/win32/resource_set.h"
#include "platform/win32/types.h"

struct ResourceRecord;
using HRSRC = ResourceRecord*;

// Resource types, as MAKEINTRESOURCE numbers (the standard values). Macros
// because each is a pointer made from a number, usable in any static
// initialisation.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)

// The system cursors, loaded with a null instance.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)

// Copies string resource id into buffer (UTF-8), truncated to size - 1 bytes
// on a character boundary and always terminated; answers the bytes copied, 0
// when the string is missing (GetLastError tells why) or size is not positive.
int LoadString(HINSTANCE module, UINT id, char* buffer, int size);
// The same in UTF-16 code units; a surrogate pair is never split.
int LoadStringW(HINSTANCE module, UINT id, WCHAR* buffer, int size);

// A handle on one resource of a module, or null (ERROR_RESOURCE_NAME_NOT_FOUND
// or ERROR_RESOURCE_TYPE_NOT_FOUND). As on the original platform, strings are
// found by block: name MAKEINTRESOURCE(id / 16 + 1) with RT_STRING finds the
// block that holds string id. RT_CURSOR and RT_GROUP_CURSOR both find cursors.
HRSRC FindResource(HMODULE module, const char* name, const char* type);

// A module's cursor by number or name; with a null module one of the system
// cursors (IDC_ARROW ...). The same cursor asked again answers the same handle.
HCURSOR LoadCursor(HINSTANCE module, const char* name);

namespace platform {

// Typed access for the code that builds dialogs, menus and pictures. Null
// when the module has no such resource; the data lives as long as the module.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);
const MenuResource* FindMenu(HINSTANCE module, int id);
const BitmapImage* FindBitmap(HINSTANCE module, const char* name);
const std::string* FindString(HINSTANCE module, UINT id);
const TableResource* FindTable(HINSTANCE module, const char* name);

}  // namespace platform
