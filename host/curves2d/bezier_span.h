// The Bezier piece of one B-spline span and the de Casteljau operations on
// it: the nearest-point search and the intersections subdivide these pieces,
// which is far cheaper than evaluating the B-spline itself at each step.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// One span's Bezier control points, relative to a base point so that
// far-from-origin curves keep their precision, with the piece's parameters
// on the curve.
struct BezierPiece {
  Vector2d points[kMaxBspOrder];
  double low;
  double high;
};

// The Bezier piece of span (order - 1 <= span < poleCount, a non-empty knot
// span) of a valid curve, relative to the span's first pole, which *base
// receives.
void GetSpanBezierPiece(const BspCurve2d* curve, int span, BezierPiece* piece, Point2d* base);

// A span's piece with its base.
struct BezierSpan {
  BezierPiece piece;
  Point2d base;
};

// The pieces of every non-empty span of a valid curve, in order.
std::vector<BezierSpan> GetBezierSpans(const BspCurve2d* curve);

// The point of the degree-p Bezier polygon at s in [0, 1].
Vector2d EvaluateBezier(const Vector2d* points, int p, double s);
// The same with the derivative there, from the same triangle.
Vector2d EvaluateBezierWithDerivative(const Vector2d* points, int p, double s, Vector2d* derivative);

// The two parts of a degree-p piece at s in [0, 1] of its own parameter.
void SplitBezierPieceAt(const BezierPiece& piece, int p, double s, BezierPiece* left, BezierPiece* right);
// The two halves of a degree-p piece at its middle.
void SplitBezierPiece(const BezierPiece& piece, int p, BezierPiece* left, BezierPiece* right);
// The part of a degree-p piece between from < to in [0, 1] of its own parameter.
BezierPiece GetBezierPieceBetween(const BezierPiece& piece, int p, double from, double to);
