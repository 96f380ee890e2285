// Message boxes and beeps without a screen: both are traced for the log, and
// a message box takes its answer from a queue the host or a test fills.
#pragma once

#include "platform/win32/types.h"

// Traced as ("messagebox", "caption: text"). Answers the next queued answer,
// or with none queued the type's default button (MB_DEFBUTTON2 and 3 honoured).
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// The type of a plain beep, not one of the message box sounds.
inline constexpr UINT kSimpleBeep = 0xFFFFFFFF;
// Traced as ("beep", the type in hex, e.g. "0xFFFFFFFF").
BOOL MessageBeep(UINT type);

namespace platform {

void QueueMessageBoxAnswer(int answer);
void ClearMessageBoxAnswers();

}  // namespace platform
