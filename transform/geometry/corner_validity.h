// Whether a fillet or chamfer still sits properly on its legs: the tests the
// fillet and chamfer commands run on every preview and the handles and
// modify commands run after every change, and the legs' curves they read.
#pragma once

#include <cstdint>

#include "framework/display/display_record.h"
#include "host/curves2d/curve_records.h"
#include "host/elements/chamfer_interfaces.h"
#include "host/elements/fillet_interfaces.h"

// Element kind letters of corner legs.
enum CornerLegKind : std::uint8_t {
  kLegLine = 'g',
  kLegArc = 't',
  kLegCircle = 'v',
  kLegEllipticalArc = 'u',
  kLegEllipse = 's',
  kLegBspline = 127,
};

// One element's curve as the corner commands read it: the kind letter, the
// record's type ('g', 's', 't' or 127) and the record; a B-spline's poles
// and knots belong to it.
struct CornerCurve {
  CornerCurve() = default;
  CornerCurve(const CornerCurve&) = delete;
  CornerCurve& operator=(const CornerCurve&) = delete;
  ~CornerCurve();
  // The curve functions take records by non-const pointer but only read them.
  TypedCurve2d Typed() const { return {const_cast<DisplayGeometry*>(&geometry), recordType}; }

  std::uint8_t elementKind = 0;
  int recordType = 0;
  DisplayGeometry geometry{};
};

// The curve of an element that may be a fillet's or chamfer's leg, told by
// the element's kind interfaces in the order arc, circle, elliptical arc,
// line, ellipse, B-spline. Chamfers, fillets, rectangles and points are no
// legs (E_NOINTERFACE), nor is any other kind.
HRESULT GetLegCurve(IUnknown* leg, CornerCurve* out);

// The two legs' own copies for the curve solver, with their kind letters.
class LegCurvePair {
 public:
  LegCurvePair() = default;
  LegCurvePair(const LegCurvePair&) = delete;
  LegCurvePair& operator=(const LegCurvePair&) = delete;
  ~LegCurvePair() { Clear(); }

  // PrepareCurvePair2d's answer; what the pair held before goes.
  int Prepare(const TypedCurve2d& first, std::uint8_t firstKind, const TypedCurve2d& second,
              std::uint8_t secondKind);
  void Clear();
  bool prepared() const { return curves_[0].curve != nullptr; }
  const TypedCurve2d& curve(int index) const { return curves_[index]; }
  std::uint8_t kind(int index) const { return kinds_[index]; }

 private:
  TypedCurve2d curves_[2] = {{nullptr, 0}, {nullptr, 0}};
  std::uint8_t kinds_[2] = {};
};

// The fillet's two legs (method 8) read and prepared as a pair.
HRESULT GetFilletLegCurves(IZFillet2d* fillet, LegCurvePair* legs);
// The chamfer's two legs (method 11), as lines, prepared as a pair.
HRESULT GetChamferLegCurves(IZChamfer2d* chamfer, LegCurvePair* legs);

// The tests answer kCurveOk for a valid fillet or chamfer, kCurveOutOfRange
// for an invalid one, and the curve library's error when a curve fails.
//
// A line leg: the fillet touches the line once, strictly inside its segment.
int CheckFilletLineLeg(const Arc2d& fillet, const Line2d& line);
// An arc leg: the fillet touches the leg's circle from inside or outside,
// at a point strictly within the leg's sweep.
int CheckFilletArcLeg(const Arc2d& fillet, const Arc2d& leg);
// Line and arc legs are tested; legs of other kinds pass.
int CheckFilletLegs(const Arc2d& fillet, const LegCurvePair& legs);
// The legs cross once, away from both of the chamfer's ends, and the
// chamfer meets each leg on it (its ends included) or between it and the
// corner.
int CheckChamferLegs(const Line2d& chamfer, const Line2d& first, const Line2d& second);
// For line legs: the chamfer and both legs at least the distance tolerance
// long, then CheckChamferLegs; legs of other kinds pass.
int CheckChamferLengths(const Line2d& chamfer, const LegCurvePair& legs);
