// The host's question whether a toggle command is available or checked,
// asked without creating the command. Of the nine arguments the answers read
// the third (nonzero: the state is asked for), the fourth (the command set's
// class identifier) and the fifth (the command's name); the rest are the host's.
#pragma once

#include <cstdint>

#include "platform/com/guid.h"

using CommandActiveAnswer = int(std::intptr_t a1, std::intptr_t a2, std::intptr_t queryState, const GUID* commandSet,
                                const char* commandName, std::intptr_t a6, std::intptr_t a7, std::intptr_t a8,
                                std::intptr_t a9);

// Answers: 0 no state from this library; bit 0 available; bit 1 checked.
inline constexpr int kCommandNoState = 0;
inline constexpr int kCommandAvailable = 1;
inline constexpr int kCommandChecked = 3;
