// A profile set answers scripts through the aggregated automation part.
#include "host/partdoc/profile_set_element.h"

#include "catalogue/class_ids.h"

namespace host {

ComPtr<ProfileSetElement> ProfileSetElement::Create() {
  auto set = ComPtr<ProfileSetElement>::Adopt(new ProfileSetElement);
  set->AggregateAutomation(set->Unknown(), catalogue::CLSID_ProfileSet);
  return set;
}

HRESULT ProfileSetElement::GetAutomationObject(IUnknown** automation) {
  if (automation == nullptr) return E_POINTER;
  *automation = ComPtr<IUnknown>::Share(Unknown()).Detach();
  return S_OK;
}

}  // namespace host
