// The pointer list's nodes: taken from the free list, which a new plex block
// refills when it runs dry.
#include "host/basekit/ptr_list.h"

// Links values in both directions through nodes carved from plex blocks. Adding takes a node from
// the free list, and each removal of a single entry goes through RemoveAt, which joins the
// neighbours and puts the node back there. Memory returns only in RemoveAll, which the destructor
// also calls. A position is the node's own address, so it must not be used once its entry is
// removed.
struct ZPtrListNode {
  ZPtrListNode* next;
  ZPtrListNode* previous;
  void* value;
};

ZPtrList::ZPtrList(int blockSize) : blockSize_(blockSize > 0 ? blockSize : 10) {}

ZPtrList::~ZPtrList() { RemoveAll(); }

void* ZPtrList::GetHead() const { return head_ != nullptr ? head_->value : nullptr; }

void* ZPtrList::GetTail() const { return tail_ != nullptr ? tail_->value : nullptr; }

ZPtrListNode* ZPtrList::NewNode(ZPtrListNode* previous, ZPtrListNode* next, void* value) {
  if (free_ == nullptr) {
    ZPlex* block = ZPlex::Create(blocks_, static_cast<std::size_t>(blockSize_), sizeof(ZPtrListNode));
    if (block == nullptr) return nullptr;
    auto* nodes = static_cast<ZPtrListNode*>(block->data());
    // Pushing from the last node down leaves the first on top: a block of 3 is handed out as nodes
    // 0, 1, 2.
    for (int i = blockSize_ - 1; i >= 0; --i) {
      nodes[i].next = free_;
      free_ = &nodes[i];
    }
  }
  ZPtrListNode* node = free_;
  free_ = free_->next;
  *node = ZPtrListNode{next, previous, value};
  ++count_;
  return node;
}

void ZPtrList::FreeNode(ZPtrListNode* node) {
  // The free list reuses next, so a walk must step past a node before removing it.
  node->next = free_;
  free_ = node;
  --count_;
}

ZPosition ZPtrList::AddHead(void* value) {
  ZPtrListNode* node = NewNode(nullptr, head_, value);
  if (node == nullptr) return nullptr;
  if (head_ != nullptr) {
    head_->previous = node;
  } else {
    tail_ = node;
  }
  head_ = node;
  return node;
}

ZPosition ZPtrList::AddTail(void* value) {
  ZPtrListNode* node = NewNode(tail_, nullptr, value);
  if (node == nullptr) return nullptr;
  if (tail_ != nullptr) {
    tail_->next = node;
  } else {
    head_ = node;
  }
  tail_ = node;
  return node;
}

void* ZPtrList::RemoveHead() {
  if (head_ == nullptr) return nullptr;
  // Read before RemoveAt, which recycles the node.
  void* value = head_->value;
  RemoveAt(head_);
  return value;
}

void* ZPtrList::RemoveTail() {
  if (tail_ == nullptr) return nullptr;
  void* value = tail_->value;
  RemoveAt(tail_);
  return value;
}

void ZPtrList::RemoveAt(ZPosition position) {
  if (position == nullptr) return;
  if (position->previous != nullptr) {
    position->previous->next = position->next;
  } else {
    head_ = position->next;
  }
  if (position->next != nullptr) {
    position->next->previous = position->previous;
  } else {
    tail_ = position->previous;
  }
  FreeNode(position);
}

void ZPtrList::RemoveAll() {
  if (blocks_ != nullptr) blocks_->FreeDataChain();
  blocks_ = nullptr;
  // The free nodes lie in the freed blocks too, so free_ must be cleared along with both ends.
  head_ = tail_ = free_ = nullptr;
  count_ = 0;
}

void* ZPtrList::GetNext(ZPosition& position) const {
  if (position == nullptr) return nullptr;
  void* value = position->value;
  // Moving on before returning lets the caller remove the entry just read without losing its
  // place.
  position = position->next;
  return value;
}

void* ZPtrList::GetPrev(ZPosition& position) const {
  if (position == nullptr) return nullptr;
  void* value = position->value;
  position = position->previous;
  return value;
}

void* ZPtrList::GetAt(ZPosition position) const { return position != nullptr ? position->value : nullptr; }

void ZPtrList::SetAt(ZPosition position, void* value) {
  if (position != nullptr) position->value = value;
}

ZPosition ZPtrList::Find(const void* value, ZPosition after) const {
  // Passing the last hit back in finds duplicates: in A, B, A, searching for A after the first
  // entry gives the third.
  for (ZPtrListNode* node = after != nullptr ? after->next : head_; node != nullptr; node = node->next) {
    if (node->value == value) return node;
  }
  return nullptr;
}
