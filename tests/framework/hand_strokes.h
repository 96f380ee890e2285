// Hand-like strokes for the recognition accuracy test: each is a drawn shape
// (what the user meant) and the view-pixel points a hand leaves when drawing
// it, made from a seed by our own generator so every library gives the same set.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/strokes/stroke_piece.h"

// SplitMix64: small, fast, and the same numbers everywhere (the standard
// distributions are not specified bit for bit, so they are not used).
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // Uniform in [low, high).
  double Between(double low, double high);
  bool Coin() { return (Next() >> 63) != 0; }

 private:
  std::uint64_t state_;
};

enum class DrawnKind { kLine, kArc, kCircle, kRectangle, kEllipse, kBspline };

// What the user meant to draw, in view pixels (y down). size: the line's
// length, the arc's, circle's or ellipse's diameter (the ellipse's major
// one), the rectangle's longer side, the S-curve's span.
struct DrawnShape {
  DrawnKind kind = DrawnKind::kLine;
  double size = 0.0;
  Point2d centre{};  // circle, arc, rectangle, ellipse
  double radius = 0.0;  // circle, arc; ellipse: major radius
  double minorRadius = 0.0;  // ellipse
  double width = 0.0, height = 0.0;  // rectangle: the first side, the second
  double rotation = 0.0;  // radians: the line's, rectangle's, ellipse's direction
  Point2d start{}, end{};  // line, arc, S-curve: the meant ends
  std::vector<Point2d> corners;  // rectangle
};

struct HandStroke {
  DrawnShape shape;
  std::vector<ViewPoint> points;
};

// The noise model, all in proportion to the shape's size S (pixels):
// - path: the meant shape (arcs of 90 to 300 degrees, ellipses 0.35 to
//   0.8 as wide as long, rectangles 0.4 to 1 as high as wide, the S-curve
//   one wave a quarter of its span high); open shapes (line, arc, S-curve) start and end
//   up to 4 % of their length early or late; closed shapes (circle,
//   rectangle, ellipse) run on past their start by 0 to 15 degrees of their
//   round, starting anywhere on it; any rotation;
// - wobble: a slow sideways drift of up to 1 % of S (two waves of 0.5 to
//   1.5 and 2 to 4 periods along the path, random phases);
// - jitter: a quick sideways and along-path shake of up to 0.25 % of S at
//   each sample;
// - speed: samples every S / 60 pixels on average (at least 1, at most 25),
//   slower at the start, at the end and into a rectangle's corners, with a
//   random change of up to 40 % from sample to sample;
// - grid: each sample rounded to the pixel (0.1 mm at the test's zoom),
//   repeated pixels dropped, as a mouse reports them.
class HandStrokeMaker {
 public:
  explicit HandStrokeMaker(std::uint64_t seed) : random_(seed) {}
  // A shape of this kind and size about centre, with its stroke.
  HandStroke Make(DrawnKind kind, double size, Point2d centre);
  SeededRandom& random() { return random_; }

 private:
  // Samples the path (dense points of the meant shape and its overrun) as
  // the hand goes; corners are indexes of the path where the hand slows.
  std::vector<ViewPoint> Trace(const std::vector<Point2d>& path, double size, const std::vector<std::size_t>& corners);

  SeededRandom random_;
};
