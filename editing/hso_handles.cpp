// The handle object's marks on screen, the search for the handle nearest the
// pointer, and the move of every operand with a body drag.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editing/hso_base.h"
#include "framework/locate/view_conversions.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_transformable.h"
#include "host/zassoc/objects.h"

namespace {

// Drawing refreshes the operands' records, hands them to the handle display between BeginHandles
// and EndHandles, and rebuilds the overall range. The hit search reads no element: it works on the
// pixel records and ranges of the last refresh, so it matches the marks last drawn from them.
// Moving changes the elements but not the records, so a refresh or redraw must follow before hits
// land on the new places.
constexpr int kHandleSizePixels = 7;

RECT Grown(const RECT& range, LONG by) {
  return RECT{range.left - by, range.top - by, range.right + by, range.bottom + by};
}

bool Contains(const RECT& range, ViewPoint point) {
  // The edges count as inside, so the range of a single mark, with left equal to right, still
  // contains its own point.
  return point.x >= range.left && point.x <= range.right && point.y >= range.top && point.y <= range.bottom;
}

// Marks while no drag runs; links always.
HRESULT AddMarkSets(ZDisplayHandles& display, const HandleRecordSet sets[], int count, COLORREF colour,
                    int dragStarted) {
  return display.AddHandleSets(sets, count, kHandleSizePixels, colour, dragStarted == 0 ? 1 : 0, 1);
}

}  // namespace

// The caller refreshes the operand's records first and recomputes the
// overall handle range once all marks are in.
HRESULT HSOBase::AddOperandMarks(const HsoOperand& operand) {
  const HandleRecordSet set{operand.records.data(), static_cast<int>(operand.records.size())};
  return AddMarkSets(handleDisplay_, &set, 1, handleColor_, dragStarted_);
}

HRESULT HSOBase::DrawHandles() {
  HRESULT result = handleDisplay_.BeginHandles(handleView_.Get(), attachFlag_, 1);
  if (FAILED(result)) return result;
  if (mode_ == kHandlesShown) {
    // Every operand's key points are read before any mark is added, so the
    // marks' room is made once, not grown step by step over a large
    // selection, and all the marks are added in one call.
    std::size_t records = 0;
    std::vector<HandleRecordSet> sets;
    sets.reserve(static_cast<std::size_t>(store_.count()));
    for (HsoOperand& operand : store_.operands()) {
      result = RefreshOperandRecord(&operand, 1);
      if (FAILED(result)) return result;
      records += operand.records.size();
      // Each set points into its operand's own vector, and a refresh swaps that vector for
      // another. No operand may be refreshed between here and AddMarkSets.
      sets.push_back(HandleRecordSet{operand.records.data(), static_cast<int>(operand.records.size())});
    }
    // The sum is held to INT32_MAX so that the cast to int cannot turn negative.
    handleDisplay_.ReserveRecords(static_cast<int>(std::min<std::size_t>(records, INT32_MAX)));
    result = AddMarkSets(handleDisplay_, sets.data(), static_cast<int>(sets.size()), handleColor_, dragStarted_);
    if (FAILED(result)) return result;
    result = ComputeHandleRange();
    if (FAILED(result)) return result;
  }
  return handleDisplay_.EndHandles();
}

HRESULT HSOBase::DrawOperandHandles(IUnknown* element) {
  // With no operands the display is not even begun, so marks already up stay as they are.
  if (store_.count() == 0) return S_FALSE;
  HRESULT result = handleDisplay_.BeginHandles(handleView_.Get(), attachFlag_, 1);
  if (FAILED(result)) return result;
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  // An element that is no operand adds no marks and is not an error: the display is begun and
  // ended all the same.
  if (HsoOperand* operand = store_.Find(identity.Get()); operand != nullptr && mode_ == kHandlesShown) {
    result = RefreshOperandRecord(operand, 1);
    if (SUCCEEDED(result)) result = AddOperandMarks(*operand);
    // The other operands enter the range as they were last read; only this one is fresh.
    if (SUCCEEDED(result)) result = ComputeHandleRange();
    if (FAILED(result)) return result;
  }
  return handleDisplay_.EndHandles();
}

HRESULT HSOBase::EraseHandles() { return handleDisplay_.ClearHandles(); }

