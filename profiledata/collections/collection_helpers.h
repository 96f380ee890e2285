// Item, Count and _NewEnum of the library's three collections, over the
// members of the collection's owner that are of the collection's class.
// Each answers DISP_E_PARAMNOTFOUND for a collection without an owner.
#pragma once

#include "platform/com/dispatch.h"

namespace profiledata {

// An index that converts to a 16-bit integer n: the n-th member from 1
// (DISP_E_BADINDEX for n below 1; S_FALSE and null past the last). Else a
// text "NAME NUMBER": the object of that id in the owner's document, when it
// is a member of the collection (else S_FALSE and null); a text without a
// number after its last blank answers DISP_E_BADINDEX. Any other index:
// DISP_E_TYPEMISMATCH.
HRESULT CollectionItem(IUnknown* owner, REFCLSID memberClass, const VARIANT& index, IDispatch** out);
HRESULT CollectionCount(IUnknown* owner, REFCLSID memberClass, LONG* out);
// An IEnumVARIANT over the members (counted).
HRESULT CreateMemberEnumerator(IUnknown* owner, REFCLSID memberClass, IUnknown** out);

}  // namespace profiledata
