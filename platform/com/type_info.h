// ITypeInfo: the description of one dispatch interface, through which a
// dispatch object finds its members by name and calls them on an instance.
#pragma once

#include "platform/com/dispatch.h"

struct ITypeInfo : IUnknown {
  static constexpr IID iid = MakeGuid("{00020401-0000-0000-C000-000000000046}");
  // The interface the description is of.
  virtual HRESULT GetGuid(GUID* interfaceId) = 0;
  // Member names, compared without regard to case.
  virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
  // instance: the interface the described members are called on.
  virtual HRESULT Invoke(void* instance, MEMBERID member, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                         EXCEPINFO* exception, UINT* argumentError) = 0;
  // The member's name (a new string the caller frees).
  virtual HRESULT GetDocumentation(MEMBERID member, BSTR* name) = 0;

 protected:
  ~ITypeInfo() = default;
};
