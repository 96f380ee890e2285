// The trim family's curve-kind filter and its ordered stroke crossings.
#include "transform/geometry/stroke_crossing_list.h"

#include <algorithm>

int AcceptCurveKind(const TypedCurve2d* source, TypedCurve2d* out, int* err) {
  // The switch looks at the low byte of the kind alone; higher bits do not affect the choice, but
  // an accepted curve carries them into out with the whole record.
  switch (source->kind & 0xFF) {
    case kCurveKindLine:
    case kCurveKindComplexString:
    case kCurveKindEllipse:
    case kCurveKindArc:
    case kCurveKindBspline:
    case kCurveKindList:
    case kCurveKindBox:
    case kCurveKindType145:
      *out = *source;
      *err = 0;
      return 1;
    default:
      // Just the kind is cleared here and the rest of out stays as it was, so callers must go by
      // the answer before they read the curve.
      out->kind = 0;
      *err = 2;
      return 0;
  }
}

StrokeCrossingList::~StrokeCrossingList() {
  // Records handed out by TakeFirst are no longer in the vector, so this releases what nobody
  // took.
  for (const StrokeCrossing& crossing : crossings_) crossing.element->Release();
}

void StrokeCrossingList::Insert(const StrokeCrossing& crossing) {
  // The search stops at the first held parameter strictly greater than the new one: into 1, 2, 2,
  // 3 a new 2 goes just before the 3.
  const auto later =
      std::upper_bound(crossings_.begin(), crossings_.end(), crossing.strokeParameter,
                       [](double parameter, const StrokeCrossing& held) { return parameter < held.strokeParameter; });
  crossings_.insert(later, crossing);
}

// The list must not be empty, so test empty() first. Erasing drops the record without a Release,
// which is how its reference passes to the caller.
StrokeCrossing StrokeCrossingList::TakeFirst() {
  const StrokeCrossing first = crossings_.front();
  crossings_.erase(crossings_.begin());
  return first;
}
