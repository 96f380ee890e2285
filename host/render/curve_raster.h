// Curves into a view's raster: each curve record as pixels through the DC's
// current pen (and brush, for fills), solid or dashed, with scratch buffers
// kept from call to call.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/curves2d/curve_records.h"
#include "host/render/drawn_pixels.h"
#include "host/render/pixel_clip.h"
#include "host/vecmath/range.h"
#include "host/vecmath/transform2d.h"
#include "host/zengine/view_window.h"
#include "platform/win32/gdi.h"

namespace host {

class View;

// How the view shows one curve.
struct CurveLook {
  COLORREF colour = 0;
  int width = 1;  // pixels
  // Closed runs are filled; a run that does not close is closed by its chord.
  bool filled = false;
  std::span<const double> dash;  // pixels: each positive length drawn, each negative one a gap; empty: solid
  const Matrix2d* placement = nullptr;  // applied to world coordinates first; null: none
};

class CurveRasterizer {
 public:
  // Points show as a small cross; lists draw member by member; 0x91 records
  // draw nothing. The DC's pen and brush are the caller's.
  void Draw(HDC dc, const View& view, const TypedCurve2d& curve, const CurveLook& look);
  // The loops filled together through the DC's brush, by the even-odd rule:
  // a loop inside another is a hole. A list is one loop of its members end
  // to end; every other curve is a loop of its own, closed by its chord.
  void Fill(HDC dc, const View& view, std::span<const TypedCurve2d> loops);
  // The curves one after the other in one look, each as Draw draws it;
  // with drawn, the pixels each may touch, grown by margin, are added to it
  // (once it holds more than kMostSeparateAreas, as one common box for the
  // marks plainly inside the view: the areas only count as a whole then).
  // Thin solid lines and aligned boxes are plotted through their corners,
  // thousands of handle marks in one call.
  void DrawEach(HDC dc, const View& view, std::span<const TypedCurve2d> curves, const CurveLook& look,
                std::vector<RECT>* drawn, int margin);

 private:
  // The view-pixel box of the points the last Draw plotted its curve
  // through; none when it had none, or one was not a finite number.
  std::optional<Range2d> SampledBox() const;
  // World points to view pixels, placed first, as View::ToPixelExact finds them.
  class PixelMapping {
   public:
    PixelMapping(const View& view, const Matrix2d* placement);
    Point2d operator()(Point2d world) const {
      if (placement_ != nullptr) world = TransformPoint2d(*placement_, world);
      return PixelOf(window_, world);
    }

   private:
    const Matrix2d* placement_;
    ViewWindow window_;
  };
  // The corners of a line or an aligned box, when a thin solid outline
  // plots the same pixels through them alone as Draw would; false else.
  bool CornersInView(const TypedCurve2d& curve, const PixelMapping& inView);
  // The corners as the polyline Draw would plot, kept for the next FlushCorners.
  void KeepCorners();
  void FlushCorners(HDC dc);
  void DrawRun(HDC dc, const View& view, const TypedCurve2d& curve, const CurveLook& look);
  void DrawDashed(HDC dc, std::span<const double> dash, const PixelRect& near);
  // The run as polylines, cut where it leaves the pixel range.
  void DrawClipped(HDC dc);
  // The points as a polyline that ends on its last pixel.
  void DrawPolyline(HDC dc, const std::vector<Point2d>& points);
  void Round(const std::vector<Point2d>& points);
  // Adds the run's points to the sampled box.
  void NoteSampled();
  Range2d sampled_{};
  bool sampledAny_ = false;
  bool sampledFinite_ = true;
  std::vector<double> breaks_;
  std::vector<Point2d> exact_;
  std::vector<Point2d> piece_;  // the stretch drawn next
  std::vector<POINT> pixels_;
  std::vector<POINT> rings_;
  std::vector<int> ringSizes_;
  // A closed box's four corners and its first again; a line's two ends.
  static constexpr std::size_t kMostCorners = 5;
  Point2d corners_[kMostCorners]{};
  std::size_t cornerCount_ = 0;
  std::vector<POINT> keptPixels_;
  std::vector<DWORD> keptCounts_;
};

}  // namespace host
