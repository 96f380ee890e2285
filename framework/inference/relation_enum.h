// RelationEnum: the COM enumerator shared by the operand and value
// enumerators that commands hand to the inference engine, counted as every
// host object is. The two differ only in their item and in how an item is
// held (an operand counts its element), which ItemTraits says.
#pragma once

#include <memory>

#include "host/comkit/com_object.h"
#include "platform/mfc/growable_array.h"

// ItemTraits: static void Hold(Item&) when a list gets a copy of an item,
// static void Drop(Item&) when a list lets go of it; Hold is also how a
// caller's copy from Next is counted.
template <class Interface, class Item, class ItemTraits>
class RelationEnum : public host::ComObject<Interface> {
 public:
  HRESULT Next(ULONG count, Item* items, ULONG* fetched) override {
    if (count == 0) return E_INVALIDARG;
    if (items == nullptr) return E_POINTER;
    ULONG copied = 0;
    while (copied < count && list_ && position_ < list_->GetSize()) {
      items[copied] = (*list_)[position_++];
      ItemTraits::Hold(items[copied]);
      ++copied;
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  // A skip that would reach or pass the end fails and leaves the position.
  HRESULT Skip(ULONG count) override {
    if (!list_ || position_ + static_cast<INT_PTR>(count) >= list_->GetSize()) return E_FAIL;
    position_ += static_cast<INT_PTR>(count);
    return S_OK;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  // The number of items added so far, and the room the list has for them.
  std::size_t size() const { return list_ ? static_cast<std::size_t>(list_->GetSize()) : 0; }
  std::size_t capacity() const { return list_ ? static_cast<std::size_t>(list_->GetCapacity()) : 0; }

 protected:
  RelationEnum() = default;
  ~RelationEnum() override {
    if (!list_) return;
    for (INT_PTR i = 0; i < list_->GetSize(); ++i) ItemTraits::Drop((*list_)[i]);
  }

  HRESULT AddItem(const Item& item) {
    if (!list_) list_ = std::make_unique<GrowableArray<Item>>();
    ItemTraits::Hold((*list_)[list_->Add(item)]);
    return S_OK;
  }
  bool HasList() const { return static_cast<bool>(list_); }

  // The copy a clone starts from: the same items, counted again, and the
  // same position.
  template <class Copy>
  HRESULT CloneInto(Interface** copy) const {
    if (copy == nullptr) return E_POINTER;
    auto* clone = new Copy;  // its one reference is the caller's
    if (list_) {
      for (INT_PTR i = 0; i < list_->GetSize(); ++i) clone->AddItem((*list_)[i]);
    }
    clone->position_ = position_;
    *copy = clone;
    return S_OK;
  }

 private:
  INT_PTR position_ = 0;
  std::unique_ptr<GrowableArray<Item>> list_;  // made on the first add
};
