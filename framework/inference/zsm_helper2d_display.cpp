// What the helper shows: the element under the cursor and the ones the
// inferred relationship involves in the highlight colour, the relationships'
// construction geometry, the pinpoint target marks and the glyph panel.
#include <cstring>

#include "framework/inference/zsm_helper2d.h"
#include "framework/locate/sk_locator.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_key_point.h"
#include "platform/com/enum_unknown.h"

namespace {

// Construction lines of an inferred relationship: dashed-looking kind 1.
constexpr int kConstructionSymbology = 1;
constexpr int kPlainSymbology = 0;
constexpr COLORREF kTargetCircleColour = 255;
constexpr int kTargetMarkPixels = 4;

}  // namespace

// The four lists run in parallel: entry i of each describes one record, so they are cleared and
// filled together.
void ZSMHelper2d::GeometryBatch::Clear() {
  geometries.clear();
  types.clear();
  symbologyKinds.clear();
  colours.clear();
}

void ZSMHelper2d::GeometryBatch::Add(const void* geometry, char type, int symbologyKind, COLORREF colour) {
  const std::size_t size = GetTypedCurve2dRecordSize(static_cast<std::uint8_t>(type));
  // Rejected before any list is touched, which keeps the four equally long. A record larger than
  // DisplayGeometry would be copied past its end.
  if (geometry == nullptr || size == 0 || size > sizeof(DisplayGeometry)) return;
  DisplayGeometry& record = geometries.emplace_back();
  std::memcpy(&record, geometry, size);
  types.push_back(type);
  symbologyKinds.push_back(symbologyKind);
  colours.push_back(colour);
}

HRESULT ZSMHelper2d::GeometryBatch::ShowIn(ZDisplayGType2d& display, IUnknown* view) const {
  return display.SetGeometries(view, 0, geometries.data(), types.data(), static_cast<int>(geometries.size()),
                               symbologyKinds.data(), nullptr, colours.data());
}

void ZSMHelper2d::RemoveDisplay(ZDisplayGType2d& display, int& shown) {
  if (shown == 0) return;
  display.ClearGeometries(graphicsView_.Get(), 0);
  display.DetachAll();
  shown = 0;
}

void ZSMHelper2d::ReleaseCandidates() {
  while (!candidates_.empty()) {
    // Off the list first: pop_back drops the helper's reference, which may be the last one.
    highlightList_.RemoveElement(candidates_.back().Get(), 1);
    candidates_.pop_back();
  }
}

// Highlights the single element under the point, if there is one. A failed locate leaves no
// candidate, so the earlier highlight is taken off, and an unchanged element returns early without
// touching the list.
HRESULT ZSMHelper2d::LocateAndHighlight(IUnknown* view, LONG x, LONG y) {
  if (!engine_) return S_OK;
  SkSingleLocator locator;
  locator.SetAcceptableInterface(&IZKeyPoint::iid);
  host::ComPtr<IUnknown> candidate;
  if (SUCCEEDED(locator.LocateAtPoint(view, 0, x, y, locateTolerance_))) {
    LocateHit hits[3]{};
    unsigned count = 0;
    int next = 0;
    // Three are asked for so that a crowd can be told from a pair: with a count of 3 neither test
    // below matches and nothing is chosen.
    locator.GetHits(3, hits, &count, &next, 0);
    const host::ComPtr<IUnknown> dynamic = host::IdentityOf(dynamicGraphic_.Get());
    const auto isDynamic = [&](const LocateHit& hit) {
      return dynamic && host::IdentityOf(hit.element).Get() == dynamic.Get();
    };
    // The element under the cursor counts only when it is alone there, the
    // element being placed aside.
    if (count == 1 && !isDynamic(hits[0])) candidate = host::ComPtr<IUnknown>::Share(hits[0].element);
    // One of the two must be the element being placed: that element and a line give the line,
    // while two other elements give nothing.
    if (count == 2 && isDynamic(hits[0]) != isDynamic(hits[1])) {
      candidate = host::ComPtr<IUnknown>::Share(isDynamic(hits[0]) ? hits[1].element : hits[0].element);
    }
    // Releases the locator's hits, the chosen one included; candidate took its own reference
    // through Share before this.
    for (unsigned index = 0; index < count; ++index) ReleaseHitElement(&hits[index]);
  }
  // One COM object can answer different pointers for different interfaces, so identities are
  // compared. Two nulls match as well.
  const host::ComPtr<IUnknown> was = host::IdentityOf(highlighted_.Get());
  const host::ComPtr<IUnknown> now = host::IdentityOf(candidate.Get());
  if (was.Get() == now.Get()) return S_OK;
  if (highlighted_) {
    highlightList_.RemoveElement(highlighted_.Get(), 1);
    highlighted_.Reset();
  }
  if (!candidate) return S_OK;
  if (const HRESULT result = highlightList_.Attach(view, 1); FAILED(result)) return result;
  const HRESULT result = highlightList_.AddElement(candidate.Get(), 1);
  // Remembered only once the list has taken it, so after a failure the next locate tries the same
  // element again.
  if (SUCCEEDED(result)) highlighted_ = candidate;
  return result;
}

