// Message maps: per-class tables of window messages and commands with the
// member function that handles each, chained to the base class's table, and
// the helpers that bind a member function of one of the usual handler shapes.
#pragma once

#include <initializer_list>
#include <span>
#include <type_traits>

#include "platform/win32/messages.h"
#include "platform/win32/types.h"

class CCmdTarget;

using MessageThunk = LRESULT (*)(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam);

// A WM_COMMAND entry matches its notification code and an id in
// [firstId, lastId]; any other entry matches its message alone. Commands
// reach their thunk as WM_COMMAND with MAKEWPARAM(id, code).
struct MessageMapEntry {
  UINT message;
  UINT code;
  UINT firstId;
  UINT lastId;
  MessageThunk thunk;

  bool MatchesCommand(UINT id, UINT notification) const {
    return message == WM_COMMAND && code == notification && firstId <= id && id <= lastId;
  }
};

struct MessageMap {
  const MessageMap* base;  // null for the root
  std::span<const MessageMapEntry> (*entries)();
};

namespace message_map_detail {

template <class>
struct HandlerClass;
template <class C, class R, class... A>
struct HandlerClass<R (C::*)(A...)> {
  using type = C;
};

template <auto Handler>
using ClassOf = typename HandlerClass<decltype(Handler)>::type;

template <auto Handler>
ClassOf<Handler>& Owner(CCmdTarget& target) {
  return static_cast<ClassOf<Handler>&>(target);
}

}  // namespace message_map_detail

// LRESULT Handler(WPARAM, LPARAM): the message as it came (not WM_COMMAND,
// which maps by command id).
template <auto Handler>
constexpr MessageMapEntry MapMessage(UINT message) {
  return {message, 0, 0, 0, [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return (message_map_detail::Owner<Handler>(target).*Handler)(wParam, lParam);
          }};
}

// void Handler(UINT key, UINT repeat, UINT flags): WM_KEYDOWN, WM_KEYUP, WM_CHAR ...
template <auto Handler>
constexpr MessageMapEntry MapKey(UINT message) {
  return {message, 0, 0, 0, [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto bits = static_cast<DWORD_PTR>(lParam);
            (message_map_detail::Owner<Handler>(target).*Handler)(static_cast<UINT>(wParam), LOWORD(bits), HIWORD(bits));
            return 0;
          }};
}

// void Handler(UINT flags, POINT point): the mouse messages, point in client coordinates.
template <auto Handler>
constexpr MessageMapEntry MapMouse(UINT message) {
  return {message, 0, 0, 0, [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            (message_map_detail::Owner<Handler>(target).*Handler)(static_cast<UINT>(wParam), point);
            return 0;
          }};
}

// void Handler(UINT_PTR timerId): WM_TIMER.
template <auto Handler>
constexpr MessageMapEntry MapTimer() {
  return {WM_TIMER, 0, 0, 0, [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM) -> LRESULT {
            (message_map_detail::Owner<Handler>(target).*Handler)(static_cast<UINT_PTR>(wParam));
            return 0;
          }};
}

// void Handler(): a control notification (EN_KILLFOCUS, CBN_CLOSEUP ...) of one control.
template <auto Handler>
constexpr MessageMapEntry MapNotification(UINT code, UINT id) {
  return {WM_COMMAND, code, id, id, [](CCmdTarget& target, UINT, WPARAM, LPARAM) -> LRESULT {
            (message_map_detail::Owner<Handler>(target).*Handler)();
            return 0;
          }};
}

// void Handler(): a command (menu item, accelerator or button click) by id.
template <auto Handler>
constexpr MessageMapEntry MapCommand(UINT id) {
  return MapNotification<Handler>(0, id);
}

// void Handler(UINT id): commands whose ids lie in [firstId, lastId].
template <auto Handler>
constexpr MessageMapEntry MapCommandRange(UINT firstId, UINT lastId) {
  return {WM_COMMAND, 0, firstId, lastId, [](CCmdTarget& target, UINT, WPARAM wParam, LPARAM) -> LRESULT {
            (message_map_detail::Owner<Handler>(target).*Handler)(static_cast<UINT>(LOWORD(wParam)));
            return 0;
          }};
}

// In the class: DECLARE_MESSAGE_MAP(). In its source file:
//   BEGIN_MESSAGE_MAP(Derived, Base)
//     MapKey<&Derived::OnKeyUp>(WM_KEYUP),
//   END_MESSAGE_MAP()
// Entries are searched in order, the derived class's before its base's.
#define DECLARE_MESSAGE_MAP()                                    \
 protected:                                                      \
  static const MessageMap messageMap;                            \
  static std::span<const MessageMapEntry> MessageEntries();      \
  const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(class_name, base_name)                                                 \
  const MessageMap class_name::messageMap{&base_name::messageMap, &class_name::MessageEntries}; \
  const MessageMap* class_name::GetMessageMap() const { return &class_name::messageMap; }      \
  std::span<const MessageMapEntry> class_name::MessageEntries() {                               \
    static const std::initializer_list<MessageMapEntry> entries = {

#define END_MESSAGE_MAP()                  \
  };                                       \
  return {entries.begin(), entries.size()}; \
  }
