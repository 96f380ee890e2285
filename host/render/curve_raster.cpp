// Drawing curves into rasters: each curve sampled in view pixels, then
// plotted solid or dashed through the DC's pen.
#include "host/render/curve_raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/render/pixel_clip.h"
#include "host/vecmath/pixel_rounding.h"
#include "host/zengine/view.h"
#include "platform/win32/gdi_polygon.h"

namespace host {
namespace {

constexpr int kSamplesPerPiece = 16;
constexpr int kPointMarkReach = 2;
// Pixels far outside the window saturate instead of overflowing.
constexpr double kPixelLimit = 1 << 24;
// Beyond the window by more than any pen reaches.
constexpr double kDashMargin = 64;

bool SamePoint(Point2d a, Point2d b) { return a.x == b.x && a.y == b.y; }

// False for NaN too.
bool WithinPixelLimit(Point2d pixel) {
  return std::fabs(pixel.x) <= kPixelLimit && std::fabs(pixel.y) <= kPixelLimit;
}

// A point no number can place (an overflowed view) lands outside the window.
POINT Rounded(Point2d pixel) {
  if (std::isnan(pixel.x) || std::isnan(pixel.y)) pixel = Point2d{kPixelLimit, kPixelLimit};
  return POINT{RoundHalfAway(std::clamp(pixel.x, -kPixelLimit, kPixelLimit)),
               RoundHalfAway(std::clamp(pixel.y, -kPixelLimit, kPixelLimit))};
}

// A pattern shorter than a pixel would only cost time: it draws solid.
double DashPeriod(std::span<const double> dash) {
  double period = 0.0;
  for (const double length : dash) period += std::fabs(length);
  return period;
}

Point2d InView(const View& view, const Matrix2d* placement, Point2d world) {
  return view.ToPixelExact(placement != nullptr ? TransformPoint2d(*placement, world) : world);
}


// How far, in pixels, a piece of an ellipse or of its arc over the span of
// parameter strays from its chord; negative when that does not bound it.
double ChordStray(const TypedCurve2d& curve, double span, const View& view) {
  double radius = 0.0, turn = 0.0;
  if (curve.kind == kCurveKindEllipse) {
    const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
    radius = std::max(ellipse->majorRadius, ellipse->minorRadius);
    turn = span;
  } else if (curve.kind == kCurveKindArc) {
    const auto* arc = static_cast<const Arc2d*>(curve.curve);
    radius = std::max(arc->majorRadius, arc->minorRadius);
    turn = span * arc->sweepAngle;
  } else {
    return -1.0;
  }
  // A circle's arc of at most a half turn lies within r (1 - cos(turn / 2))
  // of its chord; an ellipse is a circle stretched by at most its larger radius.
  if (!(std::fabs(turn) <= std::numbers::pi)) return -1.0;
  return radius / view.geometry().scale * (1.0 - std::cos(turn / 2.0));
}

// Whether every point within stray of the segment lies beyond one side of the box.
bool PlainlyBeyond(Point2d from, Point2d to, double stray, const PixelRect& box) {
  return std::max(from.x, to.x) + stray < box.left || std::min(from.x, to.x) - stray > box.right ||
         std::max(from.y, to.y) + stray < box.top || std::min(from.y, to.y) - stray > box.bottom;
}

// A box whose sides run along pixel rows and columns plots the same pixels
// through its corners alone as through points along each side, and handle
// marks draw thousands of them. False, with *points empty, for any other box.
bool SampleAlignedBox(const Box2d& box, const View& view, const Matrix2d* placement, std::vector<Point2d>* points) {
  Point2d corners[4];
  GetOriginRectangle2d(&box, corners);
  for (const Point2d& corner : corners) points->push_back(InView(view, placement, corner));
  points->push_back(points->front());
  for (std::size_t side = 0; side < 4; ++side) {
    const Point2d from = (*points)[side];
    const Point2d to = (*points)[side + 1];
    if (from.x != to.x && from.y != to.y) {
      points->clear();
      return false;
    }
  }
  return true;
}

// Whether the samples are the run's own corners: a line's two ends, or an
// aligned box's corners and its first again.
bool StraightSided(const TypedCurve2d& curve, const std::vector<Point2d>& samples) {
  const int kind = curve.kind & 0xFF;
  return (kind == kCurveKindLine && samples.size() == 2) || (kind == kCurveKindBox && samples.size() == 5);
}

// What a solid run may change in the DC, with room for any pen.
PixelRect ReachedBox(HDC dc) {
  RECT drawable{};
  GetClipBox(dc, &drawable);
  return PixelRect{drawable.left - kDashMargin, drawable.top - kDashMargin, drawable.right + kDashMargin,
                   drawable.bottom + kDashMargin};
}

// The view-pixel points along one smooth run of a curve: lines by their
// ends, other curves by points along each piece of at most an eighth of a
// turn. Lists are runs of their own (one per member); *points is replaced.
// With skipFor, a piece of an ellipse or arc plainly beyond what that DC may
// change keeps only its end: the segments it would have drawn there are left
// out all the same.
void SampleCurveInView(const TypedCurve2d& curve, const View& view, const Matrix2d* placement,
                       std::vector<double>* breaks, std::vector<Point2d>* points, HDC skipFor = nullptr) {
  points->clear();
  if (curve.curve == nullptr) return;
  if ((curve.kind & 0xFF) == kCurveKindPoint) {
    points->push_back(InView(view, placement, *static_cast<const Point2d*>(curve.curve)));
    return;
  }
  if ((curve.kind & 0xFF) == kCurveKindLine) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&curve, &start, &end) != 0) return;
    points->push_back(InView(view, placement, start));
    points->push_back(InView(view, placement, end));
    return;
  }
  if ((curve.kind & 0xFF) == kCurveKindBox &&
      SampleAlignedBox(*static_cast<const Box2d*>(curve.curve), view, placement, points)) {
    return;
  }
  breaks->clear();
  if (GetTypedCurve2dPieces(&curve, breaks) != 0 || breaks->size() < 2) return;
  const auto sample = [&](std::size_t piece, int i, Point2d* pixel) {
    const double t = (*breaks)[piece] + ((*breaks)[piece + 1] - (*breaks)[piece]) * i / kSamplesPerPiece;
    Point2d point{};
    if (EvaluateTypedCurve2d(&curve, t, &point) != 0) return false;
    *pixel = InView(view, placement, point);
    return true;
  };
  // Asked only here: lines and boxes, most of what is drawn, need no clip box.
  const bool skips = skipFor != nullptr && placement == nullptr;
  const PixelRect skip = skips ? ReachedBox(skipFor) : PixelRect{};
  if (Point2d first{}; sample(0, 0, &first)) points->push_back(first);
  for (std::size_t piece = 0; piece + 1 < breaks->size(); ++piece) {
    Point2d end{};
    if (skips && !points->empty() && sample(piece, kSamplesPerPiece, &end)) {
      const double stray = ChordStray(curve, (*breaks)[piece + 1] - (*breaks)[piece], view);
      // A pixel's worth more than the bound, for the rounding of the samples.
      if (stray >= 0.0 && PlainlyBeyond(points->back(), end, stray + 1.0, skip)) {
        points->push_back(end);
        continue;
      }
    }
    for (int i = 1; i <= kSamplesPerPiece; ++i) {
      Point2d pixel{};
      if (sample(piece, i, &pixel)) points->push_back(pixel);
    }
  }
}

}  // namespace

