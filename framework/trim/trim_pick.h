// SkTrimPick: one element picked by a trim-family command, with its own copy
// of the element's curve, where it was picked and what the command learnt
// of it. The commands keep picks by value; the three helpers that fill,
// clear and release them are members of the trim command base.
#pragma once

#include <cstdint>

#include "framework/display/display_record.h"
#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct SkTrimPick {
  IUnknown* element = nullptr;  // held
  // The pick's own copy of the element's curve record and of a B-spline's
  // poles and knots; null before the first SetPick.
  DisplayGeometry* geometry = nullptr;
  int geometryType = 0;  // 'g' line, 's' ellipse or circle, 't' elliptical arc, 127 B-spline
  // A second curve of the same form, which the subclasses fill.
  DisplayGeometry* secondGeometry = nullptr;
  int secondGeometryType = 0;
  Point2d pickPoint{};  // world units
  int flags[2] = {};    // the subclasses'
  IUnknown* interfaces[2] = {};  // held; the subclasses'
  int word = 0;                  // the subclasses'
  int valid = 0;                 // 1 once SetPick succeeded
  int secondWord = 0;            // the subclasses'
  std::uint8_t elementKind = 0;  // the kind letter the caller classified the element as
  IUnknown* kindTest = nullptr;  // held: the interface the element was classified by
};
