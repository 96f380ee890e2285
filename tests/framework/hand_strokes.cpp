// The hand-like strokes of the accuracy test: the meant shapes and the noise
// a hand adds to them (the model is written down in the header).
#include "tests/framework/hand_strokes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDenseStep = 0.25;  // pixels between samples of the meant path
// The share of the meant length by which an end may be overshot or missed.
constexpr double kEndMiss = 0.04;
constexpr double kMostOverlapDegrees = 15.0;
constexpr double kWobbleShare = 0.01;
constexpr double kJitterShare = 0.0025;
constexpr double kSamplesPerSize = 60.0;
constexpr double kSpeedChange = 0.4;
// Flatter arcs bend less than the wobble changes their bend: their radius
// is not drawn to 10 percent at all.
constexpr double kLeastArcDegrees = 90.0;

Point2d Rotated(Point2d centre, Vector2d offset, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return centre + Vector2d{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

void AddSegment(std::vector<Point2d>* path, Point2d from, Point2d to) {
  // At least one step, so that the division below holds for a segment shorter than a sample. A
  // segment of 10 pixels gets 40 steps.
  const int steps = std::max(1, static_cast<int>(GetDistancePoint2d(from, to) / kDenseStep));
  // On a path already begun, the point `from` is its last point, so it is skipped. Callers must
  // continue where the path ended, or the jump goes unsampled.
  for (int i = path->empty() ? 0 : 1; i <= steps; ++i) {
    path->push_back(InterpolatePoint2d(from, to, static_cast<double>(i) / steps));
  }
}

// Points at parameter angles from `from` to `to` (radians) of the ellipse
// with radii a and b turned by rotation.
std::vector<Point2d> EllipsePath(Point2d centre, double a, double b, double rotation, double from, double to) {
  // The count is taken from a, which callers give as the larger radius, so samples lie no further
  // apart than about the dense step. The absolute value allows sweeps in either direction.
  const int steps = std::max(2, static_cast<int>(std::abs(to - from) * a / kDenseStep));
  std::vector<Point2d> path;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    path.push_back(Rotated(centre, Vector2d{a * std::cos(t), b * std::sin(t)}, rotation));
  }
  return path;
}

}  // namespace

// This is the SplitMix64 generator: a counter advanced by a constant, then mixed. The unsigned
// arithmetic wraps by definition, so one seed gives the same sequence on every platform.
std::uint64_t SeededRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double SeededRandom::Between(double low, double high) {
  // The upper 53 of the 64 bits fill a double's precision exactly, and the scaling puts them in
  // the range from 0 up to but not including 1.
  const double unit = static_cast<double>(Next() >> 11) * 0x1.0p-53;
  return low + (high - low) * unit;
}