// The view's own arithmetic, taken once for a run of thousands of marks.
CurveRasterizer::PixelMapping::PixelMapping(const View& view, const Matrix2d* placement)
    : placement_(placement), window_(view.geometry()) {}

void CurveRasterizer::Draw(HDC dc, const View& view, const TypedCurve2d& curve, const CurveLook& look) {
  sampledAny_ = false;
  sampledFinite_ = true;
  ForEachDrawnCurve(curve, [&](const TypedCurve2d& run) { DrawRun(dc, view, run, look); });
}

void CurveRasterizer::Fill(HDC dc, const View& view, std::span<const TypedCurve2d> loops) {
  rings_.clear();
  ringSizes_.clear();
  const auto addRun = [&](const TypedCurve2d& run) {
    SampleCurveInView(run, view, nullptr, &breaks_, &exact_);
    Round(exact_);
    rings_.insert(rings_.end(), pixels_.begin(), pixels_.end());
    return static_cast<int>(pixels_.size());
  };
  for (const TypedCurve2d& loop : loops) {
    if (loop.curve == nullptr) continue;
    int size = 0;
    if ((loop.kind & 0xFF) == kCurveKindList) {
      const auto* list = static_cast<const TypedCurve2dList*>(loop.curve);
      for (std::int32_t i = 0; i < list->count; ++i) size += addRun(list->curves[i]);
    } else {
      size = addRun(loop);
    }
    // A loop too small to enclose a pixel centre adds nothing to the fill.
    if (size >= 3) {
      ringSizes_.push_back(size);
    } else {
      rings_.resize(rings_.size() - static_cast<std::size_t>(size));
    }
  }
  if (!ringSizes_.empty()) PolyPolygon(dc, rings_.data(), ringSizes_.data(), static_cast<int>(ringSizes_.size()));
}

