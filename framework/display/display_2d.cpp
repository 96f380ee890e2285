// The runtime class of ZDisplay2d: a class name of its own for the same list.
#include "framework/display/display_2d.h"

IMPLEMENT_DYNAMIC(ZDisplay2d, ZDisplayGType2d)
