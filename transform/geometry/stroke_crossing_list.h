// The trim family's rules for strokes, apart from the commands so that
// they can be tested alone: the curve kinds a stroke is intersected with,
// and the crossings kept in the order they lie along the stroke.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// 1 for the kinds a stroke is intersected with (lines, strings, conics,
// elliptical arcs, B-splines, lists, boxes and 0x91), copied into out with
// err 0; else out's kind 0, err 2 and 0: points and anything else.
int AcceptCurveKind(const TypedCurve2d* source, TypedCurve2d* out, int* err);

struct StrokeCrossing {
  IUnknown* element;  // the element's trim or extend service, one reference
  double x;
  double y;
  double strokeParameter;
};

// Crossings by ascending stroke parameter; a crossing at a parameter already
// held goes after those, so equal ones keep the order they were found in.
// The list owns each record's reference.
class StrokeCrossingList {
 public:
  StrokeCrossingList() = default;
  StrokeCrossingList(const StrokeCrossingList&) = delete;
  StrokeCrossingList& operator=(const StrokeCrossingList&) = delete;
  ~StrokeCrossingList();

  void Insert(const StrokeCrossing& crossing);
  bool empty() const { return crossings_.empty(); }
  // The first record; its reference goes to the caller.
  StrokeCrossing TakeFirst();

 private:
  std::vector<StrokeCrossing> crossings_;
};
