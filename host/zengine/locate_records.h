// The records of a locate: the criteria a view locates with and the hits it
// lists, in the layout the component libraries read.
#pragma once

#include "platform/com/unknown.h"

inline constexpr LONG kLocateAtPoint = 1;
inline constexpr LONG kLocateInFence = 2;

// Point: two vertices, the point and (aperture in pixels, unused). Fence:
// five vertices, the closed rectangle.
struct LocateCriteria {
  LONG reserved = 0;
  LONG mode = kLocateAtPoint;
  LONG vertexCount = 0;
  const POINT* vertices = nullptr;
};

inline constexpr LONG kFenceInside = 2;
inline constexpr LONG kFenceCrossing = 4;

struct LocateHit {
  IUnknown* element;    // counted when handed out; the receiver releases it
  LONG elementId;       // the element's id in its document
  LONG fenceRelation;   // kFence* for a fence locate, else 0
  LONG pixelDistance;   // from the located point, for a point locate
  LONG level;           // 0 a top-level element, 1 its direct member, ...
  LONG reserved;
};