// The order of the random draws is part of the result: adding, dropping or moving one changes this
// stroke and those made after it from the same seed. The first five are drawn for every kind, even
// where a line has no use for overlap or turn.
HandStroke HandStrokeMaker::Make(DrawnKind kind, double size, Point2d centre) {
  HandStroke stroke;
  DrawnShape& shape = stroke.shape;
  shape.kind = kind;
  shape.size = size;
  shape.centre = centre;
  shape.rotation = random_.Between(0.0, 2.0 * kPi);
  const double early = random_.Between(-kEndMiss, kEndMiss);
  const double late = random_.Between(-kEndMiss, kEndMiss);
  const double overlap = random_.Between(0.0, kMostOverlapDegrees) * kPi / 180.0;
  const double turn = random_.Coin() ? 1.0 : -1.0;
  std::vector<Point2d> path;
  std::vector<std::size_t> corners;
  switch (kind) {
    case DrawnKind::kLine: {
      const Vector2d half{0.5 * size * std::cos(shape.rotation), 0.5 * size * std::sin(shape.rotation)};
      shape.start = centre - half;
      shape.end = centre + half;
      // half is half the line, so doubling it makes the miss a share of the whole length: size 200
      // with early at 0.04 starts 8 pixels before the meant start. A negative value starts inside
      // the line.
      AddSegment(&path, shape.start - 2.0 * early * half, shape.end + 2.0 * late * half);
      break;
    }
    case DrawnKind::kArc: {
      shape.radius = 0.5 * size;
      const double sweep = turn * random_.Between(kLeastArcDegrees, 300.0) * kPi / 180.0;
      const double from = shape.rotation;
      // The sweep carries the direction's sign, so the misses work both ways round. With a sweep
      // of 100 degrees, early 0.04 and late -0.04, the path runs from -4 to 96 degrees.
      path = EllipsePath(centre, shape.radius, shape.radius, 0.0, from - early * sweep, from + sweep * (1.0 + late));
      shape.start = Rotated(centre, Vector2d{shape.radius, 0.0}, from);
      shape.end = Rotated(centre, Vector2d{shape.radius, 0.0}, from + sweep);
      break;
    }
    case DrawnKind::kCircle:
      shape.radius = 0.5 * size;
      path = EllipsePath(centre, shape.radius, shape.radius, 0.0, shape.rotation,
                         shape.rotation + turn * (2.0 * kPi + overlap));
      break;
    case DrawnKind::kEllipse: {
      shape.radius = 0.5 * size;
      shape.minorRadius = shape.radius * random_.Between(0.35, 0.8);
      // The pen's starting angle is drawn separately, because the rotation already sets how the
      // axes lie.
      const double from = random_.Between(0.0, 2.0 * kPi);
      path = EllipsePath(centre, shape.radius, shape.minorRadius, shape.rotation, from,
                         from + turn * (2.0 * kPi + overlap));
      break;
    }
    case DrawnKind::kRectangle: {
      shape.width = size;
      shape.height = size * random_.Between(0.4, 1.0);
      // Either side can be the longer one, but the longer is always size.
      if (random_.Coin()) std::swap(shape.width, shape.height);
      const double hw = 0.5 * shape.width;
      // The sign of turn swaps the upper and lower corners. The rectangle stays the same, while
      // its corners are visited the other way round.
      const double hh = 0.5 * shape.height * turn;
      for (const Vector2d offset : {Vector2d{-hw, -hh}, Vector2d{hw, -hh}, Vector2d{hw, hh}, Vector2d{-hw, hh}}) {
        shape.corners.push_back(Rotated(centre, offset, shape.rotation));
      }
      // The pen starts anywhere on the first side and goes round once and
      // on by the overlap (an angle about the centre, taken as a share of
      // the round).
      const double begin = random_.Between(0.0, 1.0);
      const double perimeter = 2.0 * (shape.width + shape.height);
      const Point2d first = InterpolatePoint2d(shape.corners[0], shape.corners[1], begin);
      AddSegment(&path, first, shape.corners[1]);
      for (int i = 2; i <= 4; ++i) {
        // Each side ends at a corner, so the path's last index is noted before the next side is
        // added. Trace uses these indices to slow the pen there.
        corners.push_back(path.size() - 1);
        AddSegment(&path, shape.corners[i - 1], shape.corners[i % 4]);
      }
      corners.push_back(path.size() - 1);
      // After the last side the pen stands at corner 0 and must first return to its starting
      // point. With width 100, height 50, begin 0.5 and an overlap of 15 degrees, that is 50 plus
      // 300 * 15 / 360 = 12.5, so 62.5 pixels.
      double onward = perimeter * overlap / (2.0 * kPi) + begin * shape.width;
      for (int i = 0; onward > 0.0; ++i) {
        const Point2d from = shape.corners[i % 4];
        const Point2d to = shape.corners[(i + 1) % 4];
        const double side = GetDistancePoint2d(from, to);
        AddSegment(&path, from, InterpolatePoint2d(from, to, std::min(1.0, onward / side)));
        // A corner is noted only when the pen goes past it. If it stops on this side, there is no
        // corner to slow for.
        if (onward > side) corners.push_back(path.size() - 1);
        onward -= side;
      }
      break;
    }
    case DrawnKind::kBspline: {
      // One full wave across the span, as high as a quarter of it.
      const auto wave = [&](double x) {
        return Rotated(centre, Vector2d{x, 0.25 * size * std::sin(2.0 * kPi * x / size)}, shape.rotation);
      };
      shape.start = wave(-0.5 * size);
      shape.end = wave(0.5 * size);
      // Here the miss is a share of half the span: size 200 with early at 0.04 starts at -104, 4
      // pixels before the meant start.
      const double from = -0.5 * size * (1.0 + early);
      const double to = 0.5 * size * (1.0 + late);
      const int steps = static_cast<int>((to - from) / kDenseStep);
      for (int i = 0; i <= steps; ++i) path.push_back(wave(from + (to - from) * i / steps));
      break;
    }
  }
  stroke.points = Trace(path, size, corners);
  return stroke;
}

