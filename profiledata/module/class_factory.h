// ProfileDataClassFactory: the class factory of every class of the library,
// one per DllGetClassObject call, identical but for the class it makes.
#pragma once

#include "platform/com/unknown.h"
#include "profiledata/module/automation_object.h"

namespace profiledata {

// A new object with no reference yet, aggregated by (or, for a collection,
// owned by) `outer` when that is not null; null when memory runs out.
using ObjectMaker = AutomationObject* (*)(IUnknown* outer);

class ProfileDataClassFactory final : public IClassFactory {
 public:
  explicit ProfileDataClassFactory(ObjectMaker make);
  virtual ~ProfileDataClassFactory();
  ProfileDataClassFactory(const ProfileDataClassFactory&) = delete;
  ProfileDataClassFactory& operator=(const ProfileDataClassFactory&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  // An unlock of a factory never locked answers E_UNEXPECTED.
  HRESULT LockServer(BOOL lock) override;

 private:
  ObjectMaker make_;
  ULONG references_ = 0;
  ULONG locks_ = 0;
};

}  // namespace profiledata
