// The dimensions that a chamfer of keyed values gets when keyed values
// become dimensions: a setback from a point at the corner to its leg where
// the chamfer meets it, and the angle at the chamfer's first end.
#pragma once

#include "host/elements/chamfer_interfaces.h"
#include "host/vecmath/points_vectors.h"

struct KeyedChamferValues {
  bool angleLocked;
  bool firstSetbackEntered;
  bool secondSetbackEntered;
};

// The points the dimensions measure from are filed in the document and
// owned by owner (the view's document). Every failure is returned.
HRESULT DimensionKeyedChamfer(IUnknown* document, IUnknown* owner, IZChamfer2d* chamfer, Point2d corner,
                              const KeyedChamferValues& keyed);
