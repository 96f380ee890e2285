// The dash styles a user can pick: lengths in millimetres of paper, a -1.0
// length drawn as long as the line is wide (a dot).
#include "host/control/dash_style.h"

#include <iterator>

namespace {

// Holds the fixed table of dash patterns with a parallel array of names, and finds a given style
// in it. One index serves both arrays, so a new style needs its name at the same place; the
// assertion below checks only that the lengths agree.
constexpr tagDashStyleStr kStandardStyles[] = {
    {0, 0, {}},
    {1, 2, {3.0, 1.5}},
    {2, 2, {-1.0, 1.5}},
    {3, 4, {3.0, 1.5, -1.0, 1.5}},
    {4, 2, {6.0, 1.5}},
    {5, 6, {3.0, 1.5, -1.0, 1.5, -1.0, 1.5}},
};
constexpr const char* kStandardStyleNames[] = {"Solid", "Dashed", "Dotted", "Dash dot", "Long dash", "Dash dot dot"};
static_assert(std::size(kStandardStyleNames) == std::size(kStandardStyles));

bool SameStyle(const tagDashStyleStr& listed, const tagDashStyleStr& style) {
  if (listed.type != style.type || listed.count != style.count) return false;
  for (int i = 0; i < listed.count; ++i) {
    // Only a listed -1.0 is a wildcard. Listed {-1.0, 1.5} accepts {0.5, 1.5} but not {0.5, 2.0},
    // and other lengths must be exactly equal. Lengths beyond count are not compared.
    if (listed.lengths[i] != -1.0 && listed.lengths[i] != style.lengths[i]) return false;
  }
  return true;
}

}  // namespace

std::span<const tagDashStyleStr> StandardDashStyles() { return kStandardStyles; }

const char* StandardDashStyleName(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < std::size(kStandardStyleNames) ? kStandardStyleNames[index]
                                                                                         : nullptr;
}

int FindStandardDashStyle(const tagDashStyleStr& style) {
  const auto styles = StandardDashStyles();
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (SameStyle(styles[i], style)) return static_cast<int>(i);
  }
  return -1;
}
