// Allocation of plex blocks: a header, padded so that the nodes after it are
// aligned for any type, then the nodes.
#include "host/basekit/plex.h"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kHeaderBytes =
    (sizeof(ZPlex) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);

}  // namespace

ZPlex* ZPlex::Create(ZPlex*& chain, std::size_t count, std::size_t elementSize) {
  if (count == 0 || elementSize == 0 ||
      count > (std::numeric_limits<std::size_t>::max() - kHeaderBytes) / elementSize) {
    return nullptr;
  }
  void* block = std::malloc(kHeaderBytes + count * elementSize);
  if (block == nullptr) return nullptr;
  auto* plex = new (block) ZPlex;
  plex->next_ = chain;
  chain = plex;
  return plex;
}

void* ZPlex::data() { return reinterpret_cast<unsigned char*>(this) + kHeaderBytes; }

void ZPlex::FreeDataChain() {
  ZPlex* block = this;
  while (block != nullptr) {
    ZPlex* next = block->next_;
    block->~ZPlex();
    std::free(block);
    block = next;
  }
}