std::vector<ViewPoint> HandStrokeMaker::Trace(const std::vector<Point2d>& path, double size,
                                              const std::vector<std::size_t>& corners) {
  // Distance covered along the path up to each point. The path must not be empty, since its last
  // entry is read as the whole length.
  std::vector<double> walked(path.size(), 0.0);
  for (std::size_t i = 1; i < path.size(); ++i) walked[i] = walked[i - 1] + GetDistancePoint2d(path[i - 1], path[i]);
  const double length = walked.back();
  const double wobble = kWobbleShare * size;
  const double jitter = kJitterShare * size;
  // Both wobble waves are counted in periods over the whole stroke: a slow one with up to one and
  // a half, and a quicker one with two to four. Their weights of 0.6 and 0.4 keep the sum within
  // the wobble.
  const double periods1 = random_.Between(0.5, 1.5);
  const double periods2 = random_.Between(2.0, 4.0);
  const double phase1 = random_.Between(0.0, 2.0 * kPi);
  const double phase2 = random_.Between(0.0, 2.0 * kPi);
  // A size of 600 gives samples 10 pixels apart. Sizes under 60 stay at 1 pixel and those over
  // 1500 at 25.
  const double spacing = std::clamp(size / kSamplesPerSize, 1.0, 25.0);
  // The hand slows within this distance of the ends and of corners.
  const double easing = 0.08 * length;
  std::vector<ViewPoint> points;
  double next = 0.0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    // The last point is taken even when the next sample is not yet due, so the stroke reaches the
    // end of its path.
    if (walked[i] < next && !last) continue;
    double slow = std::min({1.0, walked[i] / easing, (length - walked[i]) / easing});
    for (const std::size_t corner : corners) slow = std::min(slow, std::abs(walked[corner] - walked[i]) / easing);
    // At an end or corner slow is 0 and the step a quarter of the spacing: for 10 pixels that is
    // 2.5, varied to between 1.5 and 3.5. The quarter also keeps the step above zero, so the pen
    // moves on.
    next = walked[i] + spacing * (0.25 + 0.75 * slow) * (1.0 + random_.Between(-kSpeedChange, kSpeedChange));
    // The direction comes from the neighbours on both sides. At either end of the path the missing
    // neighbour is replaced by the point itself.
    const Point2d before = path[i > 0 ? i - 1 : 0];
    const Point2d after = path[i + 1 < path.size() ? i + 1 : i];
    const UnitVector2d along = CreateUnitVector2d(after - before);
    const double u = walked[i] / std::max(length, 1.0);
    const double across = wobble * (0.6 * std::sin(2.0 * kPi * periods1 * u + phase1) +
                                    0.4 * std::sin(2.0 * kPi * periods2 * u + phase2)) +
                          jitter * random_.Between(-1.0, 1.0);
    const double ahead = jitter * random_.Between(-1.0, 1.0);
    // The wobble moves the point square to the path, while the jitter acts both across and along
    // it.
    const Point2d p = path[i] + across * Vector2d{-along.y, along.x} + ahead * Vector2d{along.x, along.y};
    const ViewPoint pixel{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
    // After rounding, close samples can fall on one pixel. Repeats in a row are dropped, but a
    // pixel the pen comes back to later is kept.
    if (points.empty() || !(points.back() == pixel)) points.push_back(pixel);
  }
  return points;
}
