// The host's main frame as the component libraries reach it: a top-level
// window with the ribbon bar, the dialog bar in which the running command's
// ribbons are shown. The host program opens it; tests open their own.
#pragma once

#include <vector>

#include "host/control/dialog_bar.h"

// Opens the frame and its ribbon bar; TRUE when it is open (also already).
BOOL OpenMainFrame();
// Destroys the frame with its bar; sections still in the bar lose their
// windows with it, their objects stay with their owners.
void CloseMainFrame();

HWND GetMainFrameWindow();
// The main frame's ribbon bar, null while no frame is open.
ZDialogBar* GetRibbonDialogBar();

// A bar of a component library docked in the frame below the ribbon bar
// (the bar stays its caller's); docking it again does nothing.
void DockBarInMainFrame(ZDialogBar* bar);
// Takes a docked bar out of the frame, as its owner does before deleting it.
void UndockBarFromMainFrame(ZDialogBar* bar);
// Places the shown bars one below the other from the top.
void LayOutMainFrame();
// The ribbon bar first, then the docked bars that still have a window.
std::vector<ZDialogBar*> MainFrameBars();

// The control id of the ribbon bar in the frame.
inline constexpr UINT kRibbonBarId = 0xE805;
