// Plane constructions in view pixels that the fits and the junction repairs
// share: directions, sides of a line, feet, line and circle intersections,
// and the bisector between two lines.
#pragma once

#include <array>
#include <optional>

#include "host/vecmath/points_vectors.h"

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesToRadians = kPi / 180.0;

// Direction from `from` to `to` in degrees, in [0, 360); 0 for a zero vector.
double AngleOfVector(Point2d from, Point2d to);
// -1, 0 or +1: which side of the line through p1 and p2 the point q lies on.
int SideOfLine(Point2d p1, Point2d p2, Point2d q);
// The lines p1p2 and p3p4 meet; none when parallel or either line has
// coincident points.
std::optional<Point2d> IntersectLines(Point2d p1, Point2d p2, Point2d p3, Point2d p4);
// Foot of q on the line through p1 and p2 (p1 when they coincide).
Point2d FootOnLine(Point2d p1, Point2d p2, Point2d q);
// The point at `distance` from `from` in the direction `angle` (radians).
Point2d PointAtDirection(Point2d from, double angle, double distance);
// Direction (radians) of the bisector of the two lines p1p2 and p3p4, which
// meet at x, that runs into the angle holding the reference point r.
double BisectorDirection(Point2d p1, Point2d p2, Point2d p3, Point2d p4, Point2d r, Point2d x);
// The two points where the circles meet, with a pixel of slack: circles that
// miss each other by up to a pixel meet where they come nearest.
std::optional<std::array<Point2d, 2>> CircleIntersection(Point2d c1, double r1, Point2d c2, double r2);
