// Curves into a view's raster: each curve record as pixels through the DC's
// current pen, with scratch buffers kept from call to call.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"
#include "platform/win32/gdi.h"

namespace host {

class View;

// The view-pixel points along one smooth run of a curve: lines by their
// ends, other curves by points along each piece of at most an eighth of a
// turn. Lists are runs of their own (one per member); *points is replaced.
void SampleCurveInView(const TypedCurve2d& curve, const View& view, std::vector<double>* breaks,
                       std::vector<Point2d>* points);

class CurveRasterizer {
 public:
  // Points show as a small cross; lists draw member by member; 0x91 records draw nothing.
  void Draw(HDC dc, const View& view, const TypedCurve2d& curve);

 private:
  void DrawRun(HDC dc, const View& view, const TypedCurve2d& curve);
  std::vector<double> breaks_;
  std::vector<Point2d> exact_;
  std::vector<POINT> pixels_;
};

}  // namespace host
