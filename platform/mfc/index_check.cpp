// The out-of-range exception of strings and collections, with its message.
#include "platform/mfc/index_check.h"

#include <stdexcept>
#include <string>

namespace platform {

void ThrowIndexOutOfRange(const char* container, std::ptrdiff_t index, std::size_t size) {
  throw std::out_of_range(std::string(container) + ": index " + std::to_string(index) + " is outside 0.." +
                          (size == 0 ? std::string("(empty)") : std::to_string(size - 1)));
}

}  // namespace platform
