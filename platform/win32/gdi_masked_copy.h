// Block transfers through a monochrome mask: where a mask bit is 1 the
// source pixel is copied, where it is 0 the target keeps its pixel. Offered
// as the parallelogram transfer, without rotation or scaling.
#pragma once

#include "platform/win32/gdi.h"

// points give the target's top-left, top-right and bottom-left corners; only
// the unrotated rectangle of the source's size is drawn (FALSE for any other
// parallelogram). The source converts to the target as in BitBlt. A null mask
// copies everything; a mask must be monochrome and cover the source area from
// (maskX, maskY), else FALSE and nothing is drawn.
BOOL PlgBlt(HDC target, const POINT* points, HDC source, int x, int y, int width, int height, HBITMAP mask, int maskX,
            int maskY);
