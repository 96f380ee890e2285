// The buffer regrowth between calls: it follows the size asked for, and a
// callee that asks for too much, for no more, or for ever more is answered
// with its refusal instead of a larger buffer or another round.
#include "editing/growing_buffer.h"

#include <gtest/gtest.h>

#include "host/attributes/iz_attribute_set.h"

namespace {

TEST(GrowingBufferTest, GrowsOnlyWithinItsBounds) {
  const struct {
    const char* what;
    std::vector<ULONG> asked;  // the size each call asks for; past the list the call succeeds
    int calls;
    HRESULT result;
    std::size_t size;
  } cases[] = {
      {"fits at once", {}, 1, S_OK, kFirstBufferSize},
      {"one regrowth", {10000}, 2, S_OK, 10000},
      {"three regrowths", {5000, 6000, 7000}, 4, S_OK, 7000},
      {"ever more", {5000, 6000, 7000, 8000}, 4, TYPE_E_BUFFERTOOSMALL, 7000},
      {"no more than it has", {4096}, 1, TYPE_E_BUFFERTOOSMALL, kFirstBufferSize},
      {"less than it has", {10000, 100}, 2, TYPE_E_BUFFERTOOSMALL, 10000},
      {"past the largest", {kLargestBufferSize + 1}, 1, TYPE_E_BUFFERTOOSMALL, kFirstBufferSize},
      {"the largest", {kLargestBufferSize}, 2, S_OK, kLargestBufferSize},
  };
  for (const auto& each : cases) {
    std::vector<std::byte> buffer;
    int calls = 0;
    const HRESULT result = CallWithGrowingBuffer(buffer, [&](void* data, ULONG size, ULONG* needed) {
      EXPECT_EQ(data, buffer.data());
      EXPECT_EQ(size, buffer.size());
      const std::size_t call = static_cast<std::size_t>(calls++);
      if (call >= each.asked.size()) return S_OK;
      *needed = each.asked[call];
      return TYPE_E_BUFFERTOOSMALL;
    });
    EXPECT_EQ(calls, each.calls) << each.what;
    EXPECT_EQ(result, each.result) << each.what;
    EXPECT_EQ(buffer.size(), each.size) << each.what;
  }
}

TEST(GrowingBufferTest, OtherAnswersEndAtOnce) {
  std::vector<std::byte> buffer;
  int calls = 0;
  EXPECT_EQ(CallWithGrowingBuffer(buffer,
                                  [&calls](void*, ULONG, ULONG* needed) {
                                    ++calls;
                                    *needed = 10000;
                                    return E_OUTOFMEMORY;
                                  }),
            E_OUTOFMEMORY);
  EXPECT_EQ(calls, 1);
}

}  // namespace
