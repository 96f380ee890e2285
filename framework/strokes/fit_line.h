// Straight-line fits of stroke points: the least-squares line of a run of
// points and how far the points stray from a line. The segmentation refits
// thousands of runs of one stroke, so running sums make each fit constant
// time.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "framework/strokes/stroke_piece.h"

// Two points of a fitted line.
struct FittedLine {
  Point2d p;
  Point2d q;
};

// The line nearest to the points in the least-squares sense, measured across
// the line (not along y), so that steep and vertical strokes fit as well as
// flat ones. Fewer than 3 points: the line through the first two.
FittedLine FitLine(const ViewPoint points[], int n);

// The largest distance of the points from the line through p and q (from q
// when they coincide); 0 with fewer than 3 points. The scan stops at the
// first point farther than stopAbove and answers that distance.
double LineDeviation(const ViewPoint points[], int n, Point2d p, Point2d q,
                     double stopAbove = std::numeric_limits<double>::infinity());

// Running sums of a stroke's coordinates, for the fit of any run of it.
class StrokeMoments {
 public:
  StrokeMoments(const ViewPoint points[], int n);
  // FitLine over points first .. last (inclusive).
  FittedLine FitLine(int first, int last) const;

 private:
  // Integer sums are exact for any stroke a view can hold.
  struct Sums {
    std::int64_t x = 0, y = 0, xx = 0, xy = 0, yy = 0;
  };
  const ViewPoint* points_;
  std::vector<Sums> prefix_;  // prefix_[i]: sums over points 0 .. i - 1
};
