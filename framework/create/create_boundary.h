// Creation of boundaries (filled regions) and of the relation that keeps a
// boundary on the elements bounding it, and the change of a boundary's fill
// point. A file of its own because only the boundary carries a relation.
#pragma once

#include <span>

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// One closed loop of a new boundary: its curves, and for each curve the
// element it came from with that element's flag (only the low byte counts).
struct BoundaryLoop {
  TypedCurve2dList curves;
  IUnknown* const* elements;  // curves.count of them
  const ULONG* flags;         // curves.count of them
};

struct BoundaryLoops {
  const BoundaryLoop* const* loops;
  int count;
};

// owner, style and boundary may be null. Without a style the boundary keeps
// the host's. With relate nonzero the boundary is announced to the
// association engine and, when that succeeds, related to the loops'
// elements; the relation's answer is then the routine's.
HRESULT HCreateBoundary2d(IUnknown* owner, BoundaryLoops loops, const Point2d* fillPoint, IUnknown* style,
                          IUnknown** boundary, int relate);

// Relates the boundary to its elements, loop by loop: loopSizes[j] elements
// of elements belong to loop j, and flags has one entry per element. A null
// element is E_FAIL; loop sizes that do not add up to the elements,
// E_INVALIDARG.
HRESULT CreateBoundaryRelation(IUnknown* boundary, std::span<IUnknown* const> elements,
                               std::span<const int> loopSizes, std::span<const ULONG> flags);

// The geometry interface the relation reads the element through: the first
// of line, arc, curve X, circle, ellipse, rectangle and curve Y that the
// element answers. An element that answers none gets the last one tried
// with the answer of that query.
HRESULT GetBoundaryInputInterface(IID* out, IUnknown* element);

// Moves the fill point; when the boundary refuses the new point (other than
// by not implementing the check) the old one is put back.
HRESULT SetBoundary2dFillPoint(IUnknown* boundary, const Point2d* point);
