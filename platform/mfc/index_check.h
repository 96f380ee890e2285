// The one failure for an index outside a string or collection: an exception
// that names the container, the index and the size, never a stray access.
#pragma once

#include <cstddef>

namespace platform {

[[noreturn]] void ThrowIndexOutOfRange(const char* container, std::ptrdiff_t index, std::size_t size);

inline std::size_t CheckedIndex(const char* container, std::ptrdiff_t index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) ThrowIndexOutOfRange(container, index, size);
  return static_cast<std::size_t>(index);
}

}  // namespace platform
