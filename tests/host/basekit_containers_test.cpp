// The base library's plex blocks, pointer list and allocation store.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/basekit/alloc_store.h"
#include "host/basekit/plex.h"
#include "host/basekit/ptr_list.h"

namespace {

// Drives the plex blocks, the pointer list and the allocation store directly and checks the layout
// of their memory as well as their contents. The list tests store addresses within this array and
// never read what lies there. The plex and store tests write over all the memory they were given,
// so that an overlap or a block too short can be noticed.
int g_values[64];
// The index must stay within 0 to 63. Equal indexes give equal pointers, which the search for
// duplicates relies on.
void* Value(int i) { return &g_values[i]; }

std::vector<void*> Entries(const ZPtrList& list) {
  std::vector<void*> entries;
  // GetNext returns the entry at the position and moves the position on, to null after the last
  // entry, so the loop has no step of its own.
  for (ZPosition at = list.GetHeadPosition(); at != nullptr;) entries.push_back(list.GetNext(at));
  return entries;
}

TEST(ZPlexTest, BlocksChainAndAlignTheirNodes) {
  ZPlex* chain = nullptr;
  ZPlex* first = ZPlex::Create(chain, 10, 24);
  ZPlex* second = ZPlex::Create(chain, 10, 24);
  ASSERT_NE(first, nullptr);
  // Create takes the chain's head by reference and puts the new block in front, so the head is now
  // the latest block.
  ASSERT_EQ(chain, second);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second->data()) % alignof(std::max_align_t), 0u);
  std::memset(first->data(), 0xAB, 240);  // the whole block is usable; the sanitizer build checks
  // The product of count and size does not fit in size_t. Like a count of zero below, this gives
  // null and leaves the chain as it was.
  EXPECT_EQ(ZPlex::Create(chain, SIZE_MAX / 2, 4), nullptr);
  EXPECT_EQ(ZPlex::Create(chain, 0, 4), nullptr);
  EXPECT_EQ(chain, second);
  chain->FreeDataChain();  // both blocks; the sanitizer build reports a leak otherwise
}

TEST(ZPtrListTest, EntriesKeepTheirOrderAcrossBlocks) {
  // Three nodes a block, so the eight entries need at least three blocks.
  ZPtrList list(3);
  for (int i = 0; i < 7; ++i) list.AddTail(Value(i));
  list.AddHead(Value(10));
  EXPECT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetHead(), Value(10));
  EXPECT_EQ(list.GetTail(), Value(6));
  EXPECT_EQ(Entries(list), (std::vector<void*>{Value(10), Value(0), Value(1), Value(2), Value(3), Value(4), Value(5),
                                                Value(6)}));
  ZPosition at = list.GetTailPosition();
  // GetPrev returns the entry it stands on and only then steps back, which is why the next line
  // sees Value(5).
  EXPECT_EQ(list.GetPrev(at), Value(6));
  EXPECT_EQ(list.GetAt(at), Value(5));
}

TEST(ZPtrListTest, RemovedNodesAreReusedAndEndsFollow) {
  ZPtrList list(2);
  const ZPosition a = list.AddTail(Value(0));
  const ZPosition b = list.AddTail(Value(1));
  list.AddTail(Value(2));
  list.RemoveAt(b);
  // The third entry had opened a second block of two nodes, with one still unused. The freed node
  // is taken ahead of that one too.
  EXPECT_EQ(list.AddTail(Value(3)), b);  // the freed node, not a new block's
  list.RemoveAt(a);
  EXPECT_EQ(Entries(list), (std::vector<void*>{Value(2), Value(3)}));
  EXPECT_EQ(list.RemoveHead(), Value(2));
  EXPECT_EQ(list.RemoveTail(), Value(3));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  // Taking from an empty list is allowed and gives null.
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.GetHead(), nullptr);
}

TEST(ZPtrListTest, FindLooksAfterAPositionAndSetAtReplaces) {
  ZPtrList list;
  list.AddTail(Value(1));
  const ZPosition second = list.AddTail(Value(2));
  const ZPosition third = list.AddTail(Value(1));
  EXPECT_EQ(list.Find(Value(2)), second);
  // The search begins after the given position: the head holds the same pointer, but the later
  // entry is found.
  EXPECT_EQ(list.Find(Value(1), list.GetHeadPosition()), third);
  EXPECT_EQ(list.Find(Value(9)), nullptr);
  list.SetAt(second, Value(5));
  EXPECT_EQ(Entries(list), (std::vector<void*>{Value(1), Value(5), Value(1)}));
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  list.AddTail(Value(4));  // a list emptied is as new
  EXPECT_EQ(Entries(list), (std::vector<void*>{Value(4)}));
}

TEST(ZVAllocStoreTest, RecordsComeAlignedFromSharedBlocks) {
  ZVAllocStore store(256);
  std::vector<unsigned char*> records;
  for (int i = 0; i < 20; ++i) {
    auto* record = static_cast<unsigned char*>(store.Alloc(40));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(record) % alignof(std::max_align_t), 0u);
    // Each record is filled with its own number. If the next record began too early, it would
    // overwrite the last byte, which is the one compared below.
    std::memset(record, i, 40);
    records.push_back(record);
  }
  // 48 bytes a record once aligned: five to a block of 256.
  EXPECT_EQ(store.blockCount(), 4);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)][39], i);  // none overlaps another
  EXPECT_EQ(store.Alloc(0), nullptr);
}

TEST(ZVAllocStoreTest, AnOutsizedRecordGetsABlockOfItsOwn) {
  ZVAllocStore store(128);
  void* small = store.Alloc(16);
  void* large = store.Alloc(1000);
  ASSERT_NE(large, nullptr);
  std::memset(large, 0, 1000);
  void* next = store.Alloc(16);
  // Had the large block become the current one, this record would lie in another block and not 16
  // bytes after the first.
  EXPECT_EQ(static_cast<unsigned char*>(next) - static_cast<unsigned char*>(small), 16);  // the current block goes on
  EXPECT_EQ(store.blockCount(), 2);
  store.FreeAll();
  EXPECT_EQ(store.blockCount(), 0);
  // FreeAll empties the store but does not end its use; the next record opens a new block.
  EXPECT_NE(store.Alloc(8), nullptr);
}

}  // namespace
