// The profile-set collection is made for the feature and kept by it.
#include "host/partdoc/feature.h"

#include <array>

#include "catalogue/class_ids.h"

namespace host {

// Makes a feature of a given type and answers queries for it by two routes: the group object's own
// interfaces first, then the dispatch object attached in Create. The type is fixed at creation and
// gives the caption: 1 reads "Protrusion", 9 "Circular Pattern", and a type outside 1 to 9 an
// empty string.
std::u16string FeatureTypeName(LONG type) {
  static constexpr std::array<const char16_t*, 9> kNames = {
      u"Protrusion", u"Revolved Protrusion", u"Hole", u"Cutout", u"Revolved Cutout",
      u"Rib",        u"Boss",                u"Rectangular Pattern", u"Circular Pattern"};
  return type >= 1 && type <= 9 ? kNames[static_cast<std::size_t>(type - 1)] : u"";
}

ComPtr<Feature> Feature::Create(LONG type) {
  RegisterPartAutomation();
  auto feature = ComPtr<Feature>::Adopt(new Feature(type));
  feature->dispatch_.Attach(feature->Unknown(), kFeatureDispatch, static_cast<IZFeatureAutomation*>(feature.Get()));
  return feature;
}

HRESULT Feature::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = PartGroupObject::QueryInterface(riid, object);
  // Only E_NOINTERFACE goes on to the dispatch object; any other result is returned as it is.
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT Feature::ProfileSets(IDispatch** sets) {
  return CreateObjectForOwner(catalogue::CLSID_ProfileSetCollection, Unknown(), sets);
}

HRESULT Feature::GetType(LONG* type) {
  if (type == nullptr) return E_POINTER;
  *type = type_;
  return S_OK;
}

HRESULT Feature::GetCaption(BSTR* caption) {
  if (caption == nullptr) return E_POINTER;
  *caption = SysAllocString(FeatureTypeName(type_).c_str());
  // An unnamed type still gives an empty, non-null string, so null here means that memory ran out.
  // The caller frees the string.
  return *caption != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Feature::GetDone(SHORT* done) {
  if (done == nullptr) return E_POINTER;
  *done = done_ ? 1 : 0;
  return S_OK;
}

}  // namespace host
