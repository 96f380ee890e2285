// The standard control classes that dialog templates name ("Edit", "Button",
// "Static", "ComboBox", "ListBox"): the headless platform has none of its own, and a
// section's fields need an edit's selection and typing and a combo box's list.
#pragma once

#include <string>

#include "platform/win32/window.h"

// Registers the classes once per process; later calls do nothing.
void RegisterStandardControlClasses();

// Registers, once, a class whose windows only keep what every window keeps
// (text, place, state): frames, bars, sections and popups, whose behaviour
// comes from the object that subclasses them.
void RegisterPlainWindowClass(const char* name);

// The procedure of a standard class: what a host control class built on it
// passes unhandled messages to. Null for a class that is not standard.
WNDPROC StandardControlProcedure(const char* className);

// The user picks entry index of a combo box's list: it becomes the
// selection and the parent hears CBN_SELCHANGE. FALSE for an index outside
// the list.
BOOL PickComboBoxEntry(HWND combo, int index);

// The user clicks entry index of a list box: it becomes the selection and,
// for a box of style LBS_NOTIFY, the parent hears LBN_SELCHANGE. FALSE for an
// index outside the list.
BOOL PickListBoxEntry(HWND listBox, int index);

// What a window's class is built on: a standard class itself, or a host
// control class on one.
enum class StandardKind { kNone, kEdit, kButton, kStatic, kComboBox, kListBox };
StandardKind StandardKindOf(HWND window);

// The user selects the whole text of an edit field or of a combo box's edit
// part, as a triple click does.
void SelectAllText(HWND field);

// What a control shows: a list box its selected entry (empty for none),
// any other its window text.
std::string ShownText(HWND control);
