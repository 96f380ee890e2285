// Creation of dimensions on elements through the document's dimension
// factory: one routine per kind of dimension that commands attach, the
// workers they share, and the overrides put into the factory for one call.
#pragma once

#include "host/dimensions/iz_dimension.h"
#include "platform/com/unknown.h"

// The kinds of the one-element routines and of the two-element worker.
enum DimensionCreationKind {
  kDimLineLength = 1,
  kDimLineAngle = 2,
  kDimArcRadius = 3,
  kDimArcDiameter = 4,
  kDimArcSweep = 6,
  kDimArcLength = 7,
  kDimCircleRadius = 8,
  kDimCircleDiameter = 9,
  kDimBsplineRadius = 11,
  kDimEllipseRadius = 12,
  kDimEllipseSecondRadius = 13,
  kDimDistance = 21,
  kDimAngle = 22,
};

// Every routine: the two flags are set on the new dimension (driving, then
// the second flag); the overrides (either may be null) are in the factory
// only for the call; dimension may be null, and the host keeps the new
// dimension either way. A null element or pick is E_POINTER; every failure
// is returned, with the factory's overrides as they were.
HRESULT CreateElementDimension(int kind, IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                               IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);

HRESULT CreateLineLengthDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                  IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateLineAngleDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                 IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateArcRadiusDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                 IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateArcDiameterDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                   IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateArcSweepDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateArcLengthDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                 IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateCircleRadiusDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                    IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateCircleDiameterDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                      IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateBsplineRadiusDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                     IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateEllipseRadiusDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                     IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
// The ellipse's radius across its first axis, which the routine above leaves.
HRESULT CreateEllipseSecondRadiusDimension(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                           IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);

// Kind 21 (distance) or 22 (angle); any other kind is E_INVALIDARG. The
// per-element flags go to the factory with their picks.
HRESULT CreateTwoElementDimension(int reserved, int kind, IUnknown* document, IUnknown* first, const DimPick* firstPick,
                                  int firstElementFlag, IUnknown* second, const DimPick* secondPick,
                                  int secondElementFlag, int firstFlag, int secondFlag, IUnknown* overrideA,
                                  IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateDistanceDimension(IUnknown* document, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                                IUnknown* second, const DimPick* secondPick, int secondElementFlag, int firstFlag,
                                int secondFlag, IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
HRESULT CreateAngleDimension(IUnknown* document, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                             IUnknown* second, const DimPick* secondPick, int secondElementFlag, int firstFlag,
                             int secondFlag, IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);

// The angle at the first element between the other two.
HRESULT CreateThreeElementAngleDimension(IUnknown* document, IUnknown* vertex, const DimPick* vertexPick,
                                         int vertexFlag, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                                         IUnknown* second, const DimPick* secondPick, int secondElementFlag,
                                         int firstFlag, int secondFlag, IUnknown* overrideA, IUnknown* overrideB,
                                         IUnknown** dimension);

// Puts override A (as IZDimensionOverride) and then override B (as its
// automation object) into the factory, each only when given, saving what
// the factory held. The applied flags say what the caller must restore,
// also after a failure, which is returned at once.
HRESULT ApplyDimensionOverrides(IZDimensionFactory* factory, IUnknown* overrideA, IUnknown* overrideB, bool* appliedA,
                                IZDimensionOverride** savedA, bool* appliedB, IUnknown** savedB);
