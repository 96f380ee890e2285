// Filled polygons: the inside in the DC's brush, the outline in its pen, both
// through the DC's raster operation, so that a polygon drawn twice with
// R2_NOT or XOR leaves the raster as it was.
#pragma once

#include "platform/win32/gdi.h"

// Closes the outline from the last point back to the first; the inside is
// found by the alternate (even-odd) rule over pixel centres. FALSE for an
// unknown DC or fewer than two points.
BOOL Polygon(HDC dc, const POINT* points, int count);