HRESULT ZSMHelper2d::DrawRelationshipGraphics(IUnknown* view) {
  const HRESULT marks = targetOn_ != 0 ? DrawTargetMarks(view) : S_OK;
  const HRESULT geometry = DrawInferenceGeometry(view);
  return FAILED(marks) ? marks : geometry;
}

HRESULT ZSMHelper2d::RefreshDisplay(IUnknown* view) {
  const HRESULT marks = targetOn_ != 0 ? DrawTargetMarks(view) : S_OK;
  const HRESULT highlight = highlightList_.RedrawElements();
  return FAILED(marks) ? marks : highlight;
}

void ZSMHelper2d::HighlightCandidate(IUnknown* view, IUnknown* element) {
  if (element == nullptr || FAILED(highlightList_.Attach(view, 1))) return;
  // Only elements the list accepted are kept, so ReleaseCandidates removes exactly what was added
  // here.
  if (SUCCEEDED(highlightList_.AddElement(element, 1))) {
    candidates_.push_back(host::ComPtr<IUnknown>::Share(element));
  }
}

void ZSMHelper2d::HighlightCandidates(IUnknown* view, const RelationDisplayInfo& info) {
  if (info.relatedElement != nullptr) {
    HighlightCandidate(view, info.relatedElement);
    return;
  }
  const auto elements = host::QueryPtr<IEnumUnknown>(info.relatedElements);
  if (!elements) return;
  IUnknown* element = nullptr;
  ULONG fetched = 0;
  // Next gives a counted element; HighlightCandidate shares its own reference, so this one is
  // released on each turn.
  while (elements->Next(1, &element, &fetched) == S_OK && fetched == 1) {
    HighlightCandidate(view, element);
    element->Release();
  }
}

HRESULT ZSMHelper2d::DrawInferenceGeometry(IUnknown* view) {
  RelationDisplayInfo infos[2];
  IZInferredRelation* relations[2] = {first_.Get(), second_.Get()};
  HRESULT result = S_OK;
  for (int index = 0; index < 2; ++index) {
    // Both records are initialised even without a relation, since the loop over infos reads the
    // counts of both.
    InitRelationDisplayInfo(&infos[index]);
    if (relations[index] != nullptr && SUCCEEDED(result)) result = relations[index]->GetDisplayInfo(&infos[index]);
  }
  if (SUCCEEDED(result)) {
    // Only the first relationship's elements are highlighted, while lines and arcs come from both.
    ReleaseCandidates();
    HighlightCandidates(view, infos[0]);
    batch_.Clear();
    for (const RelationDisplayInfo& info : infos) {
      for (LONG line = 0; line < info.lineCount && line < 2; ++line) {
        batch_.Add(&info.lines[line], kCurveKindLine, kConstructionSymbology, disabledColor_);
      }
      for (LONG arc = 0; arc < info.arcCount && arc < 2; ++arc) {
        batch_.Add(&info.arcs[arc], kCurveKindArc, kConstructionSymbology, disabledColor_);
      }
      for (LONG typed = 0; typed < info.typedCount && info.typed != nullptr; ++typed) {
        batch_.Add(info.typed[typed].curve, static_cast<char>(info.typed[typed].kind & 0xFF),
                   kConstructionSymbology, disabledColor_);
      }
    }
    // An empty batch clears what an earlier move drew, and does nothing when nothing was shown.
    if (!batch_.geometries.empty()) {
      result = batch_.ShowIn(geometryDisplay_, view);
      if (SUCCEEDED(result)) {
        geometryShown_ = 1;
        graphicsView_ = host::ComPtr<IUnknown>::Share(view);
      }
    } else if (geometryShown_ != 0) {
      result = geometryDisplay_.ClearGeometries(view, 0);
      geometryShown_ = 0;
    }
  }
  // Reached after a failure too, so each relation gets its record back; the geometry above is read
  // from the records, so this comes last.
  for (int index = 0; index < 2; ++index) {
    if (relations[index] != nullptr) relations[index]->FreeDisplayInfo(&infos[index]);
  }
  return result;
}

