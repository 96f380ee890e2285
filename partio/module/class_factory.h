// The class factory of the library's classes: one per DllGetClassObject
// call, identical but for the class it makes.
#pragma once

#include "platform/com/unknown.h"

namespace partio {

// Makes a new object with no reference yet (null when memory runs out),
// aggregated by outer when it is not null; answers its non-delegating IUnknown.
using ObjectMaker = IUnknown* (*)(IUnknown* outer);

class PartExchangeClassFactory final : public IClassFactory {
 public:
  explicit PartExchangeClassFactory(ObjectMaker make);
  virtual ~PartExchangeClassFactory();
  PartExchangeClassFactory(const PartExchangeClassFactory&) = delete;
  PartExchangeClassFactory& operator=(const PartExchangeClassFactory&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

 private:
  ObjectMaker make_;
  ULONG references_ = 0;
};

}  // namespace partio
