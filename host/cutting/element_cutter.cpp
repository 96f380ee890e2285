// Finding and applying pieces, extensions and corners on an element's
// cutting span; each find keeps what it found under a handle, so that the
// apply cuts exactly what the user saw lit.
#include "host/cutting/element_cutter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_project.h"
#include "host/cutting/cut_crossings.h"
#include "host/cutting/cut_handles.h"
#include "host/cutting/cut_reshape.h"
#include "host/elements/curve_span.h"
#include "host/elements/element_drawing.h"
#include "host/relations/cut_relations.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_geometry_draw.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// The parameter of arcs and closed curves repeats after this much, so adding or taking away one
// turn names the same place.
constexpr double kTurn = 2.0 * std::numbers::pi;

// The element's one curve under its cutting parameter; false for an element
// without a curve that can be cut.
bool SpanOf(const ElementBase& element, std::vector<OwnedCurve>* curves, CurveSpan* span) {
  *curves = element.Curves();
  // The empty check must come first, since front() may not be called on an empty vector.
  return !curves->empty() && CurveSpan::Of(curves->front().get(), span);
}

// How far a line's carrier must reach to meet anything in the range.
double ReachAcross(const Range2d& range) { return 2.0 * GetDistancePoint2d(range.low, range.high) + 1.0; }

// The piece of an open span around p between the nearest inner crossings.
SpanRange OpenPiece(const CurveSpan& span, const std::vector<double>& crossings, double p) {
  // Starts with the whole span and lets the crossings on either side of p narrow it. On a span 0
  // to 10 with crossings 3 and 7, p = 5 gives 3 to 7 and p = 8 gives 7 to 10; without inner
  // crossings the whole span comes back.
  SpanRange piece{span.low(), span.high()};
  const double tolerance = span.tolerance();
  for (const double u : crossings) {
    if (u <= span.low() + tolerance || u >= span.high() - tolerance) continue;  // an end bounds nothing
    if (u <= p) piece.low = std::max(piece.low, u);
    if (u > p) piece.high = std::min(piece.high, u);
  }
  return piece;
}

// Around a closed span the piece runs from the crossing before p to the one
// after it, across the seam when it must (high may pass a turn, low may be
// below zero).
SpanRange ClosedPiece(const std::vector<double>& crossings, double p) {
  // Needs ascending crossings, at least two of them, which FindPiece makes sure of. With crossings
  // 1 and 4, p = 2 gives 1 to 4; p = 0.5 gives -2.283 to 1 and p = 5 gives 4 to 7.283, the same
  // stretch over the seam named one turn apart.
  const auto after = std::upper_bound(crossings.begin(), crossings.end(), p);
  if (after == crossings.begin()) return {crossings.back() - kTurn, crossings.front()};
  if (after == crossings.end()) return {crossings.back(), crossings.front() + kTurn};
  return {*(after - 1), *after};
}

// The range an open span keeps in a corner at parameter c, on the pick's
// side; an arc whose corner lies off it grows at the nearer end.
SpanRange CornerRange(const CurveSpan& span, double pick, double c) {
  const double tolerance = span.tolerance();
  // A line's parameter runs on past both ends, so its corner is handled by the pick's side alone.
  // An arc's parameter goes round instead, and a corner past its high end could be reached from
  // either end.
  const bool onSpan = span.form() == SpanForm::kLine || c <= span.high() + tolerance;
  if (onSpan) {
    if (std::clamp(pick, span.low(), span.high()) < c) return {span.low(), c};
    return {c, span.high()};
  }
  // Compares the gap after the arc's end with the gap before its start, which lies a full turn on.
  // For an arc 0 to 2, a corner at 3 gives 0 to 3; a corner at 6 is 0.283 short of the start and
  // gives -0.283 to 2.
  if (c - span.high() <= kTurn - c) return {span.low(), c};
  return {c - kTurn, span.high()};
}

// Extensions and corners are offered for these two forms; for others the finds answer S_FALSE,
// though FindPiece may still trim them.
bool IsOpenCurve(const CurveSpan& span) { return span.form() == SpanForm::kLine || span.form() == SpanForm::kArc; }

// The curve is moved in because a braced initialiser list would have to copy it.
std::vector<OwnedCurve> Shown(OwnedCurve curve) {
  std::vector<OwnedCurve> shown;
  shown.push_back(std::move(curve));
  return shown;
}

// Gives the element its new range and lets go of what would pull it back.
HRESULT ReshapeToRange(ElementBase& element, SpanRange range) {
  std::vector<OwnedCurve> curves;
  CurveSpan span;
  if (!SpanOf(element, &curves, &span)) return E_FAIL;
  // The key points must be read before the reshape: the relationship step is given where the
  // element's points were, and afterwards the old places are gone.
  CutElement cut{element.Identity(), element.KeyPoints(), {}, false};
  if (const HRESULT result = ReshapeElement(element, span.Between(range.low, range.high).get()); FAILED(result)) {
    return result;
  }
  return ApplyCutToRelations(cut);
}

}  // namespace

