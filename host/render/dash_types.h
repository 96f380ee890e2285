// The dash patterns of the element dash types, in pixels of a thin line,
// shared by the raster and the SVG picture so that both show the same
// dashes.
#pragma once

#include <span>

#include "platform/com/unknown.h"

namespace host {

// Each positive length drawn, each negative one a gap; empty for solid (type 0).
std::span<const double> DashOfType(SHORT dashType);

}  // namespace host