HRESULT HSOBase::FindNearestHandle(ViewPoint point, HsoOperand** operand, LONG* index, double* distance) {
  *operand = nullptr;
  *index = 0;
  *distance = 0.0;
  // The overall range, grown by the zone, turns away a distant pointer without walking the
  // operands.
  if (store_.count() == 0 || !Contains(Grown(overallRange_, intentZone_), point)) return S_OK;
  // The start is one pixel past the zone, and a mark must be strictly nearer. With a zone of 7, a
  // mark 5 and 6 pixels off is 7.81 away and taken; one 6 and 6 off is 8.49 away and refused,
  // though it passes the test of each axis below.
  double best = intentZone_ + 1.0;
  for (HsoOperand& candidate : store_.operands()) {
    if (!Contains(Grown(candidate.range, intentZone_), point)) continue;
    for (std::size_t record = 0; record < candidate.records.size(); ++record) {
      const KeyPointRecord& mark = candidate.records[record];
      if (mark.kind == kKeyPointMarkHidden) continue;
      const double dx = mark.position.x - point.x;
      const double dy = mark.position.y - point.y;
      if (std::abs(dx) > intentZone_ || std::abs(dy) > intentZone_) continue;
      const double away = std::sqrt(dx * dx + dy * dy);
      // Of equally near marks the first in store order is kept.
      if (away < best) {
        best = away;
        *operand = &candidate;
        *index = static_cast<LONG>(record);
        *distance = away;
      }
    }
  }
  return S_OK;
}

HRESULT HSOBase::HitTest(LONG x, LONG y, HandleHit* out) {
  if (out == nullptr) return E_POINTER;
  *out = HandleHit{nullptr, kWholeElement, 0.0};
  HsoOperand* operand = nullptr;
  LONG record = 0;
  double distance = 0.0;
  const HRESULT result = FindNearestHandle(ViewPoint{x, y}, &operand, &record, &distance);
  if (FAILED(result) || operand == nullptr) return result;
  // The record's place is not the key point's index, since points of no type are skipped in
  // reading. If key point 1 has no type, record 1 stands for key point 2, and keyPointIndexes
  // gives that back.
  const auto at = static_cast<std::size_t>(record);
  const bool whole = operand->records[at].kind == kKeyPointMarkWhole;
  *out = HandleHit{operand->element.Get(), whole ? kWholeElement : operand->keyPointIndexes[at], distance};
  return result;
}

HRESULT HSOBase::MoveOperands(LONG x0, LONG y0, LONG x1, LONG y1) {
  const ViewPoint from{x0, y0};
  const ViewPoint to{x1, y1};
  Point2d start{0.0, 0.0};
  Point2d end{0.0, 0.0};
  // Both ends are converted before any element is touched, so a failed conversion moves nothing.
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &from, &start);
  if (SUCCEEDED(result)) result = ConvertViewToWorldQI(handleView_.Get(), &to, &end);
  if (FAILED(result)) return result;
  for (const HsoOperand& operand : store_.operands()) {
    // An operand with either flag set stays where it is without failing the move.
    if (operand.spare1 || operand.spare2) continue;
    IUnknown* element = operand.element.Get();
    // IZElement2d is preferred, and IZTransformable is asked for only without it. An element with
    // neither is passed over and the result stays a success.
    if (const auto flat = host::QueryPtr<IZElement2d>(element)) {
      // Announced like every other change, so the locate index and the
      // element's relationships follow the move.
      result = MarkAssocObjectModified(element, &IZElement2d::iid);
      if (SUCCEEDED(result)) result = flat->Move(start.x, start.y, end.x, end.y);
    } else if (const auto transformable = host::QueryPtr<IZTransformable>(element)) {
      // Only the difference counts: a drag from (2, 3) to (5, 1) shifts by (3, -2).
      const Matrix2d shift = CreateTranslationMatrix2d(Vector2d{end.x - start.x, end.y - start.y});
      MarkAssocObjectModified(element, &IZTransformable::iid);
      result = transformable->Transform(&shift);
    }
    // Operands moved before the failure stay moved; those after it are not reached.
    if (FAILED(result)) return result;
  }
  return S_OK;
}
