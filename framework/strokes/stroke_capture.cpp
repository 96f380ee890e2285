// The capture itself: mouse capture, the stroke drawn and erased on the
// view window, recognition on release, the size test and the curves handed
// to the command.
#include "framework/strokes/stroke_capture.h"

#include <cmath>
#include <new>

#include "framework/locate/view_conversions.h"
#include "framework/strokes/recognize_stroke.h"
#include "framework/strokes/relation_flag.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "platform/win32/gdi.h"
#include "platform/win32/input.h"

namespace {

// The constructor pairs entry i with flag i, so a flag added before kInferCount needs its kind
// added here at the same place.
constexpr RelationKind kInferFlagKinds[] = {1, 14, 11, 9, 10};  // in InferFlag order

// A curve shorter than this many pixels is taken for a slip of the hand.
constexpr int kSizeablePixels = 20;
// Circles and ellipses are measured by their radius.
constexpr int kSizeableRadiusPixels = 6;

// Whether one recognised curve is large enough; false after a failure of
// the curves library as well.
bool IsSizeable(const RecognizedCurve& curve, double length, double radius) {
  // The kind alone decides what the untyped curve pointer is cast to, so a record whose kind and
  // curve disagree would be read as the wrong type.
  switch (curve.kind) {
    case kStrokeLine:
      return GetLengthLine2d(static_cast<const Line2d*>(curve.curve)) > length;
    case kStrokeArc:
      return GetLengthArc2d(static_cast<const Arc2d*>(curve.curve)) > length;
    case kStrokeCircle:
    case kStrokeEllipse:
      return GetRadiusEllipse2d(static_cast<const Ellipse2d*>(curve.curve)) > radius;
    case kStrokeRectangle: {
      const auto* box = static_cast<const Box2d*>(curve.curve);
      // Width and height are compared without their sign, and both must pass: with the length
      // worth 20 pixels, a box of 100 by 8 fails because 8 is not above 10.
      return std::abs(GetWidthRectangle2d(box)) > length / 2 && std::abs(GetHeightRectangle2d(box)) > length / 2;
    }
    case kStrokeBspline: {
      double bspLength = 0;
      return GetLengthBspCurve2d(static_cast<const BspCurve2d*>(curve.curve), &bspLength) == 0 && bspLength > length;
    }
    default:
      return false;
  }
}

}  // namespace

SkStrokeCapture::SkStrokeCapture() {
  for (int flag = 0; flag < kInferCount; ++flag) inferFlags_[flag] = InferFlagOf(prefs_, kInferFlagKinds[flag]);
}

SkStrokeCapture::~SkStrokeCapture() = default;

