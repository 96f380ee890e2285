// MemberEnumerator: what a collection's _NewEnum hands out, an IEnumVARIANT
// over the owner's members of the collection's class, each as VT_DISPATCH.
#pragma once

#include "host/comkit/com_object.h"
#include "platform/com/enum_unknown.h"
#include "platform/com/enum_variant.h"

namespace profiledata {

class MemberEnumerator final : public host::ComObject<IEnumVARIANT> {
 public:
  // Null when memory runs out.
  static MemberEnumerator* Create(host::ComPtr<IEnumUnknown> members, const CLSID& memberClass);

  HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumVARIANT** copy) override;

 private:
  MemberEnumerator(host::ComPtr<IEnumUnknown> members, const CLSID& memberClass);
  ~MemberEnumerator() override;
  // The next member into *value (when given); S_FALSE when none is left.
  HRESULT MemberFilter(VARIANT* value);

  host::ComPtr<IEnumUnknown> members_;
  CLSID memberClass_;
};

}  // namespace profiledata
