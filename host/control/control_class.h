// Host control classes that dialog templates can name: a window class of the
// control's name that behaves as the standard control it is built on, and
// the object a section attaches to each window of the class.
#pragma once

#include "platform/mfc/wnd.h"

using ControlFactory = CWnd* (*)();

// Registers `name` as a window class on `standardClass` ("Edit", "Button",
// "Static") and remembers the factory for sections. Registering a name again
// keeps the first registration and answers TRUE.
BOOL RegisterHostControlClass(const char* name, const char* standardClass, ControlFactory factory);

// The factory of a registered host control class (names compare without
// case), or null.
ControlFactory FindHostControlFactory(const char* className);
