// The root COM interfaces: IUnknown and IClassFactory, and typed helpers for
// asking an object for an interface by the interface's own identifier.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/win32/types.h"

// Every interface declares its identifier as `static constexpr IID iid`.
struct IUnknown {
  static constexpr IID iid = MakeGuid("{00000000-0000-0000-C000-000000000046}");
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
  static constexpr IID iid = MakeGuid("{00000001-0000-0000-C000-000000000046}");
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::iid;
inline constexpr const IID& IID_IClassFactory = IClassFactory::iid;

// QueryInterface with the identifier taken from the requested type.
template <class Interface>
HRESULT QueryInterfaceOf(IUnknown* object, Interface** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (object == nullptr) return E_POINTER;
  return object->QueryInterface(Interface::iid, reinterpret_cast<void**>(out));
}

template <class Interface>
void ReleaseInterface(Interface*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}