// Turns an allocation failure into a result code, so that no exception for lack of memory leaves
// the mouse handlers through here.
HRESULT SkStrokeCapture::StorePoint(int x, int y) {
  try {
    points_.push_back(ViewPoint{x, y});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HWND SkStrokeCapture::ViewWindow() const {
  HWND window = nullptr;
  if (view_ && FAILED(view_->GetWindow(&window))) return nullptr;
  return window;
}

bool SkStrokeCapture::ViewHoldsCapture() const {
  const HWND window = ViewWindow();
  // GetCapture gives null when no window of the thread has the capture, so without the null test a
  // missing view would count as holding it.
  return window != nullptr && GetCapture() == window;
}

// Inverting the same pixels twice restores them, so this must retrace the segments OnMouseMove
// drew, point by point. LineTo leaves out its end pixel, so a joint is not inverted by both
// segments that share it.
void SkStrokeCapture::InvertPolyline(std::size_t count) const {
  if (count < 2) return;
  const HWND window = ViewWindow();
  const HDC dc = GetDC(window);
  if (dc == nullptr) return;
  const int previous = SetROP2(dc, R2_NOT);
  MoveToEx(dc, points_[0].x, points_[0].y, nullptr);
  for (std::size_t i = 1; i < count; ++i) LineTo(dc, points_[i].x, points_[i].y);
  SetROP2(dc, previous);
  ReleaseDC(window, dc);
}

HRESULT SkStrokeCapture::OnButtonDown(int, int x, int y, IUnknown* view, IUnknown* document) {
  if (view == nullptr || document == nullptr) return E_FAIL;
  auto zview = host::QueryPtr<IZView>(view);
  HWND window = nullptr;
  if (!zview || FAILED(zview->GetWindow(&window))) return E_FAIL;
  // With the capture set, moves and the release reach this window even when the pointer leaves it;
  // the later handlers refuse to run once the capture is lost.
  SetCapture(window);
  last_ = ViewPoint{x, y};
  stroking_ = true;
  points_.clear();
  drawnCount_ = 0;
  const HRESULT stored = StorePoint(x, y);
  if (FAILED(stored)) return stored;
  drawnCount_ = 1;
  view_ = std::move(zview);
  document_ = host::ComPtr<IUnknown>::Share(document);
  curves_.Clear();
  return S_OK;
}

HRESULT SkStrokeCapture::OnMouseMove(int, int x, int y) {
  if (!ViewHoldsCapture()) return E_FAIL;
  // A move that stays on the last pixel adds nothing, which keeps equal neighbours out of the
  // points.
  if (!stroking_ || (x == last_.x && y == last_.y)) return S_OK;
  const HWND window = ViewWindow();
  if (const HDC dc = GetDC(window); dc != nullptr) {
    const int previous = SetROP2(dc, R2_NOT);
    MoveToEx(dc, last_.x, last_.y, nullptr);
    LineTo(dc, x, y);
    SetROP2(dc, previous);
    ReleaseDC(window, dc);
  }
  const HRESULT stored = StorePoint(x, y);
  if (FAILED(stored)) return stored;
  drawnCount_ = points_.size();
  last_ = ViewPoint{x, y};
  return S_OK;
}

// With a single point the list stays as OnButtonDown left it, empty, so a plain click yields no
// curves.
void SkStrokeCapture::Recognize(int wantedKinds) {
  if (points_.size() < 2) return;
  auto graphics = host::QueryPtr<IZViewGraphics>(view_.Get());
  curves_.Clear();
  // The recogniser copies the points it works on, so it reads ours directly.
  RecognizeStroke(points_.data(), static_cast<int>(points_.size()), wantedKinds, options_, &curves_, graphics.Get());
}

// Recognition and the erase both need view_, so it is let go last; after that ViewHoldsCapture is
// false until the next press.
HRESULT SkStrokeCapture::OnButtonUp(int, int x, int y, int wantedKinds, int /*mode*/, int options) {
  if (!ViewHoldsCapture()) return E_FAIL;
  if (!stroking_) return S_OK;
  options_ = options;
  stroking_ = false;
  HRESULT stored = S_OK;
  if (x != last_.x || y != last_.y) stored = StorePoint(x, y);
  if (SUCCEEDED(stored)) Recognize(wantedKinds);
  // Only what was drawn is erased: the release point was never drawn to.
  InvertPolyline(drawnCount_);
  // For a press and three moves, four points are drawn; a release elsewhere stores a fifth, and
  // the erase retraces just the three segments between the first four.
  drawnCount_ = 0;
  ReleaseCapture();
  last_ = kNoPoint;
  view_.Reset();
  return stored;
}

int SkStrokeCapture::HasSizeableCurve(IUnknown* view) {
  if (view == nullptr) return 0;
  // Holds its own reference for the whole call, since Reset below drops the one in view_.
  const auto kept = host::ComPtr<IUnknown>::Share(view);
  double length = 0;
  double radius = 0;
  bool found = false;
  if (SUCCEEDED(ConvertPixelsToWorldQI(kept.Get(), kSizeablePixels, &length)) &&
      SUCCEEDED(ConvertPixelsToWorldQI(kept.Get(), kSizeableRadiusPixels, &radius))) {
    for (std::size_t i = 0; i < curves_.size() && !found; ++i) found = IsSizeable(curves_[i], length, radius);
  }
  // Reset leaves curves_ alone, so GetCurveCount and GetCurves still work after this test.
  Reset();
  return found ? 1 : 0;
}

HRESULT SkStrokeCapture::GetCurveCount(int* count) {
  if (count == nullptr) return E_FAIL;
  *count = static_cast<int>(curves_.size());
  return S_OK;
}

HRESULT SkStrokeCapture::GetCurves(int maxCount, RecognizedCurve out[], int* got, int first) {
  if (got == nullptr || out == nullptr || maxCount == 0) return E_FAIL;
  *got = 0;
  const int count = static_cast<int>(curves_.size());
  // A negative first, or one past the end, copies nothing and still succeeds with *got at 0.
  for (int i = first; i >= 0 && i < count && *got < maxCount; ++i) out[(*got)++] = curves_[i];
  if (first == 0) startPending_ = true;
  // Taken one at a time from three curves, first 0 marks the start and first 2 the end; a lone
  // curve marks both.
  if (first == count - 1) endPending_ = true;
  return S_OK;
}

void SkStrokeCapture::Reset() {
  stroking_ = false;
  view_.Reset();
  document_.Reset();
  startPending_ = false;
  endPending_ = false;
  // Forgetting the previous element keeps the next stroke's first element from being related to
  // one from this stroke.
  previous_.Reset();
  previousKind_ = 0;
  points_.clear();
  drawnCount_ = 0;
  if (SUCCEEDED(collector_.Clear())) last_ = kNoPoint;
}
