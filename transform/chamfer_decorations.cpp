// The chamfer's construction line, angle arc and leg markers.
#include "transform/chamfer_decorations.h"

#include <cmath>
#include <numbers>

#include "framework/locate/view_conversions.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/comkit/com_object.h"
#include "host/zengine/iz_view.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/gdi_bitmaps.h"

namespace {

// Builds what surrounds a chamfer's line on the screen. AddConstruction only fills display
// records, which the caller shows and clears, while DrawGlyphs and EraseGlyphs put the two markers
// on the view themselves. LoadGlyphs has to run before the markers are drawn, and index 0 stands
// for the first leg and 1 for the second, in the bitmaps as in the ends.
constexpr const char* kGlyphNames[2] = {"IDB_CHAMFA", "IDB_CHAMFB"};
// The angle arc's radius in view pixels.
constexpr int kArcPixels = 14;

}  // namespace

void ChamferDecorations::LoadGlyphs(HINSTANCE resources) {
  for (int i = 0; i < 2; ++i) glyphs_[i].SetBitmap(LoadBitmap(resources, kGlyphNames[i]));
}

void ChamferDecorations::SetGlyphColours(COLORREF selected, COLORREF sheet) {
  for (SkGlyphRenderer& glyph : glyphs_) {
    glyph.SetForegroundColor(1, selected);
    glyph.SetBackgroundColor(1, sheet);
  }
}

int ChamferDecorations::AddConstruction(IUnknown* view, const Line2d& chamfer, Point2d firstEnd, Point2d corner,
                                        DisplayGeometry* records, char* types) const {
  int count = 0;
  if (CreateLine2dFromPoints(&records[count].line, firstEnd, corner) != 0) return count;
  const Line2d& toCorner = records[count].line;
  types[count++] = static_cast<char>(kCurveKindLine);
  double arcRadius = 0.0;
  if (FAILED(ConvertPixelsToWorldQI(view, kArcPixels, &arcRadius))) return count;
  // The arc's ends lie one radius along each line, so a shorter line has no room for them.
  if (arcRadius > GetLengthLine2d(&toCorner) || arcRadius > GetLengthLine2d(&chamfer)) return count;
  Point2d onChamfer{};
  Point2d onLeg{};
  // Both lines have to start at firstEnd, the arc's centre, so the chamfer must be passed running
  // from its first end.
  GetPointAlongLine2d(&chamfer, arcRadius, &onChamfer);
  GetPointAlongLine2d(&toCorner, arcRadius, &onLeg);
  Arc2d& arc = records[count].arc;
  if (CreateArc2dFromCenter(&arc, firstEnd, onChamfer, onLeg) != 0) return count;
  // The arc marks the smaller angle: a sweep of 315 degrees means the ends are in the wrong order,
  // and swapping them gives 45.
  if (arc.sweepAngle > std::numbers::pi) CreateArc2dFromCenter(&arc, firstEnd, onLeg, onChamfer);
  types[count++] = static_cast<char>(kCurveKindArc);
  return count;
}

// At one unit per pixel, a bitmap of 32 by 24 has half sides of 16 and 12, a half diagonal of 20
// and so an offset of 30.
double ChamferDecorations::GlyphOffset(IUnknown* view, SkGlyphRenderer& glyph) const {
  LONG height = 0, width = 0;
  glyph.GetBitmapSize(&height, &width);
  double halfWidth = 0.0, halfHeight = 0.0;
  ConvertPixelsToWorldQI(view, static_cast<int>(width / 2), &halfWidth);
  ConvertPixelsToWorldQI(view, static_cast<int>(height / 2), &halfHeight);
  return 1.5 * std::hypot(halfWidth, halfHeight);
}

void ChamferDecorations::DrawGlyphs(IUnknown* view, const Point2d ends[2], Point2d chamferCorner) {
  const auto shown = host::QueryPtr<IZView>(view);
  HWND window = nullptr;
  if (!shown || FAILED(shown->GetWindow(&window)) || window == nullptr) return;
  for (int i = 0; i < 2; ++i) {
    // An end on the corner gives no direction in which to place its marker.
    if (IsEqualPoint2d(ends[i], chamferCorner)) continue;
    Line2d outward{};
    if (CreateLine2dFromPoints(&outward, chamferCorner, ends[i]) != 0) continue;
    Point2d at{};
    GetPointAlongLine2d(&outward, GetDistancePoint2d(chamferCorner, ends[i]) + GlyphOffset(view, glyphs_[i]), &at);
    ViewPoint pixel{};
    if (SUCCEEDED(ConvertWorldToViewQI(view, &at, &pixel))) glyphs_[i].Draw(pixel.x, pixel.y, window, FALSE);
  }
}

void ChamferDecorations::EraseGlyphs() {
  for (SkGlyphRenderer& glyph : glyphs_) glyph.Erase();
}
