// The part environment's host classes, made by class identifier (profiles
// and profile sets; their 2D drawings are the application's documents), and
// the recompute routine that places a profile on its plane.
#pragma once

#include <span>

#include "host/elements/element_kinds.h"

namespace host {

inline constexpr char kProfileRecomputeRoutine[] = "ZProfileRecompute";

std::span<const ElementKind> PartEnvironmentClasses();
void RegisterProfileRecompute();

}  // namespace host
