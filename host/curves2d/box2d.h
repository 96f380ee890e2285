// Box (rectangle) records: construction from corners or from an origin with
// width, height and angle, and the accessors the rectangle commands use.
#pragma once

#include "host/curves2d/curve_records.h"

// Axis-aligned box with the two corners opposite each other.
int CreateBox2dFromCorners(Box2d* box, Point2d corner, Point2d opposite);
// From origin along angle by width, across by height (either may be
// negative); a side shorter than the distance tolerance: kCurveDegenerate.
int CreateRectangle2d(Box2d* box, Point2d origin, double width, double height, double angle);
// The rectangle at angle with first and opposite as diagonal corners.
int CreateRectangle2dFromCorners(Box2d* box, Point2d first, Point2d opposite, double angle);
// Both sides at least the distance tolerance long and a unit x axis.
bool IsValidRectangle2d(const Box2d* box);
// The x axis's angle from +x in [0, 2 pi).
double GetAngleRectangle2d(const Box2d* box);
// Turns the box about its origin.
void SetAngleRectangle2d(Box2d* box, double angle);
double GetWidthRectangle2d(const Box2d* box);
double GetHeightRectangle2d(const Box2d* box);
// Keep the origin and the angle; a side shorter than the distance
// tolerance: kCurveDegenerate.
int SetWidthRectangle2d(Box2d* box, double width);
int SetHeightRectangle2d(Box2d* box, double height);
// The four corners in order, starting at the origin.
void GetOriginRectangle2d(const Box2d* box, Point2d corners[4]);
