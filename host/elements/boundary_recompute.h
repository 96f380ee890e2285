// The host's recompute routine of boundaries, "ZBoundary2dRecompute": a
// boundary related to the elements around it rebuilds its loops from their
// present curves. Apart from the element because only a relation runs it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/zassoc/relation_format.h"

namespace host {

class Document;
class ElementBase;

// One bounding element of a saved boundary: its id in the file, the
// interface the relation reads it through, its loop and its walk flag.
struct SavedBound {
  int id;
  IID iid;
  ULONG loop;
  BYTE flag;
};

inline constexpr const char* kBoundaryRecomputeRoutine = "ZBoundary2dRecompute";

// Arguments as the boundary creation relates them: the boundary as output,
// one input per bounding element, each element's loop number and its walk
// flag (1 forward, 0 reversed). A loop of one element takes that element's
// closed curve; in a longer loop each corner moves to the crossing of the
// two neighbours' curves (lines and a box's sides taken unbounded, arcs as
// their whole ellipse, B-splines as they are) nearest where it was; two
// pieces of one B-spline meet at its seam. A loop that cannot be rebuilt
// that way (another curve kind, neighbours that no longer meet) leaves the
// boundary as it was, traced, so that the rest of the recompute goes on.
HRESULT RecomputeBoundary2d(const AssocRelationArguments& arguments);

// The bounding elements of the boundary's live relation, as the file keeps
// them; an empty list for a boundary related to nothing.
nlohmann::json SaveBoundaryBounds(IUnknown* boundary);
// The "bounds" of a saved boundary's geometry (none is fine); false with the
// reason when they are damaged.
bool ReadBoundaryBounds(const nlohmann::json& geometry, std::vector<SavedBound>* bounds, std::string* error);
// Relates each loaded boundary (among the elements the file gave) to its
// bounding elements again; a boundary whose elements are gone stays as it
// was loaded, traced.
void RelateLoadedBoundaries(Document& document, std::span<ElementBase* const> loaded);

// Makes the routine known to the association engine by its name.
void RegisterBoundaryRecompute();

}  // namespace host
