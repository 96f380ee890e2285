// The one overlay the painter draws.
#include "host/render/view_overlay.h"

namespace host {
namespace {

ViewOverlay installed = nullptr;

}  // namespace

void SetViewOverlay(ViewOverlay overlay) { installed = overlay; }

ViewOverlay GetViewOverlay() { return installed; }

}  // namespace host
