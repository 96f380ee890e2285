// The B-spline handle object's moves, all in whole view pixels: an interior
// node with its handles, an end node (or a closed curve's seam), and a
// handle with its opposite one kept smooth, tangent or free.
#include <cmath>

#include "editing/bsp_curve_hso.h"
#include "framework/locate/view_conversions.h"

namespace {

ViewPoint Offset(ViewPoint point, LONG dx, LONG dy) { return ViewPoint{point.x + dx, point.y + dy}; }

// One pixel of the view a coordinate rounds to, halves away from zero.
LONG RoundPixel(double value) { return static_cast<LONG>(std::round(value)); }

}  // namespace

HRESULT HdlSvcObjectBspCurve2D::PixelOf(int index, ViewPoint* pixel) const {
  const Point2d world = nodes_.pole(index);
  return ConvertWorldToViewQI(handleView_.Get(), &world, pixel);
}

HRESULT HdlSvcObjectBspCurve2D::SetPole(int index, ViewPoint pixel) {
  const HRESULT result = nodes_.SetPoleFromViewPoint(handleView_.Get(), index, pixel);
  return FAILED(result) ? S_FALSE : result;
}

HRESULT HdlSvcObjectBspCurve2D::NodeMove(int node, ViewPoint* target, LONG* dx, LONG* dy) const {
  ViewPoint at{};
  HRESULT result = ConvertWorldToViewQI(handleView_.Get(), &dynamicPoint_, target);
  if (SUCCEEDED(result)) result = PixelOf(node, &at);
  if (FAILED(result)) return result;
  *dx = target->x - at.x;
  *dy = target->y - at.y;
  return S_OK;
}

HRESULT HdlSvcObjectBspCurve2D::MoveInteriorNode(int node) {
  ViewPoint target{};
  LONG dx = 0;
  LONG dy = 0;
  HRESULT result = NodeMove(node, &target, &dx, &dy);
  if (FAILED(result)) return result;
  // An order-2 curve has no handles: its neighbours are nodes of their own.
  if (nodes_.PieceStep() > 1) {
    for (const int handle : {node - 1, node + 1}) {
      ViewPoint position{};
      result = PixelOf(handle, &position);
      if (result == S_OK) result = SetPole(handle, Offset(position, dx, dy));
      if (result != S_OK) return result;
    }
  }
  return SetPole(node, target);
}

HRESULT HdlSvcObjectBspCurve2D::MoveEndNode(int node) {
  ViewPoint target{};
  LONG dx = 0;
  LONG dy = 0;
  HRESULT result = NodeMove(node, &target, &dx, &dy);
  if (FAILED(result)) return result;
  if (dx == 0 && dy == 0) return S_OK;
  const int last = nodes_.count() - 1;
  std::vector<int> ends{node};
  std::vector<int> handles;
  if (nodes_.IsCurveClosed() != 0) {
    ends = {0, last};
    handles = {1, last - 1};
  } else {
    handles = {node == 0 ? 1 : last - 1};
  }
  if (nodes_.PieceStep() < 2) handles.clear();
  if (handles.size() == 2 && handles[0] == handles[1]) handles.pop_back();
  std::vector<ViewPoint> moved;
  for (const int handle : handles) {
    ViewPoint position{};
    result = PixelOf(handle, &position);
    if (FAILED(result)) return result;
    moved.push_back(Offset(position, dx, dy));
  }
  for (std::size_t i = 0; i < handles.size() && result == S_OK; ++i) result = SetPole(handles[i], moved[i]);
  for (const int end : ends) {
    if (result == S_OK) result = SetPole(end, target);
  }
  return result;
}

HRESULT HdlSvcObjectBspCurve2D::MoveHandle(int handle) {
  ViewPoint target{};
  HRESULT result = ConvertWorldToViewQI(handleView_.Get(), &dynamicPoint_, &target);
  if (FAILED(result)) return result;
  const int step = nodes_.PieceStep();
  const int last = nodes_.count() - 1;
  const int offset = handle % step;
  const bool closed = nodes_.IsCurveClosed() != 0;
  int node = -1;
  int opposite = -1;
  if (offset == 1) {
    node = handle - 1;
    opposite = node - 1 >= 0 ? node - 1 : (closed ? last - 1 : -1);
  } else if (offset == step - 1) {
    node = handle + 1;
    opposite = node + 1 <= last ? node + 1 : (closed ? 1 : -1);
  }
  // Inner poles of higher orders, and a handle with nothing opposite, move alone.
  const int mode = nodes_.mode();
  if (node < 0 || opposite < 0 || opposite == handle || mode == kContinuityCorner) return SetPole(handle, target);
  ViewPoint centre{};
  ViewPoint across{};
  result = PixelOf(node, &centre);
  if (SUCCEEDED(result)) result = PixelOf(opposite, &across);
  if (FAILED(result)) return result;
  if (mode == kContinuitySmooth) {
    across = ViewPoint{2 * centre.x - target.x, 2 * centre.y - target.y};
  } else {
    const double length = std::hypot(across.x - centre.x, across.y - centre.y);
    const double dx = centre.x - target.x;
    const double dy = centre.y - target.y;
    const double away = std::hypot(dx, dy);
    // On the node itself the handle gives no direction: the opposite one stays.
    if (away > 0.0) {
      across = ViewPoint{RoundPixel(centre.x + dx * length / away), RoundPixel(centre.y + dy * length / away)};
    }
  }
  result = SetPole(handle, target);
  if (result == S_OK) result = SetPole(opposite, across);
  return result;
}
