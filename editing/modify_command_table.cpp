// The rows of the modify commands: each kind's fields with the element
// interface members that read and write them.
#include "editing/modify_command_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "catalogue/class_ids.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/iz_rectangle2d.h"

namespace {

// Turns a getter chosen at compile time into a plain function of type ReadValue, so that a table
// row can hold it. The cast makes no query: face must already be the pointer for the Face
// interface, otherwise the call goes through the wrong function table.
template <class Face, HRESULT (Face::*Get)(double*)>
HRESULT Read(IUnknown* face, double* value) {
  return (static_cast<Face*>(face)->*Get)(value);
}

// The setter counterpart of Read, with the same demand on face.
template <class Face, HRESULT (Face::*Set)(double)>
HRESULT Write(IUnknown* face, double value) {
  return (static_cast<Face*>(face)->*Set)(value);
}

// A keyed diameter is written as the radius.
HRESULT WriteDiameter(IUnknown* face, double diameter) {
  return static_cast<IZCircle2d*>(face)->SetRadius(diameter / 2.0);
}

// Kept only: the boundary ribbon's entries change no element.
constexpr ModifyField Kept(int id) { return {id, nullptr, nullptr, ValueRule::kAny, 0}; }

constexpr ModifyField kLineFields[] = {
    {1009, Read<IZLine2d, &IZLine2d::GetAngle>, Write<IZLine2d, &IZLine2d::SetAngle>, ValueRule::kAny, 0},
    // A negative length turns the line round.
    {1008, Read<IZLine2d, &IZLine2d::GetLength>, Write<IZLine2d, &IZLine2d::SetLength>, ValueRule::kNonZero, 1},
};
// The two fields name each other as twins, and their factors must stay reciprocal. A radius of 5
// shows as 5 * 2.0 = 10 in field 1571, and a diameter of 10 shows as 10 * 0.5 = 5 in field 1570.
constexpr ModifyField kCircleFields[] = {
    {1570, Read<IZCircle2d, &IZCircle2d::GetRadius>, Write<IZCircle2d, &IZCircle2d::SetRadius>, ValueRule::kPositive,
     0, 1571, 2.0},
    {1571, Read<IZCircle2d, &IZCircle2d::GetDiameter>, WriteDiameter, ValueRule::kPositive, 1, 1570, 0.5},
};
constexpr ModifyField kArcFields[] = {
    {1172, Read<IZArc2d, &IZArc2d::GetRadius>, Write<IZArc2d, &IZArc2d::SetRadius>, ValueRule::kPositive, 1},
    {1158, Read<IZArc2d, &IZArc2d::GetSweepAngle>, Write<IZArc2d, &IZArc2d::SetSweepAngle>, ValueRule::kSweep, 0},
};
constexpr ModifyField kEllipseFields[] = {
    {1572, Read<IZEllipse2d, &IZEllipse2d::GetPrimaryRadius>, Write<IZEllipse2d, &IZEllipse2d::SetPrimaryRadius>,
     ValueRule::kPositive, 1},
    {1573, Read<IZEllipse2d, &IZEllipse2d::GetSecondaryRadius>, Write<IZEllipse2d, &IZEllipse2d::SetSecondaryRadius>,
     ValueRule::kPositive, 0},
    {1574, Read<IZEllipse2d, &IZEllipse2d::GetOrientation>, Write<IZEllipse2d, &IZEllipse2d::SetOrientation>,
     ValueRule::kAny, 0},
};
// A negative side puts the box on the other side, as the element keeps it.
constexpr ModifyField kRectangleFields[] = {
    {1567, Read<IZRectangle2d, &IZRectangle2d::GetHeight>, Write<IZRectangle2d, &IZRectangle2d::SetHeight>,
     ValueRule::kNonZero, 1},
    {1568, Read<IZRectangle2d, &IZRectangle2d::GetWidth>, Write<IZRectangle2d, &IZRectangle2d::SetWidth>,
     ValueRule::kNonZero, 0},
    {1569, Read<IZRectangle2d, &IZRectangle2d::GetAngle>, Write<IZRectangle2d, &IZRectangle2d::SetAngle>,
     ValueRule::kAny, 0},
};
constexpr ModifyField kPointFields[] = {
    {1184, Read<IZPoint2d, &IZPoint2d::GetX>, Write<IZPoint2d, &IZPoint2d::SetX>, ValueRule::kAny, 1},
    {1189, Read<IZPoint2d, &IZPoint2d::GetY>, Write<IZPoint2d, &IZPoint2d::SetY>, ValueRule::kAny, 0},
};
// These have null read and write functions, so code that walks the fields must test the pointers
// before calling through them.
constexpr ModifyField kBoundaryFields[] = {Kept(1586), Kept(1588), Kept(1590), Kept(1591), Kept(1638)};

using catalogue::CLSID_SkModArcCmd;
using catalogue::CLSID_SkModBoundaryCmd;
using catalogue::CLSID_SkModCircleCmd;
using catalogue::CLSID_SkModCurveCmd;
using catalogue::CLSID_SkModDefaultCmd;
using catalogue::CLSID_SkModEllipArcCmd;
using catalogue::CLSID_SkModEllipseCmd;
using catalogue::CLSID_SkModGroupCmd;
using catalogue::CLSID_SkModLineCmd;
using catalogue::CLSID_SkModPointCmd;
using catalogue::CLSID_SkModRectCmd;

// The interface named in a row must be the one its fields were instantiated with, because Read and
// Write cast without checking. Rows that stop at the submenu take the defaults of the remaining
// members; the default command's row goes on to set a restored style template and to turn the
// context menu off.
const ModifyCommandRow kModifyCommands[] = {
    {&CLSID_SkModLineCmd, 6083, 6022, &IZLine2d::iid, kLineFields, true, false, 5},
    {&CLSID_SkModArcCmd, 6083, 6023, &IZArc2d::iid, kArcFields, true, false, 0},
    {&CLSID_SkModCircleCmd, 6084, 6024, &IZCircle2d::iid, kCircleFields, true, true, 1},
    {&CLSID_SkModEllipseCmd, 6084, 6026, &IZEllipse2d::iid, kEllipseFields, true, false, 4},
    {&CLSID_SkModEllipArcCmd, 6083, 0, &IZEllipticalArc2d::iid, {}, false, false, 3},
    {&CLSID_SkModRectCmd, 6084, 6025, &IZRectangle2d::iid, kRectangleFields, true, false, 7},
    {&CLSID_SkModPointCmd, 6083, 6027, &IZPoint2d::iid, kPointFields, true, false, 6},
    {&CLSID_SkModGroupCmd, 6084, 0, nullptr, {}, false, false, 7},
    {&CLSID_SkModBoundaryCmd, 6085, 6093, nullptr, kBoundaryFields, false, false, -1},
    {&CLSID_SkModDefaultCmd, 6083, 0, nullptr, {}, false, false, 0, 6021, false},
    // The curve command builds its own ribbons: they change with the curve.
    {&CLSID_SkModCurveCmd, 0, 0, &IZBSplineCurve2d::iid, {}, false, false, -1},
};

}  // namespace

