// Setting up graphic contexts: kept apart from the drawing so that callers
// that only fill a context need nothing else.
#include "host/zengine/graphic_context.h"

#include "host/basekit/failure_injection.h"

HRESULT ConstructGraphicContext(IUnknown* view, LONG flags, GraphicContext* context) {
  if (const HRESULT injected = host::InjectedFailure("ConstructGraphicContext"); FAILED(injected)) return injected;
  if (context == nullptr) return E_POINTER;
  if (view == nullptr || flags < kContextPlain || flags > kContextReplacing) return E_INVALIDARG;
  context->view = view;
  context->flags = flags;
  context->hasTransform = 0;
  context->transform = Matrix3d{};
  context->dynamics = 0;
  return S_OK;
}

void SetContextMatrix3d(GraphicContext* context, const Matrix3d* transform) {
  if (context == nullptr || transform == nullptr) return;
  context->transform = *transform;
  context->hasTransform = 1;
}
