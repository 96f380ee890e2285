// The handles of found pieces, extensions and corners: what each stands
// for until the command lets it go. Handles count up and are never handed
// out twice, so a released or made-up handle is refused, never taken for
// another piece.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

namespace host {

enum class CutKind { kTrim, kExtension, kCorner };

// A new range of an element's cutting parameter (see CurveSpan).
struct SpanRange {
  double low = 0.0;
  double high = 0.0;
};

struct CutRecord {
  CutKind kind = CutKind::kTrim;
  ComPtr<IUnknown> element;  // identity of the element that found it
  // Trim: the stretch that goes; `whole` when the element goes.
  SpanRange piece;
  bool whole = false;
  // Extension and corner: the element's range afterwards; a corner's
  // other element with its range.
  SpanRange kept;
  ComPtr<IUnknown> other;
  SpanRange otherKept;
  // What the highlight shows and the pointer must stay near.
  std::vector<OwnedCurve> shown;
};

LONG AddCutRecord(CutRecord record);
// Null for a handle not given out, already released, or found by another element.
CutRecord* FindCutRecord(LONG handle, IUnknown* element);
// False for a handle FindCutRecord refuses.
bool ReleaseCutRecord(LONG handle, IUnknown* element);

}  // namespace host