// Compares the class ids by value, not by address. The reference points into the constant table,
// so it and the field pointers taken from it may be kept for the life of the program.
const ModifyCommandRow& ModifyRowOf(const CLSID& commandClass) {
  for (const ModifyCommandRow& row : kModifyCommands) {
    if (*row.clsid == commandClass) return row;
  }
  // Only the classes of the rows are made with a row.
  std::abort();
}

const ModifyField* FieldOf(const ModifyCommandRow& row, int controlId) {
  for (const ModifyField& field : row.fields) {
    if (field.controlId == controlId) return &field;
  }
  return nullptr;
}

// The allowance grows with the larger operand because the spacing of doubles does. Near 10 it is
// about 4 * 2.2e-16 * 10 = 8.9e-15, enough to cover the error of storing 10.001 and subtracting 10
// when the tolerance is 0.001. A NaN operand agrees with nothing, since the comparison is then
// false.
bool AgreeWithin(double first, double second, double tolerance) {
  constexpr double kRoundingUlps = 4.0;
  const double rounding = kRoundingUlps * std::numeric_limits<double>::epsilon() *
                          std::max(std::fabs(first), std::fabs(second));
  return std::fabs(first - second) <= tolerance + rounding;
}

bool AcceptsValue(ValueRule rule, double value, double tolerance) {
  // Tested before the rules because kAny has no test of its own and would let an infinity or NaN
  // through to an element.
  if (!std::isfinite(value)) return false;
  switch (rule) {
    case ValueRule::kNonZero:
      // The sign is ignored and the limit itself passes: with a tolerance of 0.001, both -5 and
      // 0.001 are accepted and 0 is refused.
      return std::fabs(value) >= tolerance;
    case ValueRule::kPositive:
      // The limit itself is refused here, unlike in kNonZero, and so are zero and negative values.
      return value > tolerance;
    case ValueRule::kSweep:
      // The slack at the top lets a rounded full turn through: 6.2832 is more than 2 pi, but with
      // a tolerance of 0.001 the limit is about 6.2842. The lower end has no slack.
      return value > 0.0 && value <= 2.0 * std::numbers::pi + tolerance;
    case ValueRule::kMagnitude:
      return std::fabs(value) >= tolerance;
    case ValueRule::kAcuteAngle:
      // Zero passes and a right angle does not; the tolerance plays no part.
      return value >= 0.0 && value < std::numbers::pi / 2.0;
    case ValueRule::kAny:
      break;
  }
  return true;
}
