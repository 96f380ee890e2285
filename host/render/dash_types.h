// The dash patterns of the element dash types, in pixels of a thin line,
// shared by the raster and the SVG picture so that both show the same
// dashes, and an element's own dash lengths carried into pixels.
#pragma once

#include <array>
#include <span>

#include "host/styles/iz_pattern_value.h"
#include "platform/com/unknown.h"

namespace host {

struct ElementStyle;

// Each positive length drawn, each negative one a gap; empty for solid (type 0).
std::span<const double> DashOfType(SHORT dashType);

// The dash an element is drawn with, in the pixels of a view: its own
// lengths where it has them (world units, drawn and gap in turn; -1 the
// line's width), else its dash type's pattern.
class ElementDash {
 public:
  ElementDash(const ElementStyle& style, double worldPerPixel, double pixelWidth);
  ElementDash(const ElementDash&) = delete;
  ElementDash& operator=(const ElementDash&) = delete;
  // As CurveLook takes a dash; valid while this object lives.
  std::span<const double> pixels() const { return pixels_; }

 private:
  // An odd count is gone through twice, so that drawn and gap alternate.
  std::array<double, 2 * kMaxDashLengths> own_{};
  std::span<const double> pixels_;
};

}  // namespace host
