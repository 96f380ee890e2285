// Handing out records by bumping a pointer through the current block.
#include "host/basekit/alloc_store.h"

#include <cstdint>

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);

std::size_t Aligned(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

}  // namespace

ZVAllocStore::ZVAllocStore(std::size_t blockBytes) : blockBytes_(Aligned(blockBytes > 0 ? blockBytes : 0x10000)) {}

ZVAllocStore::~ZVAllocStore() { FreeAll(); }

void* ZVAllocStore::Alloc(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - kAlignment) return nullptr;
  const std::size_t size = Aligned(bytes);
  if (size > left_) {
    // An outsized record takes a block of its own and leaves the current one in use.
    const bool own = size > blockBytes_;
    ZPlex* block = ZPlex::Create(chain_, 1, own ? size : blockBytes_);
    if (block == nullptr) return nullptr;
    ++blocks_;
    if (own) return block->data();
    next_ = static_cast<unsigned char*>(block->data());
    left_ = blockBytes_;
  }
  void* record = next_;
  next_ += size;
  left_ -= size;
  return record;
}

void ZVAllocStore::FreeAll() {
  if (chain_ != nullptr) chain_->FreeDataChain();
  chain_ = nullptr;
  next_ = nullptr;
  left_ = 0;
  blocks_ = 0;
}
