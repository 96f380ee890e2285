// The group handle object: the box handle drags, with the centre as the body.
#include "editing/group_hso.h"

#include "framework/command/catalogue_factory.h"

IMPLEMENT_DYNCREATE(HdlSvcObjectGroup, BoxHandleHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectGroup, RUNTIME_CLASS(HdlSvcObjectGroup)};

constexpr LONG kCentreHandle = 8;

}  // namespace

HdlSvcObjectGroup::HdlSvcObjectGroup() : BoxHandleHSO(kLastBoxHandle) {}

HRESULT HdlSvcObjectGroup::HitTest(LONG x, LONG y, HandleHit* out) {
  const HRESULT result = BoxHandleHSO::HitTest(x, y, out);
  if (SUCCEEDED(result) && mode_ == kHandlesShown && out->keyPoint == kCentreHandle) out->keyPoint = kWholeElement;
  return result;
}
