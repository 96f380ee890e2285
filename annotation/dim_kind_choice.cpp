// The kind tables of the dimension commands.
#include "annotation/dim_kind_choice.h"

#include <array>

#include "framework/create/create_dimension.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"

namespace {

// Turns an element's interface into a class, a command type and class into a sub-type, and a class
// and sub-type into a creation routine. The class's enum value is the index into both
// kClassInterfaces and the columns of kSubTypes, so a new class must take the same position in all
// three.
constexpr std::size_t kClassCount = 7;

// In the order of DimElementClass.
const std::array<const IID*, kClassCount> kClassInterfaces = {
    &IZLineGeometry2d::iid,   &IZArcGeometry2d::iid,     &IZCircleGeometry2d::iid, &IZBSplineGeometry2d::iid,
    &IZEllipseGeometry2d::iid, &IZPointGeometry2d::iid, &IZDimension::iid};

// Rows by command type 0-7; columns line, arc, circle, B-spline, ellipse,
// point, dimension.
// clang-format off
constexpr std::int16_t kSubTypes[8][kClassCount] = {
    /* 0 length   */ {1, 6, 0, 0, 0, 0, 0},
    /* 1 angle    */ {3, 7, 0, 0, 0, 0, 0},
    /* 2 radius   */ {2, 2, 2, 2, 2, 2, 2},
    /* 3 diameter */ {0, 4, 5, 0, 0, 0, 0},
    /* 4 smart    */ {1, 2, 5, 2, 2, 2, 2},
    /* 5 angle    */ {3, 3, 3, 3, 3, 3, 3},
    /* 6 angle    */ {3, 3, 3, 3, 3, 3, 3},
    /* 7 distance */ {1, 1, 1, 1, 1, 1, 1},
};
// clang-format on

struct RoutineRow {
  DimElementClass elementClass;
  DimensionSubType subType;
  OneElementDimensionRoutine routine;
};

// Holds fewer pairs than kSubTypes can yield. The smart command on an arc gives sub-type 2 and
// finds CreateArcRadiusDimension; on a point it also gives 2, but no row matches and the lookup
// returns null. Callers must therefore test the routine.
constexpr RoutineRow kRoutines[] = {
    {DimElementClass::kLine, kDimSubLength, &CreateLineLengthDimension},
    {DimElementClass::kLine, kDimSubAngle, &CreateLineAngleDimension},
    {DimElementClass::kArc, kDimSubRadius, &CreateArcRadiusDimension},
    {DimElementClass::kArc, kDimSubArcDiameter, &CreateArcDiameterDimension},
    {DimElementClass::kArc, kDimSubArcLength, &CreateArcLengthDimension},
    {DimElementClass::kArc, kDimSubArcSweep, &CreateArcSweepDimension},
    {DimElementClass::kCircle, kDimSubRadius, &CreateCircleRadiusDimension},
    {DimElementClass::kCircle, kDimSubCircleDiameter, &CreateCircleDiameterDimension},
    {DimElementClass::kBspline, kDimSubRadius, &CreateBsplineRadiusDimension},
    {DimElementClass::kEllipse, kDimSubRadius, &CreateEllipseRadiusDimension},
};

}  // namespace

// Identifiers are compared by value, and the position of the match is the class itself.
DimElementClass DimElementClassOf(const IID& elementClass) {
  for (std::size_t i = 0; i < kClassCount; ++i) {
    if (*kClassInterfaces[i] == elementClass) return static_cast<DimElementClass>(i);
  }
  return DimElementClass::kNone;
}

const IID& DimElementClassInterface(DimElementClass elementClass) {
  static constexpr IID kNoInterface{};
  const auto index = static_cast<std::size_t>(elementClass);
  // kNone has the value 7, equal to kClassCount, so it takes the fallback. That is static because
  // the function returns a reference.
  return index < kClassCount ? *kClassInterfaces[index] : kNoInterface;
}

DimensionSubType ChooseSubType(DimensionCommandType type, DimElementClass elementClass) {
  const auto column = static_cast<std::size_t>(elementClass);
  // Both indices are checked before the table is read; the type is signed, so its lower end is
  // tested too.
  if (type < kDimLengthMode || type > kDimDistanceBetween || column >= kClassCount) return kDimSubNone;
  // A 0 in the table is kDimSubNone: length mode on a circle gives no sub-type.
  return static_cast<DimensionSubType>(kSubTypes[type][column]);
}

OneElementDimensionRoutine OneElementRoutine(DimElementClass elementClass, DimensionSubType subType) {
  for (const RoutineRow& row : kRoutines) {
    if (row.elementClass == elementClass && row.subType == subType) return row.routine;
  }
  return nullptr;
}
