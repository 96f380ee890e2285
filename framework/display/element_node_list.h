// The element list of the element display lists: a doubly linked list of
// counted element references with a value each, its nodes taken from plex
// blocks of ten and reused once freed, so adding and removing elements
// allocates only when the list outgrows its blocks.
#pragma once

#include "host/basekit/plex.h"
#include "host/elements/iz_graphic_object.h"

class ElementNodeList {
 public:
  struct Node {
    Node* next;
    Node* previous;
    IZGraphicObject* element;  // counted
    int value;
  };

  ElementNodeList() = default;
  // Releases the elements still held and frees the blocks.
  ~ElementNodeList();
  ElementNodeList(const ElementNodeList&) = delete;
  ElementNodeList& operator=(const ElementNodeList&) = delete;

  // Appends at the tail, taking over the caller's reference; false when no
  // node could be had (the reference stays the caller's).
  bool Append(IZGraphicObject* element, int value);
  // Unlinks the node into the free list and releases its element.
  void Remove(Node* node);

  Node* head() const { return head_; }
  int count() const { return count_; }

 private:
  static constexpr int kBlockSize = 10;

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  int count_ = 0;
  Node* freeNodes_ = nullptr;
  ZPlex* blocks_ = nullptr;
};
