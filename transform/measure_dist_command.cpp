// The distance measurement: segment distances, their total and the live
// deltas to a key point, and the copy of the focused value.
#include "transform/measure_dist_command.h"

#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "platform/win32/messages.h"

// Adds distances to the snapped polyline of its base class: clicks extend the total, and resting
// on a key point shows a live distance and its two parts. Each mouse handler takes the panel off,
// lets the base update the points, then works out the values and which rows to show. Base state
// such as pointCount_, anchor_, current_ and snapped_ drives all of this, so the order around the
// base calls matters.
IMPLEMENT_DYNCREATE(SkMeasDistCmd, SkMeasure)

BEGIN_MESSAGE_MAP(SkMeasDistCmd, SkMeasure)
  MapKey<&SkMeasDistCmd::OnChar>(WM_CHAR),
  MapKey<&SkMeasDistCmd::OnKeyUp>(WM_KEYUP),
  MapMouse<&SkMeasDistCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkMeasDistCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkMeasDistCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapCommand<&SkMeasDistCmd::OnCopy>(57634),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkMeasDistCmd, RUNTIME_CLASS(SkMeasDistCmd)};

// The first prompt has an id of its own: 12454 is the fill command's.
constexpr int kPromptIds[3] = {12459, 12455, 12456};
constexpr int kLabelIds[2] = {12458, 12457};  // distance, total
// Compared with the character from WM_CHAR, so case counts: a capital C does not copy.
constexpr UINT kCopyKey = 'c';

}  // namespace

SkMeasDistCmd::SkMeasDistCmd() = default;

HRESULT SkMeasDistCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkMeasure::Initialize(document, view, argument);
  if (SUCCEEDED(result)) result = LoadStrings(3, kPromptIds, prompts_);
  if (SUCCEEDED(result)) result = LoadStrings(2, kLabelIds, labels_);
  // The labels are drawn as bitmaps here, which needs both the font from the base Initialize and
  // the label strings just loaded.
  if (SUCCEEDED(result)) result = LoadPanelGlyphs();
  if (FAILED(result)) return result;
  Reset();
  return S_OK;
}

HRESULT SkMeasDistCmd::Activate(LONG flags) {
  const HRESULT result = SkMeasure::Activate(flags);
  // The glyph colours come from members that the base Activate fills in, so they cannot be set
  // earlier.
  if (SUCCEEDED(result)) ColourGlyphs();
  return result;
}

HRESULT SkMeasDistCmd::Deactivate(LONG flags) {
  EraseValuePanel();
  return SkMeasure::Deactivate(flags);
}

void SkMeasDistCmd::Reset() {
  distance_ = total_ = deltaX_ = deltaY_ = savedDistance_ = 0.0;
  segments_ = 0;
  focus_ = kDistanceFocus;
  totalShown_ = deltasShown_ = false;
  ShowStepPrompt();
}

void SkMeasDistCmd::ShowStepPrompt() { ShowPrompt(prompts_[pointCount_]); }

HRESULT SkMeasDistCmd::OnIdle(LONG) {
  const HRESULT result = helper_.LocatePending(view_);
  return FAILED(result) ? result : 1;
}

void SkMeasDistCmd::UpdateShownRows() {
  // The total needs an unsnapped pointer and the deltas a snapped one, so the two never show
  // together. One segment gives no total row, as it would only repeat the distance.
  totalShown_ = pointCount_ >= 2 && segments_ >= 2 && !snapped_;
  deltasShown_ = pointCount_ >= 1 && dynamic_ && snapped_;
}

void SkMeasDistCmd::OnLButtonUp(UINT flags, POINT point) {
  EraseValuePanel();
  const bool hadAnchor = pointCount_ > 0;
  // The base handler moves anchor_ to the clicked point, so the old one is saved to measure from.
  // Clicks at (0,0), (3,4) and (3,10) give distances 5 and 6, a total of 11 and two segments.
  const Point2d anchor = anchor_;
  SkMeasure::OnLButtonUp(flags, point);
  // A click on the anchor itself adds no segment.
  const bool added = hadAnchor && !IsEqualPoint2d(anchor, current_);
  if (added) {
    distance_ = GetDistancePoint2d(anchor, current_);
    total_ += distance_;
    ++segments_;
  }
  // The live distance ends with the click; a value left here would be put back over the new one by
  // the next unsnapped move.
  savedDistance_ = 0.0;
  UpdateShownRows();
  if (added) {
    RebuildValueBitmaps();
    ShowValuePanel();
  }
  ShowStepPrompt();
}

void SkMeasDistCmd::OnRButtonUp(UINT flags, POINT point) {
  if (pointCount_ > 0) EraseValuePanel();
  SkMeasure::OnRButtonUp(flags, point);
}

void SkMeasDistCmd::OnMouseMove(UINT flags, POINT point) {
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return;
  lastPointer_ = point;
  EraseValuePanel();
  SkMeasure::OnMouseMove(flags, point);
  if (pointCount_ > 0 && snapped_) {
    // Only the first snapped move saves the committed distance, since later ones would save a live
    // value. If the last segment is 6 and the pointer rests on a key point 2.5 away, 2.5 shows and
    // 6 returns when the pointer leaves.
    if (savedDistance_ == 0.0 && pointCount_ >= 2) savedDistance_ = distance_;
    distance_ = GetDistancePoint2d(anchor_, current_);
    deltaX_ = std::fabs(current_.x - anchor_.x);
    deltaY_ = std::fabs(current_.y - anchor_.y);
    RebuildValueBitmaps();
    RebuildDeltaBitmaps();
  } else if (savedDistance_ != 0.0) {
    distance_ = savedDistance_;
    savedDistance_ = 0.0;
    RebuildValueBitmaps();
  }
  UpdateShownRows();
  // With one point and no snap there is neither a committed nor a live distance, so nothing is
  // shown.
  if (pointCount_ == 0 || pointCount_ >= 2 || snapped_) ShowValuePanel();
}

void SkMeasDistCmd::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (key == VK_TAB) {
    switch (focus_) {
      case kDistanceFocus:
        // TAB goes from the distance to the total or, on a key point, through both deltas, then
        // back; with neither shown it stays put.
        focus_ = totalShown_ ? kTotalFocus : deltasShown_ ? kDeltaXFocus : kDistanceFocus;
        break;
      case kTotalFocus: focus_ = kDistanceFocus; break;
      case kDeltaXFocus: focus_ = kDeltaYFocus; break;
      case kDeltaYFocus: focus_ = kDistanceFocus; break;
    }
    ColourGlyphs();
    if (distanceRowDrawn_) ShowValuePanel();
  }
  ZMsgTarget::OnKeyUp(key, repeat, flags);
}

void SkMeasDistCmd::OnChar(UINT character, UINT, UINT) {
  if (character == kCopyKey) OnCopy();
}

void SkMeasDistCmd::OnCopy() {
  switch (focus_) {
    case kDistanceFocus:
      // A zero distance is never copied.
      if (distance_ != 0.0) CopyValueToClipboard(distance_);
      break;
    case kTotalFocus: CopyValueToClipboard(total_); break;
    case kDeltaXFocus: CopyValueToClipboard(deltaX_); break;
    case kDeltaYFocus: CopyValueToClipboard(deltaY_); break;
  }
}
