// Conversions between view pixels and world coordinates, for mouse points and
// pixel tolerances. The plain forms take the view's IZViewGraphics; the QI
// forms take the view and ask it for that interface themselves.
#pragma once

#include "framework/locate/view_point.h"
#include "host/vecmath/points_vectors.h"
#include "host/zengine/iz_view_graphics.h"

// A null view or interface answers S_OK and leaves the output as it was,
// except where a function says otherwise.
HRESULT ConvertViewToWorld(IZViewGraphics* graphics, const ViewPoint* point, Point2d* world);
HRESULT ConvertViewToWorldQI(IUnknown* view, const ViewPoint* point, Point2d* world);

HRESULT ConvertWorldToView(IZViewGraphics* graphics, const Point2d* world, ViewPoint* point);
// Sets the output to (0, 0) before anything else.
HRESULT ConvertWorldToViewQI(IUnknown* view, const Point2d* world, ViewPoint* point);

// The world length of a distance of view pixels: apertures, tolerance zones
// and handle sizes.
HRESULT ConvertPixelsToWorld(IZViewGraphics* graphics, int pixels, double* distance);
HRESULT ConvertPixelsToWorldQI(IUnknown* view, int pixels, double* distance);

// The whole pixels a world distance covers, rounded half up.
HRESULT ConvertWorldToPixelsQI(IUnknown* view, double distance, int* pixels);