ElementCutter& TheElementCutter() {
  // The cutter has no fields of its own; what a find leaves for the later calls lives in the table
  // of cut handles, so one shared object serves.
  static ElementCutter cutter;
  return cutter;
}

// Changes no element: it works out the piece under the point and files it, and TrimPiece does the
// cutting later from the same record.
HRESULT ElementCutter::FindPiece(ElementBase& element, std::span<IZGraphicObject* const> boundaries, Point2d point,
                                 LONG* piece) {
  std::vector<OwnedCurve> curves;
  CurveSpan span;
  if (!SpanOf(element, &curves, &span)) return E_INVALIDARG;
  const std::vector<double> crossings = SpanParameters(span, CrossingPoints(curves.front().get(), boundaries, element));
  CutRecord record;
  record.kind = CutKind::kTrim;
  record.element = ComPtr<IUnknown>::Share(element.Identity());
  const double p = span.ParameterOf(point);
  if (span.closed()) {
    // One crossing cannot divide a ring, so with fewer than two the whole curve is the piece.
    record.whole = crossings.size() < 2;
    if (!record.whole) record.piece = ClosedPiece(crossings, p);
  } else {
    record.piece = OpenPiece(span, crossings, std::clamp(p, span.low(), span.high()));
    // OpenPiece gives back the span's own ends when no crossing narrowed them, so reaching both
    // ends means that nothing would be left.
    record.whole = record.piece.low <= span.low() && record.piece.high >= span.high();
  }
  if (record.whole) {
    record.shown = std::move(curves);
  } else {
    record.shown = Shown(span.Between(record.piece.low, record.piece.high));
  }
  *piece = AddCutRecord(std::move(record));
  return S_OK;
}

// The handle stays valid after the trim; ReleasePiece is what drops the record.
HRESULT ElementCutter::TrimPiece(ElementBase& element, LONG piece) {
  const CutRecord* record = FindCutRecord(piece, element.Identity());
  if (record == nullptr || record->kind != CutKind::kTrim) return E_INVALIDARG;
  Document* document = element.document();
  if (document == nullptr) return E_FAIL;
  std::vector<OwnedCurve> curves;
  CurveSpan span;
  if (!SpanOf(element, &curves, &span)) return E_FAIL;
  // What is left, from the element's start on.
  std::vector<SpanRange> left;
  if (!record->whole && span.closed()) {
    // What is left of a ring is one stretch, from the piece's end round to its start a turn later:
    // a piece 1 to 4 leaves 4 to 7.283.
    left.push_back({record->piece.high, record->piece.low + kTurn});
  } else if (!record->whole) {
    // On a span 0 to 10, a piece 3 to 7 leaves 0 to 3 and 7 to 10, while a piece 7 to 10 leaves
    // just 0 to 7. The tolerance keeps a sliver at an end from becoming an element.
    const double tolerance = span.tolerance();
    if (record->piece.low > span.low() + tolerance) left.push_back({span.low(), record->piece.low});
    if (record->piece.high < span.high() - tolerance) left.push_back({record->piece.high, span.high()});
  }
  // A closed element goes even when a stretch is left, because that stretch is an open curve and
  // is filed as a new element. The key points are taken here, ahead of the reshape in the loop.
  CutElement cut{element.Identity(), element.KeyPoints(), {}, record->whole || span.closed()};
  std::vector<ComPtr<IUnknown>> made;
  std::vector<IUnknown*> selected;
  for (std::size_t i = 0; i < left.size(); ++i) {
    // The stretches come from the span read before the loop, so the second one is still measured
    // on the uncut curve after the element has been shortened.
    const OwnedCurve stretch = span.Between(left[i].low, left[i].high);
    // The remainder holding the start keeps the element, its id and style.
    if (i == 0 && !cut.goes) {
      if (const HRESULT result = ReshapeElement(element, stretch.get()); FAILED(result)) return result;
      selected.push_back(element.Identity());
      continue;
    }
    ComPtr<IUnknown> remainder;
    if (const HRESULT result = FileRemainder(element, stretch.get(), &remainder); FAILED(result)) return result;
    cut.remainders.push_back(remainder.Get());
    selected.push_back(remainder.Get());
    // The cut and the selection list hold plain pointers; this vector keeps the new elements
    // referenced until both have been used.
    made.push_back(std::move(remainder));
  }
  // Runs after the loop because the relationship step needs the list of remainders complete.
  if (const HRESULT result = ApplyCutToRelations(cut); FAILED(result)) return result;
  SelectInViews(*document, selected);
  return S_OK;
}

