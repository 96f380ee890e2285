// What a command answers the host's GetInfo with, by name: how the command
// ends (the kind) and the host's second word, kept in one place for every
// command of the library.
#pragma once

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

// How a command ends, as the host reads the kind.
enum CommandKind : LONG {
  kOneShotCommand = 1,      // does its work in Activate; the host ends it then
  kSelectToolCommand = 2,   // the select tool and the commands it runs
  kInteractiveCommand = 3,  // runs until the user ends it
};

struct CommandInfo {
  CommandKind kind;
  LONG second;  // the host's own word; no command of this library reads it
};

inline constexpr CommandInfo kInteractiveCommandInfo{kInteractiveCommand, 0};
inline constexpr CommandInfo kOneShotCommandInfo{kOneShotCommand, 0};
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
