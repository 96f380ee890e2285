// Linking, unlinking and reusing the nodes of an element list.
#include "framework/display/element_node_list.h"

// Stores the nodes in blocks and moves them between two chains, the element list and the free
// list. Append takes a node from the free list and Remove puts it back, so blocks are given up
// only by the destructor, after every element has been released.
ElementNodeList::~ElementNodeList() {
  while (head_ != nullptr) Remove(head_);
  if (blocks_ != nullptr) blocks_->FreeDataChain();
}

bool ElementNodeList::Append(IZGraphicObject* element, int value) {
  if (freeNodes_ == nullptr) {
    ZPlex* block = ZPlex::Create(blocks_, kBlockSize, sizeof(Node));
    if (block == nullptr) return false;
    Node* nodes = static_cast<Node*>(block->data());
    // Threaded from the last node to the first, so that nodes are handed out in address order:
    // index 0 first, index 9 last.
    for (int index = kBlockSize - 1; index >= 0; --index) {
      nodes[index].next = freeNodes_;
      freeNodes_ = &nodes[index];
    }
  }
  Node* node = freeNodes_;
  freeNodes_ = node->next;
  *node = Node{nullptr, tail_, element, value};
  if (tail_ != nullptr) {
    tail_->next = node;
  } else {
    head_ = node;
  }
  tail_ = node;
  ++count_;
  return true;
}

void ElementNodeList::Remove(Node* node) {
  if (node->previous != nullptr) {
    node->previous->next = node->next;
  } else {
    head_ = node->next;
  }
  if (node->next != nullptr) {
    node->next->previous = node->previous;
  } else {
    tail_ = node->previous;
  }
  --count_;
  IZGraphicObject* element = node->element;
  node->element = nullptr;
  // From here next belongs to the free list, so a caller walking the elements must read node->next
  // before calling Remove.
  node->next = freeNodes_;
  freeNodes_ = node;
  // Last, so that an element whose release reaches back finds the list whole.
  if (element != nullptr) element->Release();
}
