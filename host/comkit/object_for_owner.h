// Objects made for an owner (an automation collection for the object whose
// members it lists): an owner that keeps them hands the same one to every
// caller, so that what one caller sets on it the next one reads.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "platform/com/dispatch.h"

// A host-private interface of owners that keep the objects made for them.
struct IZKeptObjects : IUnknown {
  static constexpr IID iid = MakeGuid("{7B2E04C9-51DA-4F83-9C6E-A83D1F5027B4}");
  // S_FALSE and null when none of the class is kept.
  virtual HRESULT FindKept(REFCLSID clsid, IUnknown** object) = 0;
  virtual HRESULT Keep(REFCLSID clsid, IUnknown* object) = 0;

 protected:
  ~IZKeptObjects() = default;
};

// The object of that class made for `owner` (the class's factory is given
// the owner as its outer object), as IDispatch, counted. E_POINTER for a
// null argument.
HRESULT CreateObjectForOwner(REFCLSID clsid, IUnknown* owner, IDispatch** out);

namespace host {

// What an owner keeps: one object per class, held counted.
class KeptObjects {
 public:
  HRESULT Find(REFCLSID clsid, IUnknown** object) const;
  void Keep(REFCLSID clsid, IUnknown* object);

 private:
  struct Entry {
    CLSID clsid;
    ComPtr<IUnknown> object;
  };
  std::vector<Entry> entries_;
};

}  // namespace host
