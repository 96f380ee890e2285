// The measure base: snapping, the measured polyline and the clipboard copy.
#include "transform/measure.h"

#include <charconv>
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
#include "host/localekit/font_charset.h"
#include "host/units/format.h"
#include "host/vecmath/points_vectors.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/draw_text.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/user_language.h"
#include "platform/win32/window.h"

// Turns pointer events into a snapped polyline drawn in the view, and gives derived commands value
// text, text bitmaps and a clipboard copy. Initialize has to build the font before TextToBitmap is
// used, and Activate reads the colours and the pixel zone that drawing needs. A move or click
// passes through SnapPoint to SetPoint, which rebuilds the tail of records_ and sends the whole
// list to the view. The mouse handlers are not virtual, so a derived command that maps the same
// messages must call these itself.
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
// The value font: its height in pixels (a decimal number) and its face.
constexpr int kFontIds[2] = {12472, 12473};
constexpr int kFontWidth = 5;

}  // namespace

SkMeasure::SkMeasure() = default;

SkMeasure::~SkMeasure() {
  if (font_ != nullptr) DeleteObject(font_);
}

void SkMeasure::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkMeasure::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(CommandInfo{kInteractiveCommand, 1}, kind, other);
}

HRESULT SkMeasure::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  GUserText font[2];
  if (SUCCEEDED(result)) result = LoadStrings(2, kFontIds, font);
  if (FAILED(result)) return result;
  const std::string height = font[0].Narrow();
  int pixels = 0;
  // from_chars stops at the first character that is not part of the number, so "12px" gives 12.
  // Text without a leading number fails here, before the font already held is deleted.
  if (std::from_chars(height.data(), height.data() + height.size(), pixels).ec != std::errc()) return E_FAIL;
  if (font_ != nullptr) DeleteObject(font_);
  font_ = CreateFont(pixels, kFontWidth, 0, 0, FW_NORMAL, 0, 0, 0, LangIDToFontCharSet(GetUserDefaultLangID()), 0, 0,
                     0, 0, font[1].Narrow().c_str());
  if (font_ == nullptr) return E_FAIL;
  Reset();
  return S_OK;
}

std::string SkMeasure::FormatDistance(double value) {
  std::string text;
  if (FAILED(units::FormatUnit(FieldUnits(), units::kDistance, value, &text))) text.clear();
  return text;
}

HBITMAP SkMeasure::TextToBitmap(const std::string& text) const {
  const HWND window = ViewWindow();
  HDC windowDc = GetDC(window);
  if (windowDc == nullptr) return nullptr;
  HDC dc = CreateCompatibleDC(windowDc);
  HGDIOBJ previousFont = SelectObject(dc, font_);
  RECT extent{0, 0, 0, 0};
  // DT_CALCRECT only measures, using the font selected above. Empty text, which FormatDistance
  // returns on failure, has no width, so the result is then null.
  DrawText(dc, text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE);
  HBITMAP bitmap = extent.right > 0 && extent.bottom > 0 ? CreateBitmap(extent.right, extent.bottom, 1, 1, nullptr)
                                                          : nullptr;
  if (bitmap != nullptr) {
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    FillRect(dc, &extent, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), -1, &extent, DT_SINGLELINE | DT_VCENTER);
    // GDI lets a bitmap be selected into one DC at a time, so it is taken out before the handle
    // goes to the caller.
    SelectObject(dc, previousBitmap);
  }
  SelectObject(dc, previousFont);
  DeleteDC(dc);
  ReleaseDC(window, windowDc);
  return bitmap;
}

// Forgets the points and records but leaves what the view shows; ClearMeasureGraphics takes that
// off.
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
  colours.GetColor(kSheetColor, &sheet_);
  colours.GetColor(kSelectedColor, &selected_);
  colours.GetColor(kHighlightColor, &highlight_);
  focusBack_ = GetSysColor(COLOR_HIGHLIGHT);
  focusText_ = GetSysColor(COLOR_HIGHLIGHTTEXT);
  SkRelationPrefs relationPrefs;
  LONG zone = 3;
  if (FAILED(relationPrefs.GetToleranceZone(&zone))) zone = 3;
  zone_ = static_cast<int>(zone);
  // The cursor is chosen by both the zone and the sheet colour, so it comes after both have been
  // read.
  return LoadCommandCursor(LocateCursorId(zone, sheet_));
}

HRESULT SkMeasure::Deactivate(LONG flags) {
  helper_.Reset();
  helper_.EraseIndicators();
  ClearMeasureGraphics();
  return ZMsgTarget::Deactivate(flags);
}

// On failure snapped_ keeps its earlier value, and both mouse handlers then drop the event without
// touching the polyline.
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
  // Windows can send WM_MOUSEMOVE without any movement; such a message would only repeat the snap
  // and the redraw.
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
  // SetPoint still needs the old anchor and count, so both change only after it. The count stops
  // at 2, which tells "two or more" and keeps it usable as an index into three prompts.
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
  // Cutting back to committed_ drops what the last move added. With clicks A, B and a move to C,
  // the click on B leaves segment AB and a marker at A, so committed_ is 2; the move then adds BC
  // and a marker at B, and the next move cuts the list back to 2 again.
  records_.resize(static_cast<std::size_t>(committed_));
  kinds_.resize(static_cast<std::size_t>(committed_));
  const Point2d at = pointCount_ == 0 ? point : anchor_;
  if (pointCount_ > 0) {
    DisplayGeometry segment{};
    // When no line can be made of the two points, only the marker is added, so committed_ need not
    // grow by two. records_ and kinds_ must always grow together, because they are passed on as
    // parallel arrays.
    if (CreateLine2dFromPoints(&segment.line, anchor_, point) == 0) {
      records_.push_back(segment);
      kinds_.push_back(kLineKind);
    }
  }
  DisplayGeometry circle{};
  circle.ellipse = Ellipse2d{at, {1.0, 0.0}, marker, marker, 1};
  records_.push_back(circle);
  kinds_.push_back(kCircleKind);
  // The first click commits nothing: its marker is drawn again at the anchor by each later update
  // until a second click keeps it.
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

// Clears the view only. records_ and committed_ stay, so the next SetPoint would draw the kept
// segments again.
void SkMeasure::ClearMeasureGraphics() { graphics_.ClearGeometries(view_, 1); }

HRESULT SkMeasure::CopyValueToClipboard(double value) {
  const std::string text = FormatDistance(value);
  if (text.empty()) return E_FAIL;
  if (!OpenClipboard(ViewWindow())) return S_FALSE;
  // Besides dropping the old content, this makes the window given to OpenClipboard the owner,
  // which SetClipboardData relies on. A failure after this point leaves the clipboard empty.
  EmptyClipboard();
  HRESULT result = E_OUTOFMEMORY;
  if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1); block != nullptr) {
    // CF_TEXT data ends with a null character, hence the extra byte in both the allocation and the
    // copy.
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
