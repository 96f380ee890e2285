// The ITypeInfo of one registered dispatch interface: finds members by name
// without regard to case, and calls them after converting each argument to
// the member's parameter type.
#pragma once

#include "host/comkit/com_object.h"
#include "host/dispatchkit/dispatch_member.h"
#include "platform/com/type_info.h"

namespace dispatchkit {

class InterfaceTypeInfo final : public host::ComObject<ITypeInfo> {
 public:
  static host::ComPtr<InterfaceTypeInfo> Create(const DispatchInterface& description);

  HRESULT GetGuid(GUID* interfaceId) override;
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override;
  HRESULT Invoke(void* instance, MEMBERID member, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override;
  HRESULT GetDocumentation(MEMBERID member, BSTR* name) override;

 private:
  explicit InterfaceTypeInfo(const DispatchInterface& description) : description_(description) {}
  const DispatchMember* Find(MEMBERID member, WORD flags) const;

  DispatchInterface description_;
};

}  // namespace dispatchkit