HRESULT ElementCutter::FindExtension(ElementBase& element, std::span<IZGraphicObject* const> elements, Point2d point,
                                     LONG* extension) {
  std::vector<OwnedCurve> curves;
  CurveSpan span;
  // S_FALSE tells the caller that there is nothing to extend, as opposed to an error; no handle is
  // made and the out value is left alone.
  if (!SpanOf(element, &curves, &span) || !IsOpenCurve(span)) return S_FALSE;
  const double p = std::clamp(span.ParameterOf(point), span.low(), span.high());
  // The end nearer the pick is the one that grows; a pick exactly in the middle goes to the start.
  const bool atEnd = span.high() - p < p - span.low();
  const OwnedCurve carrier = span.Carrier(ReachAcross(RangeWith(element, elements)));
  // The crossings are found on the longer carrier but measured along the element's own span, so
  // they compare directly with its low and high.
  const std::vector<double> crossings = SpanParameters(span, CrossingPoints(carrier.get(), elements, element));
  const double tolerance = span.tolerance();
  // Ahead of the end: beyond it along a line, round the rest of the turn on an arc.
  const double farthest = span.form() == SpanForm::kArc ? kTurn - tolerance : std::numeric_limits<double>::max();
  // On an arc the search lies strictly between its end and its start one turn on, so elements
  // touching the arc's own ends are not taken as targets. For a line this value is not used.
  const double nearest = span.form() == SpanForm::kArc ? span.high() + tolerance : -farthest;
  std::optional<double> reached;
  for (const double u : crossings) {
    if (atEnd && u > span.high() + tolerance && u < farthest) reached = std::min(reached.value_or(u), u);
    if (!atEnd && span.form() == SpanForm::kLine && u < span.low() - tolerance) {
      reached = std::max(reached.value_or(u), u);
    }
    // Going backwards from an arc's start means coming down from a full turn, so the largest
    // parameter is met first. For an arc 0 to 2 with crossings 3 and 5, the end would grow to 3
    // and the start back to 5.
    if (!atEnd && span.form() == SpanForm::kArc && u > nearest && u < farthest) {
      reached = std::max(reached.value_or(u), u);
    }
  }
  if (!reached) return S_FALSE;
  CutRecord record;
  record.kind = CutKind::kExtension;
  record.element = ComPtr<IUnknown>::Share(element.Identity());
  if (atEnd) {
    record.kept = {span.low(), *reached};
    // The highlight shows just the stretch to be added, while kept holds the element's full range
    // afterwards.
    record.shown = Shown(span.Between(span.high(), *reached));
  } else {
    // An arc's new start is named one turn earlier so that the range still ascends: 5 becomes
    // -1.283, giving -1.283 to 2.
    const double start = span.form() == SpanForm::kArc ? *reached - kTurn : *reached;
    record.kept = {start, span.high()};
    record.shown = Shown(span.Between(start, span.low()));
  }
  *extension = AddCutRecord(std::move(record));
  return S_OK;
}

HRESULT ElementCutter::FindCorner(ElementBase& element, IUnknown* other, Point2d pickOnOther, Point2d pickOnThis,
                                  LONG* corner) {
  ElementBase* otherElement = ElementOf(other);
  if (otherElement == nullptr) return E_INVALIDARG;
  if (otherElement == &element) return S_FALSE;
  std::vector<OwnedCurve> curves;
  std::vector<OwnedCurve> otherCurves;
  CurveSpan span;
  CurveSpan otherSpan;
  if (!SpanOf(element, &curves, &span) || !SpanOf(*otherElement, &otherCurves, &otherSpan) || !IsOpenCurve(span) ||
      !IsOpenCurve(otherSpan)) {
    return S_FALSE;
  }
  const ComPtr<IZGraphicObject> otherGraphic = QueryPtr<IZGraphicObject>(other);
  IZGraphicObject* const both[] = {otherGraphic.Get()};
  // Nearly parallel lines meet far out; the corner is still theirs.
  const double reach = 1000.0 * ReachAcross(RangeWith(element, both));
  const OwnedCurve carrier = span.Carrier(reach);
  const OwnedCurve otherCarrier = otherSpan.Carrier(reach);
  std::vector<CurveIntersection2d> meetings;
  int overlap = 0;
  // Carriers that lie on each other have no single corner, and carriers that do not meet have
  // none; both answer S_FALSE. The empty check also makes it valid to dereference min_element's
  // result below.
  if (FindCurveIntersections2d(&carrier.get(), &otherCarrier.get(), &meetings, &overlap) != 0 || overlap ||
      meetings.empty()) {
    return S_FALSE;
  }
  // Arcs may meet at two points; the corner is the one with the smallest summed distance to both
  // picks.
  const auto cost = [&](const CurveIntersection2d& meeting) {
    return GetDistancePoint2d(meeting.point, pickOnThis) + GetDistancePoint2d(meeting.point, pickOnOther);
  };
  const Point2d at = std::min_element(meetings.begin(), meetings.end(), [&](const auto& a, const auto& b) {
                       return cost(a) < cost(b);
                     })->point;
  CutRecord record;
  record.kind = CutKind::kCorner;
  record.element = ComPtr<IUnknown>::Share(element.Identity());
  record.other = ComPtr<IUnknown>::Share(otherElement->Identity());
  // Each leg is ranged on its own span with its own pick, so one may be shortened while the other
  // grows.
  record.kept = CornerRange(span, span.ParameterOf(pickOnThis), span.ParameterOf(at));
  record.otherKept = CornerRange(otherSpan, otherSpan.ParameterOf(pickOnOther), otherSpan.ParameterOf(at));
  // A corner at a leg's far end would leave nothing of it.
  if (record.kept.high - record.kept.low <= span.tolerance() ||
      record.otherKept.high - record.otherKept.low <= otherSpan.tolerance()) {
    return S_FALSE;
  }
  // Unlike an extension, a corner lights both legs in full as they will be afterwards.
  record.shown.push_back(span.Between(record.kept.low, record.kept.high));
  record.shown.push_back(otherSpan.Between(record.otherKept.low, record.otherKept.high));
  *corner = AddCutRecord(std::move(record));
  return S_OK;
}

