// Free-hand strokes in the placement commands: the press that starts one at
// the first point, and the release that places what it was recognised as.
#include "framework/locate/view_conversions.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

// Carries a free-hand stroke from press to release. The press snaps the first point and starts the
// capture, moves feed the capture while strokeUnderWay_ is set, and the release hands the stroke
// to ProcessStroke under a temporary mode.
bool PlacementCommand::BeginStroke(UINT flags, POINT pointer, Point2d* first, SkConstraintCollector* collector,
                                   LONG keyPoint) {
  *first = PointerInWorld(viewGraphics_, pointer);
  helper_.UpdateAtPoint(view_, document_, first, collector, keyPoint);
  ViewPoint snapped{};
  ConvertWorldToView(viewGraphics_, first, &snapped);
  // The ink starts at the snapped pixel, not the pointer's. On failure *first and the collector
  // have already been updated, but no stroke is marked as under way.
  if (FAILED(strokeCapture_.OnButtonDown(static_cast<int>(flags), snapped.x, snapped.y, view_, document_))) return false;
  strokeUnderWay_ = 1;
  return true;
}

bool PlacementCommand::CaptureStrokeMove(UINT flags, POINT pointer) {
  if (!strokeUnderWay_) return false;
  strokeCapture_.OnMouseMove(static_cast<int>(flags), pointer.x, pointer.y);
  return true;
}

bool PlacementCommand::PlaceStroke(UINT flags, POINT end, int wantedKinds, int options, int* mode, int strokeMode) {
  // The mode is borrowed for ProcessStroke alone and put back whether or not a curve was placed.
  const int before = *mode;
  *mode = strokeMode;
  int handled = 0;
  ProcessStroke(flags, end.x, end.y, wantedKinds, 0, options, &handled);
  *mode = before;
  return handled != 0;
}

bool PlacementCommand::PlaceStroke(UINT flags, const Point2d& end, int wantedKinds, int options, int* mode,
                                   int strokeMode) {
  ViewPoint pixel{};
  ConvertWorldToView(viewGraphics_, &end, &pixel);
  return PlaceStroke(flags, pixel, wantedKinds, options, mode, strokeMode);
}
