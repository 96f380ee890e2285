// The stroke generator of the recognition tests.
#include "tests/framework/stroke_generator.h"

#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// Finer than the shortest step Trace takes, 1.5 pixels, so the uneven spacing comes from the
// random steps rather than from the samples.
constexpr double kSampleStep = 0.25;  // pixels between dense samples
}  // namespace

StrokeGenerator::StrokeGenerator(unsigned seed, double wobble, double jitter)
    : random_(seed), wobble_(wobble), jitter_(jitter) {}

// Walks the path by arc length and keeps a sample each time the walked length reaches the next
// random step. The draws advance random_, so a second call on the same generator gives a different
// stroke.
std::vector<ViewPoint> StrokeGenerator::Trace(const std::vector<Point2d>& path) {
  std::uniform_real_distribution<double> step(1.5, 4.5);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> phase(0.0, 2.0 * kPi);
  const double phase1 = phase(random_);
  const double phase2 = phase(random_);
  std::vector<ViewPoint> points;
  double walked = 0.0;
  double next = 0.0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) walked += GetDistancePoint2d(path[i - 1], path[i]);
    // The last sample is kept even when its step is not complete, so the stroke ends where the
    // shape does, give or take the drift.
    if (walked < next && i + 1 != path.size()) continue;
    next = walked + step(random_);
    // Sideways from the local direction of the path.
    const Point2d before = path[i > 0 ? i - 1 : 0];
    // At either end of the path the sample stands in for its missing neighbour, which leaves a
    // one-sided direction.
    const Point2d after = path[i + 1 < path.size() ? i + 1 : i];
    const UnitVector2d along = CreateUnitVector2d(after - before);
    // The weights 0.6 and 0.4 add up to 1, so the slow part stays within wobble_. Its waves are
    // about 295 and 82 pixels long (2 pi times 47 and 13).
    const double drift = wobble_ * (0.6 * std::sin(walked / 47.0 + phase1) + 0.4 * std::sin(walked / 13.0 + phase2)) +
                         jitter_ * unit(random_);
    const Point2d p = path[i] + drift * Vector2d{-along.y, along.x};
    const ViewPoint pixel{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
    // Only the pixel just before is compared, so a stroke that crosses itself keeps both visits.
    if (points.empty() || !(points.back() == pixel)) points.push_back(pixel);
  }
  return points;
}

std::vector<Point2d> StrokeGenerator::Segment(Point2d from, Point2d to) {
  // At least one step, or equal ends would divide by zero below. A 10 pixel side gives 40 steps
  // and 41 samples, both ends included.
  const int steps = std::max(1, static_cast<int>(GetDistancePoint2d(from, to) / kSampleStep));
  std::vector<Point2d> samples;
  for (int i = 0; i <= steps; ++i) samples.push_back(InterpolatePoint2d(from, to, static_cast<double>(i) / steps));
  return samples;
}

std::vector<Point2d> StrokeGenerator::Polyline(const std::vector<Point2d>& corners) {
  std::vector<std::vector<Point2d>> sides;
  for (std::size_t i = 1; i < corners.size(); ++i) sides.push_back(Segment(corners[i - 1], corners[i]));
  return Join(sides);
}

std::vector<Point2d> StrokeGenerator::Arc(Point2d centre, double radius, double startDegrees, double sweepDegrees) {
  const double sweep = sweepDegrees * kPi / 180.0;
  // The sign of the sweep sets the direction of travel only; the count needs its size.
  const int steps = std::max(1, static_cast<int>(std::abs(sweep) * radius / kSampleStep));
  std::vector<Point2d> samples;
  for (int i = 0; i <= steps; ++i) {
    const double angle = startDegrees * kPi / 180.0 + sweep * i / steps;
    samples.push_back(centre + Vector2d{radius * std::cos(angle), radius * std::sin(angle)});
  }
  return samples;
}

std::vector<Point2d> StrokeGenerator::Ellipse(Point2d centre, double a, double b, double rotationDegrees) {
  const double rotation = rotationDegrees * kPi / 180.0;
  const int steps = static_cast<int>(2.0 * kPi * a / kSampleStep);
  std::vector<Point2d> samples;
  for (int i = 0; i <= steps; ++i) {
    const double t = 2.0 * kPi * i / steps;
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    samples.push_back(centre + Vector2d{x * std::cos(rotation) - y * std::sin(rotation),
                                        x * std::sin(rotation) + y * std::cos(rotation)});
  }
  return samples;
}

std::vector<Point2d> StrokeGenerator::Join(const std::vector<std::vector<Point2d>>& paths) {
  std::vector<Point2d> joined;
  for (const std::vector<Point2d>& path : paths) {
    // Each later path loses its first point, taken to be the end of the path before it, so that a
    // corner is not sampled twice. An empty path has no first point to skip.
    joined.insert(joined.end(), path.begin() + (joined.empty() || path.empty() ? 0 : 1), path.end());
  }
  return joined;
}
