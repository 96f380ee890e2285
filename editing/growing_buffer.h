// Calls that fill a caller's buffer and answer TYPE_E_BUFFERTOOSMALL with
// the size they need, repeated with a larger buffer within firm bounds so
// that a library asking for ever more cannot keep the caller looping.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/com/unknown.h"

inline constexpr ULONG kFirstBufferSize = 4096;
inline constexpr ULONG kLargestBufferSize = 1 << 20;
inline constexpr int kMostBufferCalls = 4;

using BufferCall = std::function<HRESULT(void* buffer, ULONG size, ULONG* needed)>;

// call with buffer (made kFirstBufferSize bytes when empty), grown to the
// size asked for and called again while it answers TYPE_E_BUFFERTOOSMALL:
// at most kMostBufferCalls calls, only when the size asked for is larger
// than the buffer and at most kLargestBufferSize. Else the last answer.
HRESULT CallWithGrowingBuffer(std::vector<std::byte>& buffer, const BufferCall& call);
