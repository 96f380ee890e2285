// RelationEnum: the COM enumerator shared by the operand and value
// enumerators that commands hand to the inference engine. The two differ
// only in their item and in how an item is held (an operand counts its
// element), which ItemTraits says.
#pragma once

#include <memory>

#include "framework/inference/growable_list.h"
#include "platform/com/unknown.h"

// ItemTraits: static void Hold(Item&) when a list gets a copy of an item,
// static void Drop(Item&) when a list lets go of it; Hold is also how a
// caller's copy from Next is counted.
template <class Interface, class Item, class ItemTraits>
class RelationEnum : public Interface {
 public:
  RelationEnum(const RelationEnum&) = delete;
  RelationEnum& operator=(const RelationEnum&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (riid != Interface::iid && riid != IUnknown::iid) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Next(ULONG count, Item* items, ULONG* fetched) override {
    if (count == 0) return E_INVALIDARG;
    if (items == nullptr) return E_POINTER;
    ULONG copied = 0;
    while (copied < count && list_ && position_ < list_->size()) {
      items[copied] = (*list_)[position_++];
      ItemTraits::Hold(items[copied]);
      ++copied;
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  // A skip that would reach or pass the end fails and leaves the position.
  HRESULT Skip(ULONG count) override {
    if (!list_ || position_ + count >= list_->size()) return E_FAIL;
    position_ += count;
    return S_OK;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }

  // The number of items added so far, and the room the list has for them.
  std::size_t size() const { return list_ ? list_->size() : 0; }
  std::size_t capacity() const { return list_ ? list_->capacity() : 0; }

 protected:
  RelationEnum() = default;
  virtual ~RelationEnum() {
    if (!list_) return;
    for (std::size_t i = 0; i < list_->size(); ++i) ItemTraits::Drop((*list_)[i]);
  }

  HRESULT AddItem(const Item& item) {
    if (!list_) list_ = std::make_unique<GrowableList<Item>>();
    list_->Append(item);
    ItemTraits::Hold((*list_)[list_->size() - 1]);
    return S_OK;
  }
  bool HasList() const { return static_cast<bool>(list_); }

  // The copy a clone starts from: the same items, counted again, and the
  // same position.
  template <class Copy>
  HRESULT CloneInto(Interface** copy) const {
    if (copy == nullptr) return E_POINTER;
    *copy = nullptr;
    auto* clone = new Copy;
    if (list_) {
      for (std::size_t i = 0; i < list_->size(); ++i) clone->AddItem((*list_)[i]);
    }
    clone->position_ = position_;
    const HRESULT result = clone->QueryInterface(Interface::iid, reinterpret_cast<void**>(copy));
    if (FAILED(result)) delete clone;
    return result;
  }

 private:
  ULONG references_ = 0;
  std::size_t position_ = 0;
  std::unique_ptr<GrowableList<Item>> list_;  // made on the first add
};
