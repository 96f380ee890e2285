// The bounded regrowth of a buffer between calls.
#include "editing/growing_buffer.h"

#include "host/attributes/iz_attribute_set.h"

// Repeats the call with a larger buffer only while it reports the buffer too small and asks for
// more within the size and call limits; otherwise its result is returned unchanged.
HRESULT CallWithGrowingBuffer(std::vector<std::byte>& buffer, const BufferCall& call) {
  if (buffer.empty()) buffer.resize(kFirstBufferSize);
  for (int calls = 1;; ++calls) {
    ULONG needed = 0;
    const HRESULT result = call(buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    if (result != TYPE_E_BUFFERTOOSMALL || calls == kMostBufferCalls || needed <= buffer.size() ||
        needed > kLargestBufferSize) {
      return result;
    }
    buffer.resize(needed);
  }
}
