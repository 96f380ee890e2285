// The texts a combo box lists, in order, as the annotation tests read them.
#pragma once

#include <string>
#include <vector>

#include "host/control/control_messages.h"
#include "platform/win32/window.h"

inline std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const auto count = SendMessage(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}
