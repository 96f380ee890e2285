// Closing an open B-spline through its nodes, and opening a closed one at a
// node: both make a new curve through the nodes and write it to the element.
#include "editing/curve_node_data.h"

#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/vecmath/tolerance.h"

namespace {

constexpr int kOrderWithoutElement = 4;
constexpr int kPolylineOrder = 2;

}  // namespace

int CurveNodeData::RebuildOrder(int count, int low) const {
  LONG order = kOrderWithoutElement;
  if (curve_ && FAILED(curve_->GetBspCurveOrder(&order))) order = kOrderWithoutElement;
  // Too few points for the element's order: a polyline through them.
  if ((order < kOrderWithoutElement || order >= low) && count < order) return kPolylineOrder;
  return static_cast<int>(order);
}

HRESULT CurveNodeData::RebuildThrough(const std::vector<Point2d>& points, int order, bool open) {
  BspCurve2d made{};
  if (CreateBspCurve2dFromPoints(&made, points.data(), static_cast<int>(points.size()), order) != 0) return E_FAIL;
  if (open) made.form = 1;
  Free();
  HRESULT result = Load(made);
  FreeBspCurve2dData(&made);
  if (FAILED(result)) return result;
  changed_ = true;
  return WriteBack();
}

HRESULT CurveNodeData::Close() {
  if (!loaded_) return E_FAIL;
  const int n = count();
  // From the last node round through every node back to it.
  std::vector<Point2d> points{pole(n - 1)};
  for (int node = 0; node < n; node += PieceStep()) points.push_back(pole(node));
  const int pointCount = static_cast<int>(points.size());
  return RebuildThrough(points, RebuildOrder(pointCount, pointCount + 2), false);
}

HRESULT CurveNodeData::OpenAt(int node, Point2d p) {
  if (!loaded_) return E_FAIL;
  const int seam = count() - 1;
  if (seam < 1) return E_FAIL;
  const double tolerance = GetDistanceTolerance();
  // The new end must not fall on the new start, or the curve would stay closed.
  if (GetDistancePoint2d(p, pole(node % seam)) <= tolerance) p = Point2d{p.x + 2 * tolerance, p.y + 2 * tolerance};
  if (openRequest_ == 0 || !IsNode(node)) return S_OK;
  const int step = PieceStep();
  std::vector<Point2d> points;
  for (int walked = 0; walked < seam; walked += step) points.push_back(pole((node + walked) % seam));
  const int nodeCount = static_cast<int>(points.size());
  points.push_back(p);
  const HRESULT result = RebuildThrough(points, RebuildOrder(static_cast<int>(points.size()), nodeCount + 3), true);
  if (FAILED(result)) return result;
  openRequest_ = 0;
  currentIndex_ = 0;
  return S_OK;
}
