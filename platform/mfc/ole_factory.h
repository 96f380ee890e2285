// COleObjectFactory: the class factory of one creatable class, constructed in
// its library's static initialisation and registered with that library's
// module state; the library's DllGetClassObject and DllCanUnloadNow answer
// from the factories and counts of the current module state.
#pragma once

#include <string>

#include "platform/mfc/cmd_target.h"

class COleObjectFactory : public CCmdTarget {
  DECLARE_DYNAMIC(COleObjectFactory)

 public:
  // runtimeClass must be creatable and derive from CCmdTarget. multiInstance
  // matters only to out-of-process servers: this factory serves every request.
  COleObjectFactory(REFCLSID clsid, const CRuntimeClass* runtimeClass, BOOL multiInstance, const char* progId);
  ~COleObjectFactory() override;

  REFCLSID GetClassID() const { return clsid_; }
  const std::string& GetProgID() const { return progId_; }
  bool IsRegistered() const { return registered_; }

  // Makes the current module's factories available to AfxDllGetClassObject;
  // the module's start-up does this once its initialisation succeeded.
  static void RegisterAll();
  // A registered factory of the current module state, or null.
  static COleObjectFactory* Find(REFCLSID clsid);

  // IClassFactory::CreateInstance: a new object for every request.
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object);
  HRESULT LockServer(BOOL lock);

 protected:
  // A factory is a static object of its library and is never deleted.
  void OnFinalRelease() override {}

  DECLARE_INTERFACE_MAP()

 private:
  class ClassFactoryPart final : public InterfacePart<IClassFactory> {
   public:
    using InterfacePart::InterfacePart;
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
      return OwnerAs<COleObjectFactory>().CreateInstance(outer, riid, object);
    }
    HRESULT LockServer(BOOL lock) override { return OwnerAs<COleObjectFactory>().LockServer(lock); }
  };

  CLSID clsid_;
  const CRuntimeClass* objectClass_;
  std::string progId_;
  AFX_MODULE_STATE* state_;
  bool registered_ = false;
  ClassFactoryPart classFactory_{this};
};

// The class object of clsid from the current module state's registered
// factories: CLASS_E_CLASSNOTAVAILABLE when none has it.
HRESULT AfxDllGetClassObject(REFCLSID clsid, REFIID riid, void** object);
// S_OK when the current module has no live object and no lock, else S_FALSE.
HRESULT AfxDllCanUnloadNow();
