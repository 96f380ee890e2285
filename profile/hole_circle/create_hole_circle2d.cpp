// The hole circle is created by the host's class identifier, so the host
// aggregates its automation part as it does for every hole circle.
#include "profile/hole_circle/create_hole_circle2d.h"

#include "framework/document/document_helpers.h"
#include "framework/document/style_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/elements/element_class_ids.h"
#include "host/persist/persist.h"
#include "host/zengine/iz_group.h"

namespace {

// An element made for an owner is filed in the owner's document and becomes
// a member of the owner (the document's root group when the owner is the
// document), so that the owner's collections list it; without an owner it
// goes to the active document.
HRESULT FileInOwnersDocument(IUnknown* owner, IUnknown* element) {
  HRESULT result = AddObjectToDocument(owner, element, nullptr, nullptr, nullptr);
  if (FAILED(result) || owner == nullptr) return result;
  host::ComPtr<IUnknown> document;
  if (result = GetObjectDocument(element, document.Out()); FAILED(result)) return result;
  if (host::IdentityOf(owner).Get() == document.Get()) return S_OK;
  const auto group = host::QueryPtr<IZGroup>(owner);
  return group ? group->AddMember(element, nullptr) : E_NOINTERFACE;
}

}  // namespace

HRESULT CreateHoleCircle2d(IUnknown* owner, const HoleCircleData* data, IUnknown* style, IUnknown** element) {
  if (element != nullptr) *element = nullptr;
  if (data == nullptr) return E_POINTER;
  host::ComPtr<IUnknown> made;
  HRESULT result = ZCoCreateInstance(host::CLSID_HoleCircleElement, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(made.Out()));
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_HoleCircleElement, 1, result, "CHOLE2D", __LINE__);
    return result;
  }
  if (result = FileInOwnersDocument(owner, made.Get()); FAILED(result)) return result;
  const auto holeCircle = host::QueryPtr<IZHoleCircle2d>(made.Get());
  if (!holeCircle) return E_NOINTERFACE;
  if (result = holeCircle->SetGeometry(data); FAILED(result)) return result;
  if (style != nullptr) {
    if (result = ApplyStyleToElement(made.Get(), style); FAILED(result)) return result;
  }
  if (element != nullptr) *element = made.Detach();
  return S_OK;
}
