// Plane tests the placement commands share: point proximity and the turn
// between two consecutive segments (which side, how far, doubling back).
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/hresult.h"

// 1 when the points are closer than distance.
int ArePointsWithinDistance2d(double x1, double y1, double x2, double y2, double distance);

// The turn at b of the path a -> b -> c. Each output may be null. back: the
// path doubles back; leftward: the first segment runs towards -x; sameSide:
// leftward agrees with a clockwise turn; angle: the signed turn in degrees,
// shifted by 180 for a leftward first segment and brought into 0..360. E_INVALIDARG, outputs untouched, when a segment has no
// length and so no direction.
HRESULT ComputeTurn2d(Point2d a, Point2d b, Point2d c, int* back, int* sameSide, double* angle, int* leftward);
