// Filled polygons: the inside in the DC's brush, the outline in its pen, both
// through the DC's raster operation, so that a polygon drawn twice with
// R2_NOT or XOR leaves the raster as it was.
#pragma once

#include "platform/win32/gdi.h"

// Closes the outline from the last point back to the first; the inside is
// found by the alternate (even-odd) rule over pixel centres. FALSE for an
// unknown DC or fewer than two points.
BOOL Polygon(HDC dc, const POINT* points, int count);
// Several closed outlines, counts[i] points each, one after another, filled
// together by the alternate rule: a ring inside another is a hole in it.
// FALSE for an unknown DC, no ring, or a ring of fewer than two points.
BOOL PolyPolygon(HDC dc, const POINT* points, const int* counts, int rings);
