// Driving dimensions in the relationship solve: the value each one holds is
// a relationship that the document's solves take in beside its filed ones,
// kept beside the document rather than filed, so that files do not hold it.
#pragma once

#include <vector>

#include "host/relations/relationship.h"

namespace host {

class Document;
class DimensionElement;

// One for each driving dimension of the document whose measured elements are
// all filed there, in filing order.
std::vector<Relationship*> DrivingDimensionRelationships(const Document& document);
// The relationship of a filed driving dimension; null for a driven or
// unfiled one, or one whose elements are not all filed.
Relationship* DrivingRelationshipOf(DimensionElement& dimension);

// Whether the solve can meet the dimension's held value with the document's
// relationships; the geometry moves only when it can. With `keepFirst` the
// first measured element's first key point stays where it is (a line's
// start, an arc's or circle's centre).
bool SolveDrivingDimension(DimensionElement& dimension, bool keepFirst);

// Gives the dimensions these as their solver.
void InstallDrivingDimensionSolver();

}  // namespace host
