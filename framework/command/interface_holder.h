// InterfaceHolder: one counted interface pointer, released when the holder
// goes; used for interface pointers held in locals and members.
#pragma once

#include "platform/com/unknown.h"

template <class Interface>
class InterfaceHolder {
 public:
  InterfaceHolder() = default;
  // Takes over a reference the caller holds (as from QueryInterface).
  explicit InterfaceHolder(Interface* object) : object_(object) {}
  ~InterfaceHolder() {
    if (object_ != nullptr) object_->Release();
  }
  InterfaceHolder(const InterfaceHolder&) = delete;
  InterfaceHolder& operator=(const InterfaceHolder&) = delete;

  Interface* Get() const { return object_; }
  Interface* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // The slot for an out parameter; what was held is released first.
  Interface** Out() {
    Release();
    return &object_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(Out()); }
  void Release() {
    if (object_ != nullptr) {
      Interface* object = object_;
      object_ = nullptr;
      object->Release();
    }
  }

 private:
  Interface* object_ = nullptr;
};
