// The handle object's key point records: read from an element's key points
// (or, lacking those, its dynamic points) and held in view pixels, so hit
// tests and the handle display work in integers.
#include <algorithm>
#include <new>

#include "editing/hso_base.h"
#include "framework/locate/view_conversions.h"
#include "host/relations/relations_api.h"

namespace {

KeyPointRecord MakeRecord(ViewPoint position, LONG kind) {
  KeyPointRecord record{};
  record.position = position;
  record.kind = kind;
  record.linkFlag = 0;
  record.related[0] = -1;
  return record;
}

// A key point of a type outside those the handles know is hidden.
LONG MarkKindOf(LONG type, LONG fixed) {
  if (fixed != 0 || type == kKeyPointWhole) return kKeyPointMarkWhole;
  if (type == kKeyPointOrdinary) return 0;
  return kKeyPointMarkHidden;
}

// Room for at least count items; an array is never shrunk, so the room is
// there for the next read.
template <class Item>
void GrowTo(std::vector<Item>& items, int count) {
  if (items.size() < static_cast<std::size_t>(count)) items.resize(static_cast<std::size_t>(count));
}

// Point by point, in place: every operand's range is taken at each redraw.
RECT RangeOfShown(const std::vector<KeyPointRecord>& records) {
  RECT range = kEmptyHandleRange;
  for (const KeyPointRecord& record : records) {
    if (record.kind == kKeyPointMarkHidden) continue;
    range.left = std::min(range.left, record.position.x);
    range.top = std::min(range.top, record.position.y);
    range.right = std::max(range.right, record.position.x);
    range.bottom = std::max(range.bottom, record.position.y);
  }
  return range;
}

}  // namespace

HRESULT HSOBase::AnyKeyPointFixed(IUnknown* element, LONG count, LONG* fixed) {
  if (keyPointIndexes_.size() < static_cast<std::size_t>(count)) {
    for (LONG index = static_cast<LONG>(keyPointIndexes_.size()); index < count; ++index) {
      keyPointIndexes_.push_back(index);
    }
  }
  return IsKeyPointFixed(element, count, keyPointIndexes_.data(), fixed);
}

// At most the source's count: the reading skips the points of no type, so
// every point is asked for once, not once to count and again to read.
HRESULT HSOBase::CountKeyPoints(HsoOperand* operand, int* count) {
  *count = 0;
  LONG total = 0;
  HRESULT result = S_FALSE;
  if (operand->keyPoints) {
    result = operand->keyPoints->GetCount(&total);
  } else if (operand->dynamicPoints) {
    result = operand->dynamicPoints->GetCount(&total);
  }
  if (SUCCEEDED(result)) *count = static_cast<int>(std::max<LONG>(total, 0));
  return result;
}

HRESULT HSOBase::ReadElementKeyPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read) {
  *read = 0;
  GrowTo(operand->keyPointIndexes, capacity);
  if (!operand->graphic) return E_NOINTERFACE;
  LONG total = 0;
  HRESULT result = operand->keyPoints->GetCount(&total);
  if (FAILED(result)) return result;
  GrowTo(spareWorld_, capacity);
  // The points first, then one question whether any is held fixed and one
  // conversion of them all: each question walks the element's
  // relationships. With no fix relationship in the drawing none is held
  // fixed, and the kinds are known as the points are read.
  const bool mayBeFixed = AnyFixRelationshipExists();
  IZKeyPoints* keyPoints = operand->keyPoints.Get();
  Point3d* world = spareWorld_.data();
  LONG* indexes = operand->keyPointIndexes.data();
  int found = 0;
  for (LONG index = 0; SUCCEEDED(result) && index < total && found < capacity; ++index) {
    Point3d point{};
    LONG type = kKeyPointNone;
    result = keyPoints->GetKeyPoint(index, &point, nullptr, nullptr, &type);
    if (FAILED(result) || type == kKeyPointNone) continue;
    world[found] = Point3d{point.x, point.y, 0.0};
    // Where a point may be fixed the kind holds the type until that is known.
    records[found] = MakeRecord(ViewPoint{0, 0}, mayBeFixed ? type : MarkKindOf(type, 0));
    indexes[found] = index;
    ++found;
  }
  *read = found;
  if (FAILED(result) || found == 0) return result;
  if (mayBeFixed) {
    LONG anyFixed = 0;
    result = AnyKeyPointFixed(operand->element.Get(), total, &anyFixed);
    for (int record = 0; SUCCEEDED(result) && record < found; ++record) {
      LONG fixed = 0;
      LONG index = indexes[record];
      if (anyFixed != 0) result = IsKeyPointFixed(operand->element.Get(), 1, &index, &fixed);
      records[record].kind = MarkKindOf(records[record].kind, fixed);
    }
  }
  if (SUCCEEDED(result)) result = ConvertPointsToView(found, records);
  return result;
}

