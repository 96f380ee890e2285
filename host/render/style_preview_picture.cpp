// Fitting and drawing the preview's elements: curves sampled along their
// pieces, as the preview is small and redrawn whole on each update.
#include "host/render/style_preview_picture.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/curve_records.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/element_base.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window.h"

namespace host {
namespace {

// Draws in two passes, because the scale depends on the extent of everything shown. The first
// turns each element's curves into world polylines and grows one bounding box over their points;
// the second maps those points to pixels with a single scale and strokes them with a pen per
// element.
constexpr int kSamplesPerPiece = 8;

// One polyline per curve, in world coordinates.
using Run = std::vector<Point2d>;

// Lists are flattened by recursion, each member giving a run of its own so that no stroke joins
// separate curves. A curve that yields no points adds no run.
void SampleRuns(const TypedCurve2d& curve, std::vector<Run>* runs) {
  if (curve.curve == nullptr) return;
  if ((curve.kind & 0xFF) == kCurveKindList) {
    const auto* list = static_cast<const TypedCurve2dList*>(curve.curve);
    for (std::int32_t i = 0; i < list->count; ++i) SampleRuns(list->curves[i], runs);
    return;
  }
  Run run;
  if ((curve.kind & 0xFF) == kCurveKindLine) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&curve, &start, &end) == 0) run = {start, end};
  } else {
    std::vector<double> breaks;
    if (GetTypedCurve2dPieces(&curve, &breaks) == 0) {
      for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
        // Later pieces skip their first sample, which is the break the previous piece ended on.
        // Breaks 0, 1, 3 give nine points from 0 to 1, then eight from 1.25 to 3.
        for (int i = piece == 0 ? 0 : 1; i <= kSamplesPerPiece; ++i) {
          Point2d point{};
          const double t = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / kSamplesPerPiece;
          if (EvaluateTypedCurve2d(&curve, t, &point) == 0) run.push_back(point);
        }
      }
    }
  }
  if (!run.empty()) runs->push_back(std::move(run));
}

struct ElementRuns {
  const ElementBase* element;
  std::vector<Run> runs;
};

}  // namespace

void DrawPreviewPicture(HWND window, const std::vector<const ElementBase*>& elements) {
  RECT client{};
  if (window == nullptr || !GetClientRect(window, &client)) return;
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &client, white);
  DeleteObject(white);

  std::vector<ElementRuns> shown;
  // The box starts inside out so that the first point sets all four sides. Without points left
  // stays infinite, which the check before the scaling relies on.
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  for (const ElementBase* element : elements) {
    // This reference holds only for the current pass of the loop, as the next emplace_back may
    // move the vector's contents.
    ElementRuns& each = shown.emplace_back(ElementRuns{element, {}});
    for (const OwnedCurve& curve : element->Curves()) SampleRuns(curve.get(), &each.runs);
    for (const Run& run : each.runs) {
      for (const Point2d& point : run) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
      }
    }
  }
  const double roomX = client.right - client.left - 2.0 * kPreviewMargin;
  const double roomY = client.bottom - client.top - 2.0 * kPreviewMargin;
  if (std::isfinite(left) && roomX > 0 && roomY > 0) {
    // A single point or a straight run across one axis still has a scale.
    const double spanX = std::max(right - left, 1e-9);
    const double spanY = std::max(top - bottom, 1e-9);
    // The tighter axis sets the scale and the other is centred. A 108 by 58 window leaves 100 by
    // 50 of room; a drawing of 20 by 5 units gets min(5, 10) = 5 pixels per unit, offsetX 4 and
    // offsetY 4 + (50 - 25) / 2 = 16.5.
    const double pixelsPerUnit = std::min(roomX / spanX, roomY / spanY);
    const double offsetX = client.left + kPreviewMargin + (roomX - spanX * pixelsPerUnit) / 2;
    const double offsetY = client.top + kPreviewMargin + (roomY - spanY * pixelsPerUnit) / 2;
    // World y grows upwards and pixel y downwards, so y is measured down from top.
    const auto pixel = [&](Point2d world) {
      return POINT{static_cast<LONG>(std::lround(offsetX + (world.x - left) * pixelsPerUnit)),
                   static_cast<LONG>(std::lround(offsetY + (top - world.y) * pixelsPerUnit))};
    };
    for (const ElementRuns& each : shown) {
      const ElementStyle& look = each.element->style();
      // Widths are in world units and scale with the drawing. At 5 pixels per unit, 0.05 rounds to
      // 0 and is raised to 1, while 10 gives 50 and is held at 16.
      const int width = std::clamp(static_cast<int>(std::lround(look.width * pixelsPerUnit)), 1, 16);
      HPEN pen = CreatePen(look.dashType == 0 ? PS_SOLID : PS_DASH, width, look.color);
      HGDIOBJ previous = SelectObject(dc, pen);
      for (const Run& run : each.runs) {
        std::vector<POINT> points;
        for (const Point2d& point : run) points.push_back(pixel(point));
        Polyline(dc, points.data(), static_cast<int>(points.size()));
      }
      // GDI does not delete a pen that is still selected, so the previous one goes back first.
      SelectObject(dc, previous);
      DeleteObject(pen);
    }
  }
  ReleaseDC(window, dc);
}

}  // namespace host
