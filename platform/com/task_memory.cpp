// The task allocator on the C heap: one file so that every block handed
// across an interface is freed by the same allocator that made it.
#include "platform/com/task_memory.h"

#include <cstdlib>

// A zero-size request still gives a block of its own, as callers free it.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size != 0 ? size : 1); }

void* CoTaskMemRealloc(void* block, std::size_t size) {
  if (block != nullptr && size == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, size != 0 ? size : 1);
}

void CoTaskMemFree(void* block) { std::free(block); }
