// The dispatch part of a host object that implements its custom interface
// itself: the object holds this and hands out IDispatch from it.
#pragma once

#include "host/comkit/com_object.h"
#include "host/dispatchkit/extended_dispatch.h"

namespace dispatchkit {

class OwnDispatch {
 public:
  // The dispatch interface's members are called on `instance`, a part of `controlling`.
  void Attach(IUnknown* controlling, REFIID dispatchInterface, IUnknown* instance) {
    CreateExtendedDispatch(controlling, dispatchInterface, instance, inner_.Out());
  }
  // What the object does not answer itself: IDispatch and its dispatch interface.
  HRESULT Ask(REFIID riid, void** object) const {
    return inner_ ? inner_->QueryInterface(riid, object) : E_NOINTERFACE;
  }

 private:
  host::ComPtr<IUnknown> inner_;
};

}  // namespace dispatchkit
