// Sampling curves in view pixels and drawing them into rasters. The SVG
// picture and the raster share the sampling, so both show the same shape.
#include "host/render/curve_raster.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/typed_curve.h"
#include "host/zengine/view.h"

namespace host {
namespace {

constexpr int kSamplesPerPiece = 16;
constexpr int kPointMarkReach = 2;
// Pixels far outside the window saturate instead of overflowing.
constexpr double kPixelLimit = 1 << 24;

POINT Rounded(Point2d pixel) {
  return POINT{static_cast<LONG>(std::lround(std::clamp(pixel.x, -kPixelLimit, kPixelLimit))),
               static_cast<LONG>(std::lround(std::clamp(pixel.y, -kPixelLimit, kPixelLimit)))};
}

}  // namespace

void SampleCurveInView(const TypedCurve2d& curve, const View& view, std::vector<double>* breaks,
                       std::vector<Point2d>* points) {
  points->clear();
  if (curve.curve == nullptr) return;
  if ((curve.kind & 0xFF) == kCurveKindPoint) {
    points->push_back(view.ToPixelExact(*static_cast<const Point2d*>(curve.curve)));
    return;
  }
  if ((curve.kind & 0xFF) == kCurveKindLine) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&curve, &start, &end) != 0) return;
    points->push_back(view.ToPixelExact(start));
    points->push_back(view.ToPixelExact(end));
    return;
  }
  breaks->clear();
  if (GetTypedCurve2dPieces(&curve, breaks) != 0 || breaks->size() < 2) return;
  for (std::size_t piece = 0; piece + 1 < breaks->size(); ++piece) {
    for (int i = piece == 0 ? 0 : 1; i <= kSamplesPerPiece; ++i) {
      const double t = (*breaks)[piece] + ((*breaks)[piece + 1] - (*breaks)[piece]) * i / kSamplesPerPiece;
      Point2d point{};
      if (EvaluateTypedCurve2d(&curve, t, &point) == 0) points->push_back(view.ToPixelExact(point));
    }
  }
}

void CurveRasterizer::Draw(HDC dc, const View& view, const TypedCurve2d& curve) {
  if (curve.curve == nullptr) return;
  switch (curve.kind & 0xFF) {
    case kCurveKindType145:
      return;
    case kCurveKindList: {
      const auto* list = static_cast<const TypedCurve2dList*>(curve.curve);
      for (std::int32_t i = 0; i < list->count; ++i) Draw(dc, view, list->curves[i]);
      return;
    }
    default:
      DrawRun(dc, view, curve);
  }
}

void CurveRasterizer::DrawRun(HDC dc, const View& view, const TypedCurve2d& curve) {
  SampleCurveInView(curve, view, &breaks_, &exact_);
  if (exact_.empty()) return;
  if ((curve.kind & 0xFF) == kCurveKindPoint) {
    const POINT at = Rounded(exact_.front());
    MoveToEx(dc, at.x - kPointMarkReach, at.y, nullptr);
    LineTo(dc, at.x + kPointMarkReach + 1, at.y);
    MoveToEx(dc, at.x, at.y - kPointMarkReach, nullptr);
    LineTo(dc, at.x, at.y + kPointMarkReach + 1);
    return;
  }
  pixels_.clear();
  for (const Point2d& point : exact_) {
    const POINT pixel = Rounded(point);
    if (pixels_.empty() || !(pixels_.back() == pixel)) pixels_.push_back(pixel);
  }
  if (pixels_.size() >= 2) Polyline(dc, pixels_.data(), static_cast<int>(pixels_.size()));
  // A polyline leaves its last pixel out; a curve's end is part of what it shows.
  const POINT last = pixels_.back();
  MoveToEx(dc, last.x, last.y, nullptr);
  LineTo(dc, last.x + 1, last.y);
}

}  // namespace host
