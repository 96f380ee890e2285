// Headless message boxes: the buttons of each type, the answer queue and the
// trace of what would have been shown.
#include "platform/win32/message_box.h"

#include <array>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/trace.h"
#include "platform/win32/messages.h"

namespace {

// The buttons of each box type, left to right.
struct BoxButtons {
  UINT type;
  std::array<int, 3> buttons;
  std::size_t count;
};
constexpr BoxButtons kBoxButtons[] = {
    {MB_OK, {IDOK}, 1},
    {MB_OKCANCEL, {IDOK, IDCANCEL}, 2},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 3},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 3},
    {MB_YESNO, {IDYES, IDNO}, 2},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 2},
};

std::deque<int>& Answers() {
  static std::deque<int> answers;
  return answers;
}

int DefaultButton(UINT type) {
  for (const BoxButtons& box : kBoxButtons) {
    if (box.type != (type & MB_TYPEMASK)) continue;
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return box.buttons[index < box.count ? index : 0];
  }
  return IDOK;
}

}  // namespace

int MessageBox(HWND, const char* text, const char* caption, UINT type) {
  // A null caption is shown as "Error", as on the original platform.
  platform::Trace("messagebox", std::string(caption != nullptr ? caption : "Error") + ": " + (text != nullptr ? text : ""));
  auto& answers = Answers();
  if (answers.empty()) return DefaultButton(type);
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

BOOL MessageBeep(UINT type) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", type);
  platform::Trace("beep", text);
  return TRUE;
}

namespace platform {

void QueueMessageBoxAnswer(int answer) { Answers().push_back(answer); }

void ClearMessageBoxAnswers() { Answers().clear(); }

}  // namespace platform
