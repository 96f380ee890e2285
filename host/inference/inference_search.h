// The search at the cursor: the point a drafter means and at most two
// relationships that put it there. Pure geometry on the elements given; the
// engine supplies the candidates and turns the answer into relationships.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "host/inference/nearby_elements.h"
#include "host/inference/relationship_classes.h"
#include "host/solve/element_geometry.h"

namespace host {

struct SearchSwitches {
  bool classes[kInferenceClassCount] = {};  // by InferenceClass
  bool endPoints = true;
  bool midPoints = false;
  bool centers = true;
  bool On(InferenceClass inference) const { return classes[static_cast<int>(inference)]; }
};

struct AlignmentPoint {
  IUnknown* identity;
  LONG keyPoint;
  Point2d point;
};

struct SearchRequest {
  Point2d cursor;
  double radius;  // the tolerance zone in world units
  SearchSwitches switches;
  // The fixed end of a dynamic line whose other end follows the cursor.
  std::optional<Point2d> pivot;
  std::span<const NearbyElement> nearby;        // the dynamic element left out
  std::span<const AlignmentPoint> alignment;    // key points remembered for alignment
  std::span<const NearbyElement> parallelTo;    // remembered lines
};

struct FoundRelation {
  InferenceClass inference = InferenceClass::kKeyPoint;
  IUnknown* target = nullptr;   // the element related to; null for a direction of the line itself
  LONG targetKeyPoint = -1;
  IUnknown* secondTarget = nullptr;  // a crossing's second element
  std::optional<Point2d> alignedFrom;  // the key point an alignment runs from
};

struct SearchResult {
  Point2d point;
  std::vector<FoundRelation> found;  // at most two
};

SearchResult SearchAtCursor(const SearchRequest& request);

}  // namespace host
