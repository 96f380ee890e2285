// The profiles collection is asked for by name: the profile commands link
// nothing of the profile automation library.
#include "profile/common/feature_profiles.h"

#include "host/docsupport/member_roadmap.h"
#include "host/elements/owner_or_group.h"
#include "host/zengine/iz_group.h"
#include "platform/com/variant.h"

namespace {

// Used for both the name lookup and the property call, so the member id is resolved and used under
// one locale.
constexpr LCID kUserLocale = 0x400;

}  // namespace

// Climbs from the object to its owner, from there through IZProfileObject to the parent feature,
// and asks that feature for the collection by name. The caller's pointer is nulled first and set
// just on full success, so a failure never leaves a stale value in it.
HRESULT GetFeatureProfiles(IUnknown* object, IDispatch** profiles) {
  if (profiles == nullptr) return E_POINTER;
  *profiles = nullptr;
  host::ComPtr<IUnknown> profile;
  HRESULT result = GetOwnerOrGroup(object, kAskOwner, IUnknown::iid, reinterpret_cast<void**>(profile.Out()));
  if (FAILED(result)) return result;
  const auto automation = host::QueryPtr<IZProfileObject>(profile.Get());
  if (!automation) return E_NOINTERFACE;
  host::ComPtr<IDispatch> feature;
  if (result = automation->Parent(feature.Out()); FAILED(result)) return result;
  if (!feature) return E_FAIL;
  WCHAR name[] = u"Profiles";
  // GetIDsOfNames takes pointers to non-const characters, hence the local writable array instead
  // of a literal.
  LPOLESTR names[] = {name};
  DISPID member = DISPID_UNKNOWN;
  if (result = feature->GetIDsOfNames(IID_NULL, names, 1, kUserLocale, &member); FAILED(result)) return result;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT answer;
  VariantInit(&answer);
  result = feature->Invoke(member, IID_NULL, kUserLocale, DISPATCH_PROPERTYGET, &none, &answer, nullptr, nullptr);
  if (SUCCEEDED(result)) {
    if (answer.vt == VT_DISPATCH && answer.pdispVal != nullptr) {
      // VariantClear below drops the variant's own reference, so the caller needs one of its own
      // before that.
      answer.pdispVal->AddRef();
      *profiles = answer.pdispVal;
    } else {
      // The call may succeed and still answer something other than an object; that counts as a
      // failure, so S_OK always comes with a collection.
      result = E_NOINTERFACE;
    }
  }
  VariantClear(&answer);
  return result;
}

HRESULT GetProfile2d(IUnknown* profile, REFIID riid, void** content) {
  const auto group = host::QueryPtr<IZGroup>(profile);
  if (!group) return E_NOINTERFACE;
  static constexpr WCHAR kName[] = u"Profile2d";
  // The length is in bytes without the terminator: nine characters and a terminator take 20 bytes,
  // less 2 gives 18.
  const ZMemberRoadmap path(kName, static_cast<int>(sizeof kName - sizeof(WCHAR)));
  return group->GetMember(&path, riid, content);
}

HRESULT GetProfileAt(IZProfiles* profiles, LONG index, host::ComPtr<IUnknown>* profile) {
  VARIANT at;
  at.vt = VT_I4;
  at.lVal = index;
  host::ComPtr<IDispatch> item;
  const HRESULT result = profiles->Item(at, item.Out());
  if (FAILED(result)) return result;
  *profile = host::QueryPtr<IUnknown>(item.Get());
  // Asking for IUnknown gives the COM identity of the object, whichever interface Item handed out.
  return *profile ? S_OK : E_NOINTERFACE;
}

HRESULT GetContentProfiles(IUnknown* content, IZProfiles** profiles) {
  if (profiles == nullptr) return E_POINTER;
  *profiles = nullptr;
  if (content == nullptr) return E_UNEXPECTED;
  host::ComPtr<IDispatch> collection;
  const HRESULT result = GetFeatureProfiles(content, collection.Out());
  if (FAILED(result)) return result;
  return collection->QueryInterface(IZProfiles::iid, reinterpret_cast<void**>(profiles));
}
