// The residuals of relations between two curves or a point and a curve:
// lengths in world units and sines or cosines of the angles between
// directions, so that one tolerance judges them all. The relationship table
// builds its kinds from these.
#pragma once

#include <optional>
#include <vector>

#include "host/elements/element_base.h"
#include "host/solve/held_operand.h"

namespace host {

// What an operand reads: its element, and its key point's place.
const ElementBase* ElementAt(const HeldOperand& operand);
std::optional<Point2d> PointOf(const HeldOperand& operand);

void PushResidual(std::vector<double>* out, Vector2d v);

// The point lies on the element: one residual on a line (the unbounded
// line) or a circle (an arc's whole circle), two on any other curve.
bool PointOn(Point2d point, const ElementBase& element, std::vector<double>* out);

// Whether both are lines or circles, which touch and meet in closed form;
// other curves meet at a point the solver moves with them.
bool LinesOrCircles(const ElementBase& a, const ElementBase& b);
// Where two curves come nearest, as the meeting point's x and y: they touch
// there or cross there.
std::vector<double> NearestMeeting(const ElementBase& a, const ElementBase& b);
// Both curves pass through the meeting point, where their directions are
// parallel (tangent) or at right angles.
bool MeetAt(Point2d meeting, const ElementBase& a, const ElementBase& b, bool tangent, std::vector<double>* out);

// Whether circles touch outside rather than inside: the side they are nearer now.
bool TouchOutside(const ElementBase& a, const ElementBase& b);
bool Tangent(const ElementBase& a, const ElementBase& b, bool outside, std::vector<double>* out);
bool Perpendicular(const ElementBase& a, const ElementBase& b, std::vector<double>* out);
bool Equal(const ElementBase& a, const ElementBase& b, std::vector<double>* out);
bool Collinear(const ElementBase& a, const ElementBase& b, std::vector<double>* out);
// The second operand is the first mirrored in the axis: key points, or
// whole lines, circles or points.
bool Symmetric(const Line2d& axis, const HeldOperand& first, const HeldOperand& second, std::vector<double>* out);

}  // namespace host
