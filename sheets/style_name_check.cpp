// The style-name rules in their order: a name, a length the host keeps, no
// character that the host's style paths reserve, and no name already taken.
#include "sheets/style_name_check.h"

#include <string>

#include "framework/module/locale_instance.h"
#include "host/control/control_messages.h"
#include "host/textkit/user_text.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {
// Judges a proposed style name and tells the user why it is refused. StyleNameRefusal returns a
// number that is both the verdict and the string resource to show, so ValidateStyleName loads the
// message straight from it. The empty name is the exception: its code is no resource, and its text
// stands here. ComboBoxEntryText works apart from both.
constexpr int kCaption = 12290;
constexpr int kTooLong = 12286;
constexpr int kReservedCharacter = 12284;
constexpr int kTaken = 12288;
constexpr const char* kEmptyText = "Styles must have a name.";
}  // namespace

std::string ComboBoxEntryText(HWND combo, int index) {
  const LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  // CB_GETLBTEXT writes a terminator as well, so an entry of 3 characters needs 4 bytes; the
  // resize afterwards takes the extra one off.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

int StyleNameRefusal(std::string_view name, const std::vector<std::string_view>& taken) {
  if (name.empty()) return kStyleNameEmpty;
  // 253 bytes pass, 254 do not. The first rule broken decides, so a long name with a brace is
  // reported as too long.
  if (name.size() > static_cast<std::size_t>(kLongestStyleName)) return kTooLong;
  if (name.find_first_of(";\\{}") != std::string_view::npos) return kReservedCharacter;
  for (const std::string_view each : taken) {
    if (each == name) return kTaken;
  }
  return 0;
}

int ValidateStyleName(HWND owner, std::string_view name, const std::vector<std::string>& taken) {
  const std::vector<std::string_view> names(taken.begin(), taken.end());
  const int refusal = StyleNameRefusal(name, names);
  if (refusal == 0) return 1;
  HINSTANCE instance = nullptr;
  GetLocaleResourceInstance(&instance);
  GUserText caption;
  caption.LoadString(instance, kCaption);
  GUserText text{std::string_view(kEmptyText)};
  if (refusal != kStyleNameEmpty) text.LoadString(instance, static_cast<UINT>(refusal));
  MessageBox(owner, text.Narrow().c_str(), caption.Narrow().c_str(), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
