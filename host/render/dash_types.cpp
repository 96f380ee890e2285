// The table of dash types, and the pixels of an element's own dash lengths.
#include "host/render/dash_types.h"

#include <algorithm>

#include "host/styles/element_style.h"

namespace host {
namespace {

constexpr double kDashed[] = {6.0, -3.0};
constexpr double kDotted[] = {2.0, -2.0};
constexpr double kDashDotted[] = {8.0, -3.0, 2.0, -3.0};
// A length of -1 stands for the line's width.
constexpr double kLineWidthLength = -1.0;

}  // namespace

std::span<const double> DashOfType(SHORT dashType) {
  switch (dashType) {
    case 0: return {};
    case 1: return kDashed;
    case 2: return kDotted;
    default: return kDashDotted;
  }
}

ElementDash::ElementDash(const ElementStyle& style, double worldPerPixel, double pixelWidth) {
  const std::vector<double>& lengths = style.dashLengths;
  // A solid line stays solid whatever lengths it keeps.
  if (style.dashType == 0 || lengths.empty() || lengths.size() > kMaxDashLengths || !(worldPerPixel > 0.0)) {
    pixels_ = DashOfType(style.dashType);
    return;
  }
  const std::size_t count = lengths.size() % 2 == 0 ? lengths.size() : 2 * lengths.size();
  for (std::size_t i = 0; i < count; ++i) {
    const double length = lengths[i % lengths.size()];
    const double pixels = length == kLineWidthLength ? pixelWidth : std::max(0.0, length / worldPerPixel);
    own_[i] = i % 2 == 0 ? pixels : -pixels;
  }
  pixels_ = std::span<const double>(own_.data(), count);
}

}  // namespace host
