// The two process-wide keyboard hooks of the commands: Esc ends the running
// command, and Delete, as the first key after a modify command starts, runs
// the delete command. Kept apart from the command classes because their
// state belongs to the process, not to any one command.
#pragma once

#include "host/zengine/iz_command_manager.h"
#include "platform/win32/types.h"

// Installing while the hook is in place keeps the one hook and makes
// `manager` the one it calls, so a child command that takes the hook over
// from its driver and then removes it leaves no hook behind. Removing
// forgets the manager in every case. Always 0: without a hook the command
// still sees Esc as a key message.
int SetEscapeKeyHook(int install, IZCommandManager* manager);
// Esc going down: Shift held stops the command, else cancels it; both
// transitions of Esc are eaten while a manager is kept.
LRESULT EscapeKeyHookProc(int code, WPARAM virtualKey, LPARAM keyData);

// Same install and remove rules as the Esc hook, with a state of its own.
int SetDeleteKeyHook(int install, IZCommandManager* manager);
// Delete starts the delete command unless the keyboard focus is in a text
// field, whose Delete is the user's editing. Any key but Shift, Ctrl and Alt
// removes the hook, so only a first Delete counts.
LRESULT DeleteKeyHookProc(int code, WPARAM virtualKey, LPARAM keyData);
