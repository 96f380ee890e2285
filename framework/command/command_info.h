// What a command answers the host's GetInfo with, by name: how the command
// ends (the kind) and the host's second word, kept in one place for every
// command of the library.
#pragma once

#include "host/zengine/iz_command.h"
#include "platform/com/hresult.h"

struct CommandInfo {
  CommandKind kind;
  LONG second;  // the host's own word; no command of this library reads it
};

inline constexpr CommandInfo kInteractiveCommandInfo{kInteractiveCommand, 0};
inline constexpr CommandInfo kOneShotCommandInfo{kOneShotCommand, 0};
// The select tool and its service are the view's default command.
inline constexpr CommandInfo kSelectToolCommandInfo{kSelectToolCommand, 0};
// Modify commands run until the user ends them and give the host 2 as the
// second word.
inline constexpr CommandInfo kModifyCommandInfo{kInteractiveCommand, 2};

// E_INVALIDARG, writing nothing, when either output is null.
inline HRESULT AnswerCommandInfo(const CommandInfo& info, LONG* kind, LONG* other) {
  if (kind == nullptr || other == nullptr) return E_INVALIDARG;
  *kind = info.kind;
  *other = info.second;
  return S_OK;
}
