// The table of dash types.
#include "host/render/dash_types.h"

namespace host {
namespace {

constexpr double kDashed[] = {6.0, -3.0};
constexpr double kDotted[] = {2.0, -2.0};
constexpr double kDashDotted[] = {8.0, -3.0, 2.0, -3.0};

}  // namespace

std::span<const double> DashOfType(SHORT dashType) {
  switch (dashType) {
    case 0: return {};
    case 1: return kDashed;
    case 2: return kDotted;
    default: return kDashDotted;
  }
}

}  // namespace host
