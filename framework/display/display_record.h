// One record of a typed-geometry display list: a curve record held by value
// with its type and drawing attributes. The record owns the data its curve
// points to, so storing copies that data in and a new store frees the old.
#pragma once

#include <cstdint>

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// Every curve record a display list can hold, by value.
union DisplayGeometry {
  Line2d line;
  ComplexString2d string;
  Box2d box;
  TypedCurve2dList list;
  Ellipse2d ellipse;
  Arc2d arc;
  BspCurve2d bspline;
  Point2d point;
  Type145Curve2d type145;
};

class DisplayRecord {
 public:
  DisplayRecord() = default;
  ~DisplayRecord();
  DisplayRecord(const DisplayRecord&) = delete;
  DisplayRecord& operator=(const DisplayRecord&) = delete;
  // Takes over what other holds; other is left empty.
  DisplayRecord(DisplayRecord&& other) noexcept;
  DisplayRecord& operator=(DisplayRecord&& other) noexcept;

  // Replaces the geometry by a copy of geometry (a record of the type's
  // layout) and its data. On a failure the record is left empty.
  HRESULT Store(const void* geometry, std::uint8_t type);
  // Drops the geometry and its data: type 0.
  void Clear();

  const DisplayGeometry& geometry() const { return geometry_; }
  std::uint8_t type() const { return type_; }

  int weightGiven = 0;
  int colourGiven = 0;
  int kindGiven = 0;
  int weightKind = 0;      // 0 width 1.0, 1 width 2.0, other 5.0
  int symbologyKind = 0;   // 0 plain line, 2 fill, other the coloured line
  COLORREF colour = 0;

 private:
  DisplayGeometry geometry_{};
  std::uint8_t type_ = 0;
};

// Whether the display lists draw records of the type (0x91 records are only kept).
bool IsDrawnDisplayType(std::uint8_t type);
