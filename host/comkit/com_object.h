// Reference counting and QueryInterface for the host's own COM objects: a
// host class lists the interfaces it implements and writes only their methods.
#pragma once

#include <atomic>

#include "platform/com/unknown.h"

namespace host {

// ComObject<Interface...>: IUnknown over the listed interfaces, counted from 1
// at construction (the creator's reference), deleted at the last Release.
template <class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid == IUnknown::iid) {
      *object = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!FindInterface<First, Rest...>(riid, object)) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // The IUnknown of the object, for handing out without a cast.
  IUnknown* Unknown() { return static_cast<First*>(this); }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  template <class Interface, class... More>
  bool FindInterface(REFIID riid, void** object) {
    if (riid == Interface::iid) {
      *object = static_cast<Interface*>(this);
      return true;
    }
    if constexpr (sizeof...(More) > 0) return FindInterface<More...>(riid, object);
    return false;
  }

  std::atomic<ULONG> references_{1};
};

// A counted pointer for host code: releases on destruction and on reset.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  static ComPtr Adopt(Interface* object) {
    ComPtr pointer;
    pointer.object_ = object;
    return pointer;
  }
  // Adds a reference of its own.
  static ComPtr Share(Interface* object) {
    if (object != nullptr) object->AddRef();
    return Adopt(object);
  }
  ComPtr(const ComPtr& other) : object_(other.object_) {
    if (object_ != nullptr) object_->AddRef();
  }
  ComPtr(ComPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { Reset(); }

  void Reset() {
    if (object_ != nullptr) {
      Interface* object = object_;
      object_ = nullptr;
      object->Release();
    }
  }
  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For out parameters: releases what is held and answers the slot.
  Interface** Out() {
    Reset();
    return &object_;
  }
  // Hands the reference to the caller.
  Interface* Detach() {
    Interface* object = object_;
    object_ = nullptr;
    return object;
  }

 private:
  Interface* object_ = nullptr;
};

// The object's COM identity: its IUnknown, counted; empty for null.
inline ComPtr<IUnknown> IdentityOf(IUnknown* object) {
  ComPtr<IUnknown> identity;
  if (object != nullptr) object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(identity.Out()));
  return identity;
}

template <class Interface>
ComPtr<Interface> QueryPtr(IUnknown* object) {
  ComPtr<Interface> result;
  if (object != nullptr) QueryInterfaceOf(object, result.Out());
  return result;
}

}  // namespace host