void CurveRasterizer::DrawEach(HDC dc, const View& view, std::span<const TypedCurve2d> curves, const CurveLook& look,
                               std::vector<RECT>* drawn, int margin) {
  const PixelMargins margins{margin, margin, margin, margin};
  const bool thin = !look.filled && DashPeriod(look.dash) < 1.0 && look.width <= 1;
  keptPixels_.clear();
  keptCounts_.clear();
  const PixelMapping inView(view, look.placement);
  // Past kMostSeparateAreas the areas only count as their common box: the
  // marks plainly inside the view are bounded together and cut to it once,
  // which gives the same common box as their own areas.
  Range2d inside{};
  bool anyInside = false;
  const auto plainlyInside = [&](const Range2d& box) {
    return box.low.x - margins.left >= 0.0 && box.low.y - margins.top >= 0.0 &&
           box.high.x + margins.right < view.geometry().width && box.high.y + margins.bottom < view.geometry().height;
  };
  for (const TypedCurve2d& curve : curves) {
    if (thin && CornersInView(curve, inView)) {
      KeepCorners();
      if (drawn != nullptr) {
        Range2d box = CreateRange2dFromPoint(corners_[0]);
        for (std::size_t i = 1; i < cornerCount_; ++i) ExtendRange2dByPoint(&box, corners_[i]);
        if (drawn->size() > kMostSeparateAreas && plainlyInside(box)) {
          if (anyInside) {
            ExtendRange2d(&inside, box);
          } else {
            inside = box;
            anyInside = true;
          }
        } else {
          drawn->push_back(PixelsOfPixelBox(view, box, margins));
        }
      }
      continue;
    }
    // What was kept is drawn first: the curves overlap in the order given.
    FlushCorners(dc);
    Draw(dc, view, curve, look);
    if (drawn != nullptr) {
      const std::optional<Range2d> sampled = SampledBox();
      drawn->push_back(sampled ? PixelsOfPixelBox(view, *sampled, margins)
                               : PixelsOfCurve(view, curve, look.placement, margin));
    }
  }
  FlushCorners(dc);
  if (anyInside) drawn->push_back(PixelsOfPixelBox(view, inside, margins));
}

bool CurveRasterizer::CornersInView(const TypedCurve2d& curve, const PixelMapping& inView) {
  if (curve.curve == nullptr) return false;
  const int kind = curve.kind & 0xFF;
  if (kind == kCurveKindLine) {
    // The ends as the typed curve's end points are found, without its dispatch.
    const auto* line = static_cast<const Line2d*>(curve.curve);
    double low = 0.0, high = 0.0;
    GetLine2dParameterRange(line, &low, &high);
    Point2d start{};
    Point2d end{};
    EvaluateLine2d(line, low, &start);
    EvaluateLine2d(line, high, &end);
    corners_[0] = inView(start);
    corners_[1] = inView(end);
    cornerCount_ = 2;
  } else if (kind == kCurveKindBox) {
    Point2d corners[4];
    GetOriginRectangle2d(static_cast<const Box2d*>(curve.curve), corners);
    for (std::size_t i = 0; i < 4; ++i) corners_[i] = inView(corners[i]);
    corners_[4] = corners_[0];
    cornerCount_ = 5;
    for (std::size_t side = 0; side < 4; ++side) {
      if (corners_[side].x != corners_[side + 1].x && corners_[side].y != corners_[side + 1].y) return false;
    }
  } else {
    return false;
  }
  // Beyond the pixel range a run is cut, which only Draw does.
  return std::all_of(corners_, corners_ + cornerCount_, WithinPixelLimit);
}

