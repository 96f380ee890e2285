// ZVAllocStore: an allocation store that hands out records from large
// blocks and frees them all at once. Its users keep their own free lists of
// records; the store itself never frees a single record.
#pragma once

#include <cstddef>

#include "host/basekit/plex.h"

class ZVAllocStore {
 public:
  explicit ZVAllocStore(std::size_t blockBytes = 0x10000);
  ~ZVAllocStore();
  ZVAllocStore(const ZVAllocStore&) = delete;
  ZVAllocStore& operator=(const ZVAllocStore&) = delete;

  // bytes of the current block, aligned for any type; a request larger than
  // a block gets a block of its own. Null for 0 bytes or when memory runs out.
  void* Alloc(std::size_t bytes);
  // Frees every block: everything allocated is gone.
  void FreeAll();
  int blockCount() const { return blocks_; }

 private:
  std::size_t blockBytes_;
  ZPlex* chain_ = nullptr;
  unsigned char* next_ = nullptr;  // the free part of the current block
  std::size_t left_ = 0;
  int blocks_ = 0;
};
