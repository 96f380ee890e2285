// The measure base: snapping, the measured polyline and the clipboard copy.
#include "transform/measure.h"

#include <cstring>
#include <string>

#include "framework/command/command_info.h"
#include "framework/command/locate_cursor.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "host/control/field_units.h"
#include "host/curves2d/line2d.h"
#include "host/units/format.h"
#include "host/vecmath/points_vectors.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

IMPLEMENT_DYNAMIC(SkMeasure, ZMsgTarget)

BEGIN_MESSAGE_MAP(SkMeasure, ZMsgTarget)
  MapMouse<&SkMeasure::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkMeasure::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkMeasure::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

namespace {

// The relationship types of a snap to a key point.
bool IsKeyPointType(LONG type) { return type == 2 || type == 6 || type == 21 || type == 22; }

constexpr char kLineKind = 'g';
constexpr char kCircleKind = 's';

}  // namespace

SkMeasure::SkMeasure() = default;

SkMeasure::~SkMeasure() = default;

void SkMeasure::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkMeasure::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(CommandInfo{kInteractiveCommand, 1}, kind, other);
}

HRESULT SkMeasure::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  Reset();
  return S_OK;
}

void SkMeasure::Reset() {
  pointCount_ = 0;
  committed_ = 0;
  records_.clear();
  kinds_.clear();
  snapped_ = false;
  dynamic_ = true;
  helper_.Reset();
}

HRESULT SkMeasure::Activate(LONG flags) {
  HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  HWND window = nullptr;
  // TAB and "c" reach the command through the view's keyboard focus.
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window))) SetFocus(window);
  helper_.Initialize();
  result = graphics_.Attach(view_, 0);
  if (FAILED(result)) return result;
  SkColorPrefs colours;
  COLORREF sheet = 0;
  colours.GetColor(kSheetColor, &sheet);
  colours.GetColor(kSelectedColor, &selected_);
  SkRelationPrefs relationPrefs;
  LONG zone = 3;
  if (FAILED(relationPrefs.GetToleranceZone(&zone))) zone = 3;
  zone_ = static_cast<int>(zone);
  return LoadCommandCursor(LocateCursorId(zone, sheet));
}

HRESULT SkMeasure::Deactivate(LONG flags) {
  helper_.Reset();
  helper_.EraseIndicators();
  ClearMeasureGraphics();
  return ZMsgTarget::Deactivate(flags);
}

bool SkMeasure::SnapPoint(POINT point, Point2d* snapped) {
  const ViewPoint at{point.x, point.y};
  if (FAILED(ConvertViewToWorld(viewGraphics_, &at, snapped))) return false;
  collector_.Clear();
  if (FAILED(helper_.LocateAt(view_, point.x, point.y, 1)) ||
      FAILED(helper_.UpdateAtPoint(view_, document_, snapped, &collector_, 0))) {
    return false;
  }
  LONG first = 0;
  LONG second = 0;
  collector_.GetTypeCodes(&first, &second);
  snapped_ = IsKeyPointType(first);
  return true;
}

void SkMeasure::OnMouseMove(UINT, POINT point) {
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return;
  lastPointer_ = point;
  Point2d snapped{};
  if (!SnapPoint(point, &snapped)) return;
  dynamic_ = true;
  SetPoint(snapped, false);
  Refresh();
}

void SkMeasure::OnLButtonUp(UINT, POINT point) {
  Point2d snapped{};
  if (!SnapPoint(point, &snapped)) return;
  dynamic_ = false;
  SetPoint(snapped, true);
  if (pointCount_ < 2) ++pointCount_;
  anchor_ = snapped;
}

void SkMeasure::OnRButtonUp(UINT, POINT) {
  ClearMeasureGraphics();
  if (commandManager_ != nullptr) commandManager_->StopCommand();
}

// After the first click each update puts a segment from the anchor and a
// marker at the anchor behind the committed records; a click keeps them.
void SkMeasure::SetPoint(Point2d point, bool commit) {
  current_ = point;
  double marker = 0.0;
  ConvertPixelsToWorld(viewGraphics_, zone_, &marker);
  records_.resize(static_cast<std::size_t>(committed_));
  kinds_.resize(static_cast<std::size_t>(committed_));
  const Point2d at = pointCount_ == 0 ? point : anchor_;
  if (pointCount_ > 0) {
    DisplayGeometry segment{};
    if (CreateLine2dFromPoints(&segment.line, anchor_, point) == 0) {
      records_.push_back(segment);
      kinds_.push_back(kLineKind);
    }
  }
  DisplayGeometry circle{};
  circle.ellipse = Ellipse2d{at, {1.0, 0.0}, marker, marker, 1};
  records_.push_back(circle);
  kinds_.push_back(kCircleKind);
  if (commit && pointCount_ > 0) committed_ = static_cast<int>(records_.size());
  ShowMeasureGraphics();
}

void SkMeasure::ShowMeasureGraphics() {
  const int count = static_cast<int>(records_.size());
  std::vector<int> symbology(records_.size(), 0);
  std::vector<int> weight(records_.size(), 0);
  std::vector<COLORREF> colours(records_.size(), selected_);
  graphics_.SetGeometries(view_, 1, records_.data(), kinds_.data(), count, symbology.data(), weight.data(),
                          colours.data());
}

void SkMeasure::ClearMeasureGraphics() { graphics_.ClearGeometries(view_, 1); }

HRESULT SkMeasure::CopyValueToClipboard(double value) {
  std::string text;
  if (FAILED(units::FormatUnit(FieldUnits(), units::kDistance, value, &text))) return E_FAIL;
  HWND window = nullptr;
  if (view_ != nullptr) view_->GetWindow(&window);
  if (!OpenClipboard(window)) return S_FALSE;
  EmptyClipboard();
  HRESULT result = E_OUTOFMEMORY;
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); block != nullptr) {
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    result = S_OK;
    // A block the clipboard does not take stays ours to free.
    if (SetClipboardData(CF_TEXT, block) == nullptr) {
      GlobalFree(block);
      result = E_FAIL;
    }
  }
  CloseClipboard();
  return result;
}
