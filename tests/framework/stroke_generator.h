// Synthetic free-hand strokes for the recognition tests: view-pixel points
// along a known shape, unevenly spaced, with the slow wobble and the jitter
// of a hand, from a fixed seed so that every run draws the same stroke.
#pragma once

#include <random>
#include <vector>

#include "framework/strokes/stroke_piece.h"

class StrokeGenerator {
 public:
  // wobble: the largest slow sideways drift (pixels); jitter: the largest
  // quick one.
  explicit StrokeGenerator(unsigned seed, double wobble = 1.2, double jitter = 0.6);

  // Points along the polyline through `path` (densely sampled shapes), as a
  // hand at a varying speed would leave them: equal pixels are not repeated.
  std::vector<ViewPoint> Trace(const std::vector<Point2d>& path);

  // Dense samples of shapes, in view pixels (y down), angles in degrees.
  static std::vector<Point2d> Segment(Point2d from, Point2d to);
  static std::vector<Point2d> Polyline(const std::vector<Point2d>& corners);
  static std::vector<Point2d> Arc(Point2d centre, double radius, double startDegrees, double sweepDegrees);
  static std::vector<Point2d> Ellipse(Point2d centre, double a, double b, double rotationDegrees);
  // Paths drawn one after the other.
  static std::vector<Point2d> Join(const std::vector<std::vector<Point2d>>& paths);

 private:
  std::mt19937 random_;
  double wobble_;
  double jitter_;
};