HRESULT ZSMHelper2d::DrawTargetMarks(IUnknown* view) {
  LONG running = 0;
  LONG axesOn = 0;
  HRESULT result = GetPinpointFlags(&running, &axesOn);
  if (FAILED(result)) return result;
  if (axesOn == 0) {
    if (targetShown_ != 0) {
      targetShown_ = 0;
      return targetDisplay_.ClearGeometries(view, 0);
    }
    return S_OK;
  }
  Point2d target{};
  double angle = 0.0;
  double sine = 0.0;
  double cosine = 1.0;
  int axisClass = 0;
  if (FAILED(result = GetTarget(&target))) return result;
  if (FAILED(result = GetRotation(&angle, &sine, &cosine, &axisClass))) return result;
  // The foot of the cursor point on the first axis through the target.
  const Point2d& cursor = lastPoint_;
  // Projects the cursor on the axis direction (cosine, sine). With the target at (0, 0), angle 0
  // and the cursor at (5, 3), along is 5 and the foot (5, 0); the two lines then run (0, 0) to (5,
  // 0) and (5, 0) to (5, 3).
  const double along = (cursor.x - target.x) * cosine + (cursor.y - target.y) * sine;
  const Point2d foot{target.x + along * cosine, target.y + along * sine};
  double pixel = 0.0;
  // pixel receives the world length of four pixels, not one, so the circles below have radii of 12
  // and 4 pixels in this view.
  if (FAILED(result = ConvertPixelsToWorldQI(view, kTargetMarkPixels, &pixel))) return result;

  batch_.Clear();
  Line2d line{};
  if (CreateLine2dFromPoints(&line, target, foot) == 0) {
    batch_.Add(&line, kCurveKindLine, kConstructionSymbology, highlightColor_);
  }
  if (CreateLine2dFromPoints(&line, foot, cursor) == 0) {
    batch_.Add(&line, kCurveKindLine, kConstructionSymbology, selectedColor_);
  }
  for (const double radius : {3.0 * pixel, pixel}) {
    Ellipse2d circle{};
    if (CreateEllipse2d(&circle, target, 2.0 * radius, 2.0 * radius, 0.0) == 0) {
      batch_.Add(&circle, kCurveKindEllipse, kPlainSymbology, kTargetCircleColour);
    }
  }
  if (FAILED(result = batch_.ShowIn(targetDisplay_, view))) return result;
  targetShown_ = 1;
  graphicsView_ = host::ComPtr<IUnknown>::Share(view);
  return S_OK;
}

HRESULT ZSMHelper2d::OnViewChange() { return S_OK; }

HRESULT ZSMHelper2d::StartTarget() {
  LONG running = 0;
  LONG axesOn = 0;
  HRESULT result = GetPinpointFlags(&running, &axesOn);
  // Already on or not running: nothing is registered and the answer of GetPinpointFlags stands.
  // targetOn_ is set only after a successful registration, so a failed start can be repeated.
  if (FAILED(result) || running == 0 || targetOn_ != 0) return result;
  result = RegisterTargetClasses();
  if (SUCCEEDED(result)) targetOn_ = 1;
  return result;
}

HRESULT ZSMHelper2d::SetTargetFromStored() { return SetTarget(lastPoint_.x, lastPoint_.y); }

HRESULT ZSMHelper2d::ShowIndicators(IUnknown* view) {
  RECT block{};
  return ShowIndicatorsWithBlock(view, &block);
}

HRESULT ZSMHelper2d::ShowIndicatorsWithBlock(IUnknown* view, RECT* block) {
  if (!engine_) return S_OK;
  // The old panel goes first, so that what it covered is back before the new one is drawn over the
  // view.
  EraseIndicators();
  return DrawIndicatorPanel(view, block);
}

HRESULT ZSMHelper2d::EraseIndicators() { return renderer_.Erase(); }

HRESULT ZSMHelper2d::DrawIndicatorPanel(IUnknown* view, RECT* block) {
  IndicatorPanelRequest request;
  request.view = view;
  request.first = first_.Get();
  request.second = second_.Get();
  request.glyphModule = glyphModule_;
  request.fonts = &fonts_;
  request.colors = IndicatorPanelColors{highlightColor_, selectedColor_, sheetColor_, panelHandleColor_};
  request.lastPoint = lastPoint_;
  // The coordinates from the target only while the pinpoint runs with both axes.
  PinpointReading pinpoint;
  LONG running = 0;
  LONG axesOn = 0;
  if (targetOn_ != 0 && SUCCEEDED(GetPinpointFlags(&running, &axesOn)) && axesOn != 0) {
    double angle = 0.0;
    int axisClass = 0;
    if (SUCCEEDED(GetTarget(&pinpoint.target)) &&
        SUCCEEDED(GetRotation(&angle, &pinpoint.sine, &pinpoint.cosine, &axisClass))) {
      // Set only when the target and the rotation were both read; it points to a local, which
      // outlives the call below.
      request.pinpoint = &pinpoint;
    }
  }
  // The qualifier is needed: the member of the same name would hide the free function.
  return ::DrawIndicatorPanel(request, renderer_, &panelWindow_, block);
}
