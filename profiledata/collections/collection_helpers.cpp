// The collection helpers walk the owner's members afresh on each call, so a
// collection never holds a stale list of them.
#include "profiledata/collections/collection_helpers.h"

#include <charconv>
#include <string>

#include "host/comkit/com_object.h"
#include "host/persist/persist.h"
#include "host/zengine/iz_container.h"
#include "profiledata/collections/member_enumerator.h"
#include "profiledata/collections/member_walk.h"

namespace profiledata {
namespace {

// Answers the item, count and enumerator requests of automation collections over an owner's
// members of one class. Each request fetches a new enumerator from OwnerMembers and steps through
// it with NextMemberOfClass, which passes over other classes. Items are found by 1-based position
// or by the number that ends a name, and are handed out as IDispatch.
HRESULT GiveDispatch(IUnknown* member, IDispatch** out) { return QueryInterfaceOf(member, out); }

HRESULT ItemByPosition(IUnknown* owner, REFCLSID memberClass, SHORT position, IDispatch** out) {
  if (position < 1) return DISP_E_BADINDEX;
  host::ComPtr<IEnumUnknown> members;
  if (const HRESULT result = OwnerMembers(owner, &members); FAILED(result)) return result;
  host::ComPtr<IUnknown> member;
  // Position 3 takes three steps and keeps the third member. If the walk stops earlier, its answer
  // is passed on and *out stays null, as CollectionItem set it.
  for (SHORT counted = 0; counted < position; ++counted) {
    const HRESULT found = NextMemberOfClass(members.Get(), memberClass, &member);
    if (found != S_OK) return found;
  }
  return GiveDispatch(member.Get(), out);
}

// The number after the text's last blank; false when there is none.
bool NumberAfterLastBlank(BSTR text, LONG* number) {
  const std::u16string whole = text != nullptr ? text : u"";
  const std::size_t blank = whole.rfind(u' ');
  if (blank == std::u16string::npos) return false;
  std::string digits;
  for (std::size_t i = blank + 1; i < whole.size(); ++i) {
    // Refused before the cast, which could otherwise turn a wide character into a digit.
    if (whole[i] > 0x7F) return false;
    digits += static_cast<char>(whole[i]);
  }
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, *number);
  return !digits.empty() && error == std::errc() && stop == end;
}

// Only the number in the name counts; the words before it are not compared. The document finds the
// object by that number, and the walk then confirms that it belongs to this collection.
HRESULT ItemByName(IUnknown* owner, REFCLSID memberClass, BSTR name, IDispatch** out) {
  LONG id = 0;
  if (!NumberAfterLastBlank(name, &id)) return DISP_E_BADINDEX;
  host::ComPtr<IEnumUnknown> members;
  if (const HRESULT result = OwnerMembers(owner, &members); FAILED(result)) return result;
  // An owner that is a document holds the numbered objects itself.
  auto container = host::QueryPtr<IZContainer>(owner);
  if (!container) {
    host::ComPtr<IUnknown> document;
    if (const HRESULT result = GetObjectDocument(owner, document.Out()); FAILED(result)) return result;
    container = host::QueryPtr<IZContainer>(document.Get());
  }
  if (!container) return E_NOINTERFACE;
  host::ComPtr<IUnknown> numbered;
  if (FAILED(container->GetObjectById(id, IID_IUnknown, reinterpret_cast<void**>(numbered.Out())))) return S_FALSE;
  // Only a member of this collection is its item, whatever else has the number.
  host::ComPtr<IUnknown> member;
  while (NextMemberOfClass(members.Get(), memberClass, &member) == S_OK) {
    // COM gives one fixed pointer per object for IID_IUnknown, the interface numbered was asked
    // for, so only the member has to be brought to its identity.
    if (host::IdentityOf(member.Get()).Get() == numbered.Get()) return GiveDispatch(member.Get(), out);
  }
  return S_FALSE;
}

}  // namespace

HRESULT CollectionItem(IUnknown* owner, REFCLSID memberClass, const VARIANT& index, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (owner == nullptr) return DISP_E_PARAMNOTFOUND;
  VARIANT converted;
  // A position is tried first, so the text "3" means the third member, not a name. 40000 does not
  // fit a SHORT; it becomes the text "40000", which has no blank and ends as DISP_E_BADINDEX.
  if (SUCCEEDED(VariantChangeType(&converted, &index, 0, VT_I2))) {
    return ItemByPosition(owner, memberClass, converted.iVal, out);
  }
  if (FAILED(VariantChangeType(&converted, &index, 0, VT_BSTR))) return DISP_E_TYPEMISMATCH;
  const HRESULT result = ItemByName(owner, memberClass, converted.bstrVal, out);
  // Frees the string made by the conversion. The position branch returns without this because a
  // VT_I2 owns nothing.
  VariantClear(&converted);
  return result;
}

HRESULT CollectionCount(IUnknown* owner, REFCLSID memberClass, LONG* out) {
  if (out == nullptr) return E_POINTER;
  host::ComPtr<IEnumUnknown> members;
  if (const HRESULT result = OwnerMembers(owner, &members); FAILED(result)) return result;
  LONG count = 0;
  host::ComPtr<IUnknown> member;
  HRESULT found = S_OK;
  while ((found = NextMemberOfClass(members.Get(), memberClass, &member)) == S_OK) ++count;
  // The loop ends on any answer but S_OK; only a failure code is an error, and *out is then left
  // unwritten.
  if (FAILED(found)) return found;
  *out = count;
  return S_OK;
}

HRESULT CreateMemberEnumerator(IUnknown* owner, REFCLSID memberClass, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  host::ComPtr<IEnumUnknown> members;
  if (const HRESULT result = OwnerMembers(owner, &members); FAILED(result)) return result;
  // The walk moves into the enumerator, so members is empty from here on.
  MemberEnumerator* enumerator = MemberEnumerator::Create(std::move(members), memberClass);
  if (enumerator == nullptr) return E_OUTOFMEMORY;
  *out = enumerator->Unknown();
  return S_OK;
}

}  // namespace profiledata
