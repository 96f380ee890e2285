// The handle object's key point records: read from an element's key points
// (or, lacking those, its dynamic points) and held in view pixels, so hit
// tests and the handle display work in integers.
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

// Room for the element's index of every record a reader may store.
void SizeIndexes(HsoOperand* operand, int capacity) {
  if (operand->keyPointIndexes.size() < static_cast<std::size_t>(capacity)) {
    operand->keyPointIndexes.resize(static_cast<std::size_t>(capacity));
  }
}

RECT RangeOfShown(const std::vector<KeyPointRecord>& records) {
  RECT range = kEmptyHandleRange;
  for (const KeyPointRecord& record : records) {
    if (record.kind == kKeyPointMarkHidden) continue;
    GrowHandleRange(&range, RECT{record.position.x, record.position.y, record.position.x, record.position.y});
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

HRESULT HSOBase::CountKeyPoints(HsoOperand* operand, int* count) {
  *count = 0;
  LONG total = 0;
  if (operand->keyPoints) {
    HRESULT result = operand->keyPoints->GetCount(&total);
    for (LONG index = 0; SUCCEEDED(result) && index < total; ++index) {
      Point3d point{};
      LONG type = kKeyPointNone;
      result = operand->keyPoints->GetKeyPoint(index, &point, nullptr, nullptr, &type);
      if (SUCCEEDED(result) && type != kKeyPointNone) ++*count;
    }
    return result;
  }
  if (!operand->dynamicPoints) return S_FALSE;
  HRESULT result = operand->dynamicPoints->GetCount(&total);
  for (LONG index = 0; SUCCEEDED(result) && index < total; ++index) {
    Point3d point{};
    LONG flags = 0;
    LONG state = 0;
    result = operand->dynamicPoints->GetPoint(index, &point, &flags, &state);
    if (SUCCEEDED(result) && state != 0) ++*count;
  }
  return result;
}

HRESULT HSOBase::ReadElementKeyPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read) {
  *read = 0;
  SizeIndexes(operand, capacity);
  if (!operand->graphic) return E_NOINTERFACE;
  LONG total = 0;
  HRESULT result = operand->keyPoints->GetCount(&total);
  // Asked for all key points at once first: most elements hold none fixed,
  // and each question walks the document's relationships.
  LONG anyFixed = -1;
  for (LONG index = 0; SUCCEEDED(result) && index < total && *read < capacity; ++index) {
    Point3d point{};
    LONG type = kKeyPointNone;
    result = operand->keyPoints->GetKeyPoint(index, &point, nullptr, nullptr, &type);
    if (FAILED(result) || type == kKeyPointNone) continue;
    if (anyFixed == -1) result = AnyKeyPointFixed(operand->element.Get(), total, &anyFixed);
    LONG fixed = 0;
    if (SUCCEEDED(result) && anyFixed != 0) result = IsKeyPointFixed(operand->element.Get(), 1, &index, &fixed);
    const Point2d world{point.x, point.y};
    ViewPoint position{};
    if (SUCCEEDED(result)) result = ConvertWorldToView(handleGraphics_.Get(), &world, &position);
    if (FAILED(result)) break;
    records[*read] = MakeRecord(position, MarkKindOf(type, fixed));
    operand->keyPointIndexes[static_cast<std::size_t>(*read)] = index;
    ++*read;
  }
  return result;
}

HRESULT HSOBase::ReadDynamicPoints(HsoOperand* operand, int capacity, KeyPointRecord* records, int* read) {
  *read = 0;
  SizeIndexes(operand, capacity);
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
    std::vector<KeyPointRecord> records;
    std::vector<LONG> indexes;
    try {
      records.resize(static_cast<std::size_t>(count));
      indexes.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
      result = E_OUTOFMEMORY;
    }
    if (SUCCEEDED(result)) {
      std::swap(indexes, operand->keyPointIndexes);
      int read = 0;
      result = operand->keyPoints ? ReadElementKeyPoints(operand, count, records.data(), &read)
                                  : ReadDynamicPoints(operand, count, records.data(), &read);
      if (SUCCEEDED(result)) {
        records.resize(static_cast<std::size_t>(read));
        operand->keyPointIndexes.resize(static_cast<std::size_t>(read));
        operand->records = std::move(records);
        operand->range = RangeOfShown(operand->records);
        operand->ClassifyRecords();
        GrowHandleRange(&overallRange_, operand->range);
      } else {
        std::swap(indexes, operand->keyPointIndexes);
      }
    }
  }
  operand->keyPoints.Reset();
  operand->dynamicPoints.Reset();
  return result;
}
