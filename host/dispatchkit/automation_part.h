// The automation part of a host object: an object of its own, aggregated by
// the host object, whose custom interface a registered dispatch interface
// calls. The host object keeps the part's inner unknown and hands out
// IDispatch from it; everything else the part hands out is the host object's.
#pragma once

#include "host/comkit/com_object.h"
#include "host/comkit/inner_unknown.h"
#include "host/dispatchkit/extended_dispatch.h"

namespace dispatchkit {

template <class Custom>
class AutomationPart : public Custom {
 public:
  AutomationPart(const AutomationPart&) = delete;
  AutomationPart& operator=(const AutomationPart&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override { return controlling_->QueryInterface(riid, object); }
  ULONG AddRef() override { return controlling_->AddRef(); }
  ULONG Release() override { return controlling_->Release(); }

  // The non-delegating unknown (counted), for the host object to keep.
  static host::ComPtr<IUnknown> Aggregate(AutomationPart* part, REFIID dispatchInterface) {
    auto inner = host::ComPtr<IUnknown>::Share(&part->inner_);
    CreateExtendedDispatch(part->controlling_, dispatchInterface, static_cast<Custom*>(part), part->dispatch_.Out());
    return inner;
  }

 protected:
  explicit AutomationPart(IUnknown* controlling) : controlling_(controlling) {}
  virtual ~AutomationPart() = default;
  IUnknown* controlling() const { return controlling_; }

  // The inner unknown's answers: the custom interface, and IDispatch from the dispatch part.
  HRESULT AnswerInner(REFIID riid, void** object) {
    if (riid == Custom::iid) {
      AddRef();
      *object = static_cast<Custom*>(this);
      return S_OK;
    }
    return dispatch_ ? dispatch_->QueryInterface(riid, object) : E_NOINTERFACE;
  }

 private:
  friend class host::InnerUnknown<AutomationPart>;
  host::InnerUnknown<AutomationPart> inner_{this};
  IUnknown* controlling_;  // not counted: it owns the part
  host::ComPtr<IUnknown> dispatch_;
};

}  // namespace dispatchkit
