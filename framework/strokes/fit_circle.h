// Circle fits of stroke points: the circle through three points, the robust
// fit of a whole run by point triples, the arc through three points, and how
// far points stray from a circle.
#pragma once

#include <limits>
#include <optional>

#include "framework/strokes/stroke_piece.h"

struct PixelCircle {
  Point2d centre;
  double radius;
};

// A circle with the arc of the points on it (degrees; the sweep is signed,
// positive towards increasing angle, and may exceed 360 for a stroke that
// overlaps itself).
struct CircleFit {
  Point2d centre;
  double radius;
  double startAngle;
  double sweep;
};

// None when the points are collinear or two of them coincide.
std::optional<PixelCircle> CircleThroughPoints(Point2d a, Point2d b, Point2d c);

// The circles through point k and the points a third and two thirds of the
// stroke further on, for every k; the lowest and highest 30 percent of radii
// (from six estimates up) are dropped and the rest averaged, so that a
// corner or a hook at an end does not pull the fit. None when every triple
// is collinear.
std::optional<CircleFit> FitCircleByTriples(const ViewPoint points[], int n);
// The same circle without its arc, for callers that only judge the fit.
std::optional<PixelCircle> FitCircleCentre(const ViewPoint points[], int n);

// The circle nearest to the points in the least-squares sense of
// |p - c|^2 - r^2 (a linear solve); none when the points are collinear.
std::optional<PixelCircle> FitCircleLeastSquares(const ViewPoint points[], int n);

// The arc from s through m to e; none when the points are collinear.
std::optional<CircleFit> ArcFromThreePoints(Point2d s, Point2d m, Point2d e);

// The signed angle (degrees) the points turn through about the centre, in
// stroke order.
double SweptAngle(const ViewPoint points[], int n, Point2d centre);

// The largest |distance from the centre - radius|; the scan stops at the
// first point beyond stopAbove and answers that value.
double MaxRadialDeviation(const ViewPoint points[], int n, Point2d centre, double radius,
                          double stopAbove = std::numeric_limits<double>::infinity());
double MeanRadialDeviation(const ViewPoint points[], int n, Point2d centre, double radius);
double MeanDistance(const ViewPoint points[], int n, Point2d centre);

// How far the arc of the circle that runs from first to last through
// `through` bulges from its chord: below the radius for less than half a
// circle, above it for more.
double ArcSagitta(Point2d first, Point2d last, Point2d through, const PixelCircle& circle);
