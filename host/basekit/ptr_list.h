// ZPtrList: a doubly linked list of untyped pointers, in insertion order,
// whose nodes come from plex blocks of a fixed node count. The list does
// not own what its pointers point to.
#pragma once

#include "host/basekit/plex.h"

struct ZPtrListNode;
// Where an entry sits in its list; null is "no entry" (past either end).
using ZPosition = ZPtrListNode*;

class ZPtrList {
 public:
  explicit ZPtrList(int blockSize = 10);
  ~ZPtrList();
  ZPtrList(const ZPtrList&) = delete;
  ZPtrList& operator=(const ZPtrList&) = delete;

  int GetCount() const { return count_; }
  bool IsEmpty() const { return count_ == 0; }
  // Null for an empty list.
  void* GetHead() const;
  void* GetTail() const;

  // Null when no node could be allocated; the list is then unchanged.
  ZPosition AddHead(void* value);
  ZPosition AddTail(void* value);
  // Take the entry out and answer it; null for an empty list.
  void* RemoveHead();
  void* RemoveTail();
  void RemoveAt(ZPosition position);
  // Empties the list; its blocks are freed too.
  void RemoveAll();

  ZPosition GetHeadPosition() const { return head_; }
  ZPosition GetTailPosition() const { return tail_; }
  // The entry at position, which moves on to the next (or previous) one.
  void* GetNext(ZPosition& position) const;
  void* GetPrev(ZPosition& position) const;
  void* GetAt(ZPosition position) const;
  void SetAt(ZPosition position, void* value);
  // The first entry holding value after `after` (from the head when null).
  ZPosition Find(const void* value, ZPosition after = nullptr) const;

 private:
  ZPtrListNode* NewNode(ZPtrListNode* previous, ZPtrListNode* next, void* value);
  void FreeNode(ZPtrListNode* node);

  ZPtrListNode* head_ = nullptr;
  ZPtrListNode* tail_ = nullptr;
  int count_ = 0;
  ZPtrListNode* free_ = nullptr;  // nodes of the blocks not in use, for reuse
  ZPlex* blocks_ = nullptr;
  int blockSize_;
};
