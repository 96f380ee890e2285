// The drawing side of a view's IZViewGraphics: its own graphic set and the
// transforms display lists draw with.
#include "host/render/graphic_context.h"
#include "host/zengine/view.h"

namespace host {

HRESULT View::GetGraphicSet(LONG kind, IUnknown** viewGraphicSet) {
  if (viewGraphicSet == nullptr) return E_POINTER;
  *viewGraphicSet = nullptr;
  if (kind != 1) return E_INVALIDARG;
  *viewGraphicSet = viewSet_->GraphicSetOf(this);
  return *viewGraphicSet != nullptr ? S_OK : E_FAIL;
}

HRESULT View::GetTransform(LONG id, Matrix3d* transform) {
  if (transform == nullptr) return E_POINTER;
  // The one transform the views give out.
  if (id != kDisplayListTransform) return E_INVALIDARG;
  *transform = SetMatrix3dFromMatrix2d(CreateIdentityMatrix2d());
  return S_OK;
}

}  // namespace host
