// B-spline records for the curve editing tests: a piecewise Bezier form
// from its control points, and a plain B-spline with simple knots.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/curves2d/curve_memory.h"

// Every (order - 1)-th pole a node; knots 0, 1, 2 ... at the nodes. The
// caller frees the data with FreeBspCurve2dData.
inline BspCurve2d MakeBezierCurve(const std::vector<Point2d>& poles, int order) {
  BspCurve2d curve{};
  EXPECT_EQ(AllocBspCurve2dData(&curve, static_cast<int>(poles.size()), order), 0);
  for (std::size_t i = 0; i < poles.size(); ++i) curve.poles[i] = poles[i];
  const int pieces = (curve.poleCount - 1) / (order - 1);
  int knot = 0;
  for (int i = 0; i < order; ++i) curve.knots[knot++] = 0.0;
  for (int piece = 1; piece < pieces; ++piece) {
    for (int i = 0; i < order - 1; ++i) curve.knots[knot++] = piece;
  }
  for (int i = 0; i < order; ++i) curve.knots[knot++] = pieces;
  return curve;
}

// A cubic through the poles with one knot at each of its interior values.
inline BspCurve2d MakeSimpleKnotCurve(const std::vector<Point2d>& poles) {
  constexpr int kOrder = 4;
  BspCurve2d curve{};
  EXPECT_EQ(AllocBspCurve2dData(&curve, static_cast<int>(poles.size()), kOrder), 0);
  for (std::size_t i = 0; i < poles.size(); ++i) curve.poles[i] = poles[i];
  const int interior = curve.poleCount - kOrder;
  int knot = 0;
  for (int i = 0; i < kOrder; ++i) curve.knots[knot++] = 0.0;
  for (int i = 1; i <= interior; ++i) curve.knots[knot++] = static_cast<double>(i) / (interior + 1);
  for (int i = 0; i < kOrder; ++i) curve.knots[knot++] = 1.0;
  return curve;
}

inline std::vector<Point2d> Shifted(std::vector<Point2d> poles, Point2d by) {
  for (Point2d& pole : poles) pole = Point2d{pole.x + by.x, pole.y + by.y};
  return poles;
}

// Three cubic pieces: nodes 0, 3, 6, 9 along the x axis, handles one unit off.
inline std::vector<Point2d> ThreePieceWave() {
  return {{0, 0}, {10, 10}, {20, 10}, {30, 0}, {40, -10}, {50, -10}, {60, 0}, {70, 10}, {80, 10}, {90, 0}};
}