void CurveRasterizer::KeepCorners() {
  POINT pixels[kMostCorners + 1];
  std::size_t count = 0;
  for (std::size_t i = 0; i < cornerCount_; ++i) {
    const POINT pixel{RoundHalfAway(corners_[i].x), RoundHalfAway(corners_[i].y)};
    if (count == 0 || !(pixels[count - 1] == pixel)) pixels[count++] = pixel;
  }
  // As DrawPolyline: one step on from the end plots the end itself.
  pixels[count] = POINT{pixels[count - 1].x + 1, pixels[count - 1].y};
  ++count;
  keptPixels_.insert(keptPixels_.end(), pixels, pixels + count);
  keptCounts_.push_back(static_cast<DWORD>(count));
}

void CurveRasterizer::FlushCorners(HDC dc) {
  if (keptCounts_.empty()) return;
  PolyPolyline(dc, keptPixels_.data(), keptCounts_.data(), static_cast<DWORD>(keptCounts_.size()));
  keptPixels_.clear();
  keptCounts_.clear();
}

std::optional<Range2d> CurveRasterizer::SampledBox() const {
  if (!sampledAny_ || !sampledFinite_) return std::nullopt;
  return sampled_;
}

void CurveRasterizer::NoteSampled() {
  for (const Point2d& point : exact_) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) sampledFinite_ = false;
    if (sampledAny_) {
      ExtendRange2dByPoint(&sampled_, point);
    } else {
      sampled_ = CreateRange2dFromPoint(point);
      sampledAny_ = true;
    }
  }
}

void CurveRasterizer::DrawRun(HDC dc, const View& view, const TypedCurve2d& curve, const CurveLook& look) {
  // A solid outline is clipped segment by segment; a dash or a fill needs every sample.
  const bool solid = !look.filled && DashPeriod(look.dash) < 1.0;
  SampleCurveInView(curve, view, look.placement, &breaks_, &exact_, solid ? dc : nullptr);
  if (exact_.empty()) return;
  NoteSampled();
  if ((curve.kind & 0xFF) == kCurveKindPoint) {
    const POINT at = Rounded(exact_.front());
    MoveToEx(dc, at.x - kPointMarkReach, at.y, nullptr);
    LineTo(dc, at.x + kPointMarkReach + 1, at.y);
    MoveToEx(dc, at.x, at.y - kPointMarkReach, nullptr);
    LineTo(dc, at.x, at.y + kPointMarkReach + 1);
    return;
  }
  if (look.filled && exact_.size() >= 3) {
    Round(exact_);
    Polygon(dc, pixels_.data(), static_cast<int>(pixels_.size()));
    return;
  }
  if (DashPeriod(look.dash) >= 1.0) {
    // A dash costs a step each: only the stretch near the window is walked.
    const double width = view.geometry().width;
    const double height = view.geometry().height;
    DrawDashed(dc, look.dash, PixelRect{-kDashMargin, -kDashMargin, width + kDashMargin, height + kDashMargin});
    return;
  }
  // A one-pixel straight line or box that needs no cutting goes straight
  // to the walk, which leaves out whatever the DC may not change.
  if (look.width <= 1 && StraightSided(curve, exact_) && std::ranges::all_of(exact_, WithinPixelLimit)) {
    DrawPolyline(dc, exact_);
    return;
  }
  DrawClipped(dc);
}

void CurveRasterizer::Round(const std::vector<Point2d>& points) {
  pixels_.clear();
  for (const Point2d& point : points) {
    const POINT pixel = Rounded(point);
    if (pixels_.empty() || !(pixels_.back() == pixel)) pixels_.push_back(pixel);
  }
}

