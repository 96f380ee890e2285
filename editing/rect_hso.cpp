// The rectangle handle object: the box handle drags as they are.
#include "editing/rect_hso.h"

#include "framework/command/catalogue_factory.h"

IMPLEMENT_DYNCREATE(HdlSvcObjectRect2D, BoxHandleHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectRect2D, RUNTIME_CLASS(HdlSvcObjectRect2D)};

}  // namespace

HdlSvcObjectRect2D::HdlSvcObjectRect2D() : BoxHandleHSO(kLastBoxHandle) {}
