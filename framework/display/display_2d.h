// ZDisplay2d: the typed-geometry display list under the class name that
// most commands use for their previews; it adds nothing.
#pragma once

#include "framework/display/display_gtype2d.h"

class ZDisplay2d : public ZDisplayGType2d {
  DECLARE_DYNAMIC(ZDisplay2d)
};