void CurveRasterizer::DrawPolyline(HDC dc, const std::vector<Point2d>& points) {
  Round(points);
  if (pixels_.empty()) return;
  // A polyline leaves its last pixel out; a curve's end is part of what it
  // shows, so one more step to the right plots it in the same call.
  const POINT last = pixels_.back();
  pixels_.push_back(POINT{last.x + 1, last.y});
  Polyline(dc, pixels_.data(), static_cast<int>(pixels_.size()));
}

// Pieces beyond what a pixel can hold are cut where they leave that range,
// so they keep their direction instead of bending towards a clamped corner.
// A piece whose pen cannot reach the pixels the DC may change is left out
// whole: cutting it would move its pixels, leaving it out moves none.
void CurveRasterizer::DrawClipped(HDC dc) {
  constexpr PixelRect kReach{-kPixelLimit, -kPixelLimit, kPixelLimit, kPixelLimit};
  if (exact_.size() == 1) {
    DrawPolyline(dc, exact_);
    return;
  }
  const PixelRect reached = ReachedBox(dc);
  const auto misses = [&reached](Point2d from, Point2d to) {
    return std::max(from.x, to.x) < reached.left || std::min(from.x, to.x) > reached.right ||
           std::max(from.y, to.y) < reached.top || std::min(from.y, to.y) > reached.bottom;
  };
  piece_.clear();
  for (std::size_t i = 0; i + 1 < exact_.size(); ++i) {
    Point2d from = exact_[i];
    Point2d to = exact_[i + 1];
    const bool shown = !misses(from, to) && ClipToRect(kReach, &from, &to);
    const bool cut = !shown || !SamePoint(from, exact_[i]);
    if (cut && !piece_.empty()) {
      DrawPolyline(dc, piece_);
      piece_.clear();
    }
    if (!shown) continue;
    if (piece_.empty()) piece_.push_back(from);
    piece_.push_back(to);
  }
  if (!piece_.empty()) DrawPolyline(dc, piece_);
}

// The dash runs along the sampled run from its start, one entry after the
// other, over the pixel length of the run; outside `near` it only advances.
void CurveRasterizer::DrawDashed(HDC dc, std::span<const double> dash, const PixelRect& near) {
  std::size_t entry = 0;
  double left = std::fabs(dash[0]);
  bool drawn = dash[0] > 0.0;
  const double period = DashPeriod(dash);
  const auto advance = [&](double distance) {
    distance = std::isfinite(distance) ? std::fmod(distance, period) : 0.0;
    while (distance > left) {
      distance -= left;
      entry = (entry + 1) % dash.size();
      left = std::fabs(dash[entry]);
      drawn = dash[entry] > 0.0;
    }
    left -= distance;
  };
  // Over a stretch the view cannot show, the dash drawn so far ends and the pattern moves on.
  const auto skip = [&](Point2d from, Point2d to) {
    if (drawn && !piece_.empty()) {
      piece_.push_back(from);
      DrawPolyline(dc, piece_);
    }
    piece_.clear();
    advance(std::hypot(to.x - from.x, to.y - from.y));
    if (drawn) piece_.push_back(to);
  };
  piece_.clear();
  if (drawn) piece_.push_back(exact_.front());
  for (std::size_t i = 0; i + 1 < exact_.size(); ++i) {
    Point2d from = exact_[i];
    Point2d to = exact_[i + 1];
    if (!ClipToRect(near, &from, &to)) {
      skip(exact_[i], exact_[i + 1]);
      continue;
    }
    if (!SamePoint(from, exact_[i])) skip(exact_[i], from);
    double length = std::hypot(to.x - from.x, to.y - from.y);
    while (length > left) {
      const double share = left / length;
      const Point2d cut{from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
      if (drawn) {
        piece_.push_back(cut);
        DrawPolyline(dc, piece_);
      }
      length -= left;
      from = cut;
      entry = (entry + 1) % dash.size();
      left = std::fabs(dash[entry]);
      drawn = dash[entry] > 0.0;
      piece_.clear();
      if (drawn) piece_.push_back(cut);
    }
    left -= length;
    if (drawn) piece_.push_back(to);
    if (!SamePoint(to, exact_[i + 1])) skip(to, exact_[i + 1]);
  }
  if (drawn && piece_.size() >= 2) DrawPolyline(dc, piece_);
}

}  // namespace host
