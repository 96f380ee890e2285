// The non-delegating IUnknown of an object that others aggregate: it owns
// the object's life, while the object's interfaces answer for the object
// that aggregates it. The owner answers every interface but IUnknown
// through `HRESULT AnswerInner(REFIID, void**)`, adding a reference.
#pragma once

#include "platform/com/unknown.h"

namespace host {

template <class Owner>
class InnerUnknown final : public IUnknown {
 public:
  explicit InnerUnknown(Owner* owner) : owner_(owner) {}
  virtual ~InnerUnknown() = default;
  InnerUnknown(const InnerUnknown&) = delete;
  InnerUnknown& operator=(const InnerUnknown&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid != IUnknown::iid) return owner_->AnswerInner(riid, object);
    AddRef();
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete owner_;
    return left;
  }

 private:
  Owner* owner_;
  ULONG references_ = 0;
};

}  // namespace host
