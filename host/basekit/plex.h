// ZPlex: a block of equal-sized nodes in a chain of blocks. The host's lists
// and stores take their nodes from such blocks, keep freed nodes for reuse
// and free the blocks only when they go, so that many small records cost
// one allocation per block.
#pragma once

#include <cstddef>

class ZPlex {
 public:
  // A new block of count nodes of elementSize bytes, put at the front of
  // chain; null (chain unchanged) when the size overflows or memory runs
  // out. The nodes are aligned for any type.
  static ZPlex* Create(ZPlex*& chain, std::size_t count, std::size_t elementSize);
  // The block's first node.
  void* data();
  // Frees this block and every block after it in its chain.
  void FreeDataChain();

 private:
  ZPlex() = default;
  ZPlex* next_ = nullptr;
};
