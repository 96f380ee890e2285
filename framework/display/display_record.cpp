// Storing and freeing display records: each allocated kind is copied in
// through its own curve routine, so a record never shares data with its source.
#include "framework/display/display_record.h"

#include <cstring>
#include <utility>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"

namespace {

// The record's own copy of the data the source, a record of the type's
// layout, points to.
int CopyOwnedData(const void* source, std::uint8_t type, DisplayGeometry* target) {
  switch (type) {
    case kCurveKindBspline: return CopyBspCurve2dData(static_cast<const BspCurve2d*>(source), &target->bspline);
    case kCurveKindComplexString:
      return CopyComplexString2dData(static_cast<const ComplexString2d*>(source), &target->string);
    case kCurveKindList: return CopyTypedCurve2dListData(static_cast<const TypedCurve2dList*>(source), &target->list);
    case kCurveKindType145: return CopyType145Data(static_cast<const Type145Curve2d*>(source), &target->type145);
    default: return kCurveOk;
  }
}

// The kinds CopyOwnedData copies data for.
bool OwnsData(std::uint8_t type) {
  return type == kCurveKindBspline || type == kCurveKindComplexString || type == kCurveKindList ||
         type == kCurveKindType145;
}

}  // namespace

bool IsDrawnDisplayType(std::uint8_t type) {
  switch (type) {
    case kCurveKindLine:
    case kCurveKindComplexString:
    case kCurveKindBox:
    case kCurveKindList:
    case kCurveKindEllipse:
    case kCurveKindArc:
    case kCurveKindBspline:
    case kCurveKindPoint: return true;
    default: return false;
  }
}

DisplayRecord::~DisplayRecord() { Clear(); }

DisplayRecord::DisplayRecord(DisplayRecord&& other) noexcept { *this = std::move(other); }

DisplayRecord& DisplayRecord::operator=(DisplayRecord&& other) noexcept {
  if (this == &other) return *this;
  Clear();
  geometry_ = other.geometry_;
  type_ = other.type_;
  weightGiven = other.weightGiven;
  colourGiven = other.colourGiven;
  kindGiven = other.kindGiven;
  weightKind = other.weightKind;
  symbologyKind = other.symbologyKind;
  colour = other.colour;
  other.geometry_ = DisplayGeometry{};
  other.type_ = 0;
  return *this;
}

void DisplayRecord::Clear() {
  // An empty record's geometry is all zero already.
  if (type_ == 0) return;
  FreeTypedCurve2dData(type_, &geometry_);
  geometry_ = DisplayGeometry{};
  type_ = 0;
}

HRESULT DisplayRecord::Store(const void* geometry, std::uint8_t type) {
  const std::size_t size = GetTypedCurve2dRecordSize(type);
  // A record of the same kind, one without data of its own, again: a list
  // rebuilt whole (the handle marks) writes over its records in place, their
  // bytes past the layout zero already.
  if (type == type_ && !OwnsData(type) && geometry != nullptr && size != 0 && size <= sizeof(DisplayGeometry)) {
    std::memcpy(&geometry_, geometry, size);
    return S_OK;
  }
  Clear();
  if (geometry == nullptr || size == 0 || size > sizeof(DisplayGeometry)) return E_INVALIDARG;
  // Copied straight in, the bytes past the type's layout left zero; the
  // data it points to is then copied from the source's pointers.
  std::memcpy(&geometry_, geometry, size);
  if (CopyOwnedData(geometry, type, &geometry_) != kCurveOk) {
    geometry_ = DisplayGeometry{};
    return E_OUTOFMEMORY;
  }
  type_ = type;
  return S_OK;
}
