// The COM task allocator: memory that one side allocates and the other frees,
// such as the strings ProgIDFromCLSID and StringFromCLSID hand out.
#pragma once

#include <cstddef>

void* CoTaskMemAlloc(std::size_t size);
// A zero size with a block frees it and answers null; a failed growth
// answers null and leaves the block as it was.
void* CoTaskMemRealloc(void* block, std::size_t size);
void CoTaskMemFree(void* block);
