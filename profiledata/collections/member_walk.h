// The members of a collection's owner that are of the collection's member
// class, in the owner's order: what Item, Count and the enumerator share.
#pragma once

#include "host/comkit/com_object.h"
#include "platform/com/enum_unknown.h"

namespace profiledata {

// The owner's member enumerator; DISP_E_PARAMNOTFOUND for no owner.
HRESULT OwnerMembers(IUnknown* owner, host::ComPtr<IEnumUnknown>* members);
// The next member of the class from the enumerator (counted); S_FALSE and
// empty when there are no more.
HRESULT NextMemberOfClass(IEnumUnknown* members, REFCLSID memberClass, host::ComPtr<IUnknown>* member);

}  // namespace profiledata
