// The hand-made COM object shape of the part reader and writer: an inner,
// non-delegating IUnknown that owns the object's life, and one interface
// whose IUnknown methods go to the controlling object (the outer object when
// aggregated, else the inner one). Each object is counted in the module.
#pragma once

#include "partio/module/module_counts.h"
#include "platform/com/unknown.h"

namespace partio {

template <class Interface>
class Aggregatable : public Interface {
 public:
  Aggregatable(const Aggregatable&) = delete;
  Aggregatable& operator=(const Aggregatable&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override { return controlling_->QueryInterface(riid, object); }
  ULONG AddRef() override { return controlling_->AddRef(); }
  ULONG Release() override { return controlling_->Release(); }

  // The non-delegating IUnknown, which an aggregating object holds.
  IUnknown* Inner() { return &inner_; }

 protected:
  explicit Aggregatable(IUnknown* outer) : controlling_(outer != nullptr ? outer : &inner_) {}
  virtual ~Aggregatable() = default;

 private:
  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(Aggregatable* owner) : owner_(owner) {}
    virtual ~InnerUnknown() = default;
    HRESULT QueryInterface(REFIID riid, void** object) override {
      if (object == nullptr) return E_POINTER;
      *object = nullptr;
      if (riid == IUnknown::iid) {
        *object = static_cast<IUnknown*>(this);
      } else if (riid == Interface::iid) {
        *object = static_cast<Interface*>(owner_);
      } else {
        return E_NOINTERFACE;
      }
      static_cast<IUnknown*>(*object)->AddRef();
      return S_OK;
    }
    ULONG AddRef() override { return ++references_; }
    ULONG Release() override {
      const ULONG left = --references_;
      if (left == 0) {
        Counts().ObjectDestroyed();
        delete owner_;
      }
      return left;
    }

   private:
    Aggregatable* owner_;
    ULONG references_ = 0;
  };

  InnerUnknown inner_{this};
  IUnknown* controlling_;
};

}  // namespace partio