HRESULT HSOBase::ConvertPointsToView(int count, KeyPointRecord* records) {
  if (!handleGraphics_ || count == 0) return S_OK;
  GrowTo(sparePixels_, count);
  const HRESULT result = handleGraphics_->WorldToWindow(count, spareWorld_.data(), sparePixels_.data());
  if (FAILED(result)) return result;
  for (int record = 0; record < count; ++record) {
    records[record].position = sparePixels_[static_cast<std::size_t>(record)];
  }
  return result;
}

HRESULT HSOBase::ReadDynamicPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read) {
  *read = 0;
  GrowTo(operand->keyPointIndexes, capacity);
  LONG total = 0;
  HRESULT result = operand->dynamicPoints->GetCount(&total);
  for (LONG index = 0; SUCCEEDED(result) && index < total && *read < capacity; ++index) {
    Point3d point{};
    LONG flags = 0;
    LONG state = 0;
    result = operand->dynamicPoints->GetPoint(index, &point, &flags, &state);
    if (FAILED(result) || state == 0) continue;
    const Point2d world{point.x, point.y};
    ViewPoint position{};
    result = ConvertWorldToView(handleGraphics_.Get(), &world, &position);
    if (FAILED(result)) break;
    records[*read] = MakeRecord(position, kKeyPointMarkWhole);
    operand->keyPointIndexes[static_cast<std::size_t>(*read)] = index;
    ++*read;
  }
  return result;
}

HRESULT HSOBase::StoreKeyPoints(HsoOperand* operand, int count) {
  operand->records.clear();
  operand->keyPointIndexes.clear();
  if (!operand->keyPoints && !operand->dynamicPoints) return S_FALSE;
  operand->range = kEmptyHandleRange;
  if (count != 0) {
    // No marks, but a point at (-1, -1) keeps the operand in the overall range.
    operand->range = RECT{-1, -1, -1, -1};
    GrowHandleRange(&overallRange_, operand->range);
  }
  operand->ClassifyRecords();
  return S_OK;
}

HRESULT HSOBase::LoadOperandKeyPoints(HsoOperand* operand, LONG) {
  HRESULT result = S_OK;
  if (!operand->keyPoints && !operand->dynamicPoints) {
    result = QueryInterfaceOf(operand->element.Get(), operand->keyPoints.Out());
    if (FAILED(result)) result = QueryInterfaceOf(operand->element.Get(), operand->dynamicPoints.Out());
  }
  int count = 0;
  if (SUCCEEDED(result)) result = CountKeyPoints(operand, &count);
  if (result == E_NOINTERFACE || (SUCCEEDED(result) && count == 0)) {
    operand->records.clear();
    operand->keyPointIndexes.clear();
    operand->range = kEmptyHandleRange;
    operand->ClassifyRecords();
    result = S_OK;
  } else if (SUCCEEDED(result)) {
    // Read into the spare arrays, which become the operand's on success and
    // take its old ones for the next read: no allocation once they are big
    // enough, and a failed read leaves the operand as it was.
    try {
      GrowTo(spareRecords_, count);
      GrowTo(spareIndexes_, count);
    } catch (const std::bad_alloc&) {
      result = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(result)) {
      std::swap(spareIndexes_, operand->keyPointIndexes);
      int read = 0;
      result = operand->keyPoints ? ReadElementKeyPoints(operand, count, spareRecords_.data(), &read)
                                  : ReadDynamicPoints(operand, count, spareRecords_.data(), &read);
      if (SUCCEEDED(result)) {
        std::swap(spareRecords_, operand->records);
        operand->records.resize(static_cast<std::size_t>(read));
        operand->keyPointIndexes.resize(static_cast<std::size_t>(read));
        operand->range = RangeOfShown(operand->records);
        operand->ClassifyRecords();
        GrowHandleRange(&overallRange_, operand->range);
      } else {
        std::swap(spareIndexes_, operand->keyPointIndexes);
      }
    }
  }
  operand->keyPoints.Reset();
  operand->dynamicPoints.Reset();
  return result;
}
