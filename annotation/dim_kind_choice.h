// What a dimension command makes of the elements it has taken: the
// sub-type a command type measures on an element class, and the
// one-element creation routine for a class and sub-type. Both are tables,
// so that every pair the command can meet is listed in one place.
#pragma once

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// 0-3 the one-element modes of the ribbon, 4 smart; 5-7 the two-element family.
enum DimensionCommandType : std::int32_t {
  kDimLengthMode = 0,
  kDimAngleMode = 1,
  kDimRadiusMode = 2,
  kDimDiameterMode = 3,
  kDimSmart = 4,
  kDimAngleBetween = 5,
  kDimThreeElementAngle = 6,
  kDimDistanceBetween = 7,
};

// 0 stands for no kind.
enum DimensionSubType : std::int16_t {
  kDimSubNone = 0,
  kDimSubLength = 1,
  kDimSubRadius = 2,
  kDimSubAngle = 3,
  kDimSubArcDiameter = 4,
  kDimSubCircleDiameter = 5,
  kDimSubArcLength = 6,
  kDimSubArcSweep = 7,
};

// The classes an element is taken as, by the first geometry interface it
// answers; the column of each in the tables.
enum class DimElementClass : std::uint8_t { kLine, kArc, kCircle, kBspline, kEllipse, kPoint, kDimension, kNone };

// The class an interface identifier stands for; kNone for another one.
DimElementClass DimElementClassOf(const IID& elementClass);
const IID& DimElementClassInterface(DimElementClass elementClass);

// The sub-type, or kDimSubNone when the command type has none for the class.
DimensionSubType ChooseSubType(DimensionCommandType type, DimElementClass elementClass);

using OneElementDimensionRoutine = HRESULT (*)(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                                               IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension);
// Null for a pair no routine makes.
OneElementDimensionRoutine OneElementRoutine(DimElementClass elementClass, DimensionSubType subType);
