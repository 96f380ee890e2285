// Triangles of a body whose faces are all flat polygons: what a mesh format
// needs of a faceted solid. A body with a curved face or edge, or a face with
// a hole, is refused with the face at fault named, not approximated.
#pragma once

#include <array>
#include <vector>

#include "host/solidkernel/outcome.h"

class ENTITY;

struct FacetPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct Facet {
  FacetPoint normal;                // unit, pointing out of the face's side of the loop order
  std::array<FacetPoint, 3> corners;  // counter-clockwise about the normal
};

// Appends the triangles of every face of the body (body transform applied).
outcome FacetPlanarBody(const ENTITY* body, std::vector<Facet>& facets);
