// Curve records as cairo paths in world coordinates, for the printed page:
// the cairo matrix in force maps them onto the paper.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

typedef struct _cairo cairo_t;

namespace host {

class PrintedCurves {
 public:
  // Adds the curve to the current path: lines by their ends, points as a
  // small cross, lists member by member, every other run by points along
  // each of its pieces.
  void Add(cairo_t* page, const TypedCurve2d& curve);

 private:
  // One curve that is no list.
  void AddSimple(cairo_t* page, const TypedCurve2d& curve);
  void AddRun(cairo_t* page, const TypedCurve2d& curve);
  std::vector<double> breaks_;  // kept from call to call
};

}  // namespace host