HRESULT ElementCutter::Apply(ElementBase& element, LONG handle, bool corner) {
  const CutRecord* record = FindCutRecord(handle, element.Identity());
  // The kind must match the call: a trim record never fills kept, so applying it here would ask
  // for a range from 0 to 0.
  if (record == nullptr || record->kind != (corner ? CutKind::kCorner : CutKind::kExtension)) return E_INVALIDARG;
  // An extension is finished here whether it succeeded or not; a corner goes on to its second leg
  // after the first has been reshaped.
  if (const HRESULT result = ReshapeToRange(element, record->kept); FAILED(result) || !corner) return result;
  ElementBase* other = ElementOf(record->other.Get());
  if (other == nullptr) return E_FAIL;
  // The second leg is reached through the reference held in the record, and its range is measured
  // on its own parameter.
  return ReshapeToRange(*other, record->otherKept);
}

// Works for handles of trims, extensions and corners alike, since it looks at the shown curves
// alone. Being near one of them is enough, and a distance equal to the tolerance counts.
HRESULT ElementCutter::IsNearPiece(ElementBase& element, Point2d point, double tolerance, LONG handle, LONG* isNear) {
  const CutRecord* record = FindCutRecord(handle, element.Identity());
  if (record == nullptr) return E_INVALIDARG;
  for (const OwnedCurve& curve : record->shown) {
    double distance = 0.0;
    // A curve without a record, or one whose distance cannot be found, is passed over so that the
    // others can still match.
    if (curve.get().curve != nullptr && GetDistanceToTypedCurve2d(&curve.get(), point, &distance) == 0 &&
        distance <= tolerance) {
      *isNear = 1;
      return S_OK;
    }
  }
  *isNear = 0;
  return S_OK;
}

HRESULT ElementCutter::DrawPiece(ElementBase& element, GraphicContext* context, LONG handle) {
  if (context == nullptr) return E_POINTER;
  const CutRecord* record = FindCutRecord(handle, element.Identity());
  if (record == nullptr) return E_INVALIDARG;
  const ComPtr<IZGeometryDraw> output = QueryPtr<IZGeometryDraw>(context->output);
  const ComPtr<IZView> shown = QueryPtr<IZView>(context->view);
  if (!output || !shown) return E_INVALIDARG;
  // The highlight list gives the colour; the piece keeps the element's width.
  DrawOverride override;
  // The mask names the width alone, so the override leaves the colour to the highlight list.
  override.mask = kOverrideWidth;
  override.width = PixelWidth(element.style().width, static_cast<const View&>(*shown.Get()));
  for (const OwnedCurve& curve : record->shown) {
    if (curve.get().curve == nullptr) continue;
    if (const HRESULT result = output->Draw(curve.get().curve, curve.get().kind, nullptr, &override); FAILED(result)) {
      return result;
    }
  }
  return S_OK;
}

// The caller's handle is set to 0 after a successful release. Handles count up from 1, so 0 names
// no record, and a second release with the same variable is refused.
HRESULT ElementCutter::ReleasePiece(ElementBase& element, LONG* handle) {
  if (!ReleaseCutRecord(*handle, element.Identity())) return E_INVALIDARG;
  *handle = 0;
  return S_OK;
}

}  // namespace host
