// Walking the owner's members, skipping those of other classes. Clones walk
// a clone of the owner's enumerator, so each advances on its own.
#include "profiledata/collections/member_enumerator.h"

#include <new>

#include "platform/com/dispatch.h"
#include "profiledata/collections/member_walk.h"
#include "profiledata/module/module_counts.h"

namespace profiledata {

// Turns an enumerator over the owner's mixed members into one that yields only those of a single
// class. Next and Skip both advance through MemberFilter, which pulls from members_ until a match
// turns up, so the position lives in that inner enumerator alone and Reset merely rewinds it.
MemberEnumerator* MemberEnumerator::Create(host::ComPtr<IEnumUnknown> members, const CLSID& memberClass) {
  return new (std::nothrow) MemberEnumerator(std::move(members), memberClass);
}

MemberEnumerator::MemberEnumerator(host::ComPtr<IEnumUnknown> members, const CLSID& memberClass)
    : members_(std::move(members)), memberClass_(memberClass) {
  Counts().ObjectCreated();
}

MemberEnumerator::~MemberEnumerator() { Counts().ObjectDestroyed(); }

// A null value means the member is only passed over, which is how Skip uses it. At the end *value
// is left untouched.
HRESULT MemberEnumerator::MemberFilter(VARIANT* value) {
  host::ComPtr<IUnknown> member;
  const HRESULT found = NextMemberOfClass(members_.Get(), memberClass_, &member);
  if (found != S_OK) return found;
  if (value == nullptr) return S_OK;
  // Initialises without clearing, so whatever the caller's VARIANT held before is not released.
  VariantInit(value);
  IDispatch* dispatch = nullptr;
  const HRESULT asked = QueryInterfaceOf(member.Get(), &dispatch);
  if (FAILED(asked)) return asked;
  value->vt = VT_DISPATCH;
  // The VARIANT takes over the reference from the query; the caller gives it back with
  // VariantClear.
  value->pdispVal = dispatch;
  return S_OK;
}

// With two members left, a count of 3 fills two values, sets *fetched to 2 and answers S_FALSE. A
// null fetched is accepted only for a count of at most 1.
HRESULT MemberEnumerator::Next(ULONG count, VARIANT* values, ULONG* fetched) {
  if (values == nullptr || (count > 1 && fetched == nullptr)) return E_INVALIDARG;
  ULONG filled = 0;
  HRESULT result = S_OK;
  while (filled < count) {
    result = MemberFilter(&values[filled]);
    if (result != S_OK) break;
    ++filled;
  }
  if (fetched != nullptr) *fetched = filled;
  return result;
}

HRESULT MemberEnumerator::Skip(ULONG count) {
  for (ULONG i = 0; i < count; ++i) {
    if (const HRESULT result = MemberFilter(nullptr); result != S_OK) return result;
  }
  return S_OK;
}

HRESULT MemberEnumerator::Reset() { return members_->Reset(); }

HRESULT MemberEnumerator::Clone(IEnumVARIANT** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  host::ComPtr<IEnumUnknown> members;
  if (const HRESULT result = members_->Clone(members.Out()); FAILED(result)) return result;
  MemberEnumerator* clone = Create(std::move(members), memberClass_);
  if (clone == nullptr) return E_OUTOFMEMORY;
  *copy = clone;
  return S_OK;
}

}  // namespace profiledata
