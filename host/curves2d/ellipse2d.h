// Ellipse, circle and arc records: construction from the inputs the
// placement commands have, and their measures. A circle is an ellipse record
// with equal radii; a circular arc an arc record with equal radii.
#pragma once

#include "host/curves2d/curve_records.h"

// Axis lengths are full lengths (diameters); rotation is the first axis's
// angle from +x. A zero or negative length: kCurveDegenerate.
int CreateEllipse2d(Ellipse2d* ellipse, Point2d center, double majorLength, double minorLength, double rotation);
// majorAxis gives the first radius by its length; minor radius = ratio x it.
int CreateEllipse2dFromAxis(Ellipse2d* ellipse, Point2d center, Vector2d majorAxis, double ratio, int sense);
// First radius to majorEnd; second radius = minorEnd's distance from the
// first axis line (minorEnd equal to majorEnd gives a circle through it).
int CreateEllipse2dFromCenterPoints(Ellipse2d* ellipse, Point2d center, Point2d majorEnd, Point2d minorEnd);
// The circle through three points; collinear points: kCurveNoSolution,
// coincident ones: kCurveInvalidArgument.
int CreateCircle2dThroughPoints(Ellipse2d* circle, Point2d a, Point2d b, Point2d c);
// The centres of the two circles of radius through a and b, and in *chosen
// the index of the one nearer to near. Points farther apart than 2 radius:
// kCurveNoSolution; coincident points: kCurveInvalidArgument.
int ComputeCircleCenters2d(Point2d a, Point2d b, double radius, Point2d near, Point2d centers[2], int* chosen);
// Both radii at least the distance tolerance and a unit first axis.
bool IsValidEllipse2d(const Ellipse2d* ellipse);
// The radii agree within the distance tolerance.
bool IsCircle2d(const Ellipse2d* ellipse);
Point2d GetCenterEllipse2d(const Ellipse2d* ellipse);
void SetCenterEllipse2d(Ellipse2d* ellipse, Point2d center);
// The first radius (the radius of a circle).
double GetRadiusEllipse2d(const Ellipse2d* ellipse);
// The end of the first axis: the point at angle 0.
void GetEllipse2dPoint(const Ellipse2d* ellipse, Point2d* point);
// The point at the ellipse angle (the curve parameter, counter-clockwise
// from the first axis, not the polar angle of the point).
void EvaluateEllipse2dAtAngle(const Ellipse2d* ellipse, double angle, Point2d* point);

// Counter-clockwise about center from start to the direction of end, radius
// |start - center|; end in start's direction gives a full circle.
int CreateArc2dFromCenter(Arc2d* arc, Point2d center, Point2d start, Point2d end);
// From start through through to end; collinear: kCurveNoSolution.
int CreateArc2dThroughPoints(Arc2d* arc, Point2d start, Point2d end, Point2d through);
// The arc that leaves start along the line's direction and ends at end;
// end on the line: kCurveNoSolution.
int CreateCircle2dTangentToLine(Arc2d* arc, const Line2d* line, Point2d start, Point2d end);
// The arc of radius r from start to endTarget that leaves start turning
// towards endPoint: counter-clockwise about the centre left of the direction
// from start to endPoint (the shorter arc when endTarget lies on that way).
int CreateArc2dFromStartTangent(Arc2d* arc, Point2d start, double r, Point2d endTarget, Point2d endPoint);
// The arc of radius r between start and end that bulges towards pointer:
// the shorter arc on the pointer's side of the chord. Ends farther apart
// than 2 r: kCurveInvalidArgument.
int CreateArc2dFromTangents(Arc2d* arc, Point2d start, Point2d end, double r, Point2d pointer);
// Both radii at least the distance tolerance and 0 < sweep <= 2 pi.
bool IsValidArc2d(const Arc2d* arc);
Point2d GetCenterArc2d(const Arc2d* arc);
// The points at ratio 0 and 1 (either out may be null).
void GetArc2dEndPoints(const Arc2d* arc, Point2d* start, Point2d* end);
// The sweep in radians, always positive: the sense says which way.
double GetSweepAngleArc2d(const Arc2d* arc);
// Keeps the start; sweep must lie in (0, 2 pi].
int SetSweepAngleArc2d(Arc2d* arc, double sweep);
// 1 counter-clockwise, 0 clockwise.
int GetDirectionArc2d(const Arc2d* arc);
// Keeps both end points and goes round the other way (the other part of the
// circle) when the sense changes.
void SetDirectionArc2d(Arc2d* arc, int sense);
// Same points, start and end exchanged.
void ReverseArc2d(Arc2d* arc);
int SetMajorRadiusArc2d(Arc2d* arc, double radius);
int SetMinorRadiusArc2d(Arc2d* arc, double radius);
// The ellipse angle of the arc at parameter ratio (0 start, 1 end).
double GetArc2dAngleAtRatio(const Arc2d* arc, double ratio);
void EvaluateArc2d(const Arc2d* arc, double ratio, Point2d* point);
// The point at that fraction of the arc's length (the same as EvaluateArc2d
// for a circular arc).
void GetPointOnArc2dAtRatio(const Arc2d* arc, double ratio, Point2d* point);
double GetLengthArc2d(const Arc2d* arc);
// 0 centre, 1 start, 2 end, 3 midpoint; others kCurveOutOfRange.
int GetKeyPointArc2d(const Arc2d* arc, int index, Point2d* point);
// Centre, first radius and the world angles in [0, 2 pi) of the start and end
// points seen from the centre.
void GetCenterRadiusArc2d(const Arc2d* arc, Point2d* center, double* radius, double* startAngle,
                          double* endAngle);
// The point at the ellipse angle of the ellipse given by its parts.
Point2d EvaluateConic2d(Point2d center, UnitVector2d majorAxis, double a, double b, double angle);
