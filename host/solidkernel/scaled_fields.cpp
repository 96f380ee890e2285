// The layout table of the geometry records, as the save format gives them
// after each record's common leading fields.
#include "host/solidkernel/scaled_fields.h"

#include <array>

namespace {

using S = FieldStep;

constexpr std::array kPoint{S::kPosition};
constexpr std::array kStraight{S::kPosition, S::kDirection, S::kLengthInterval};
// Centre, normal, major axis, radius ratio.
constexpr std::array kEllipse{S::kPosition, S::kDirection, S::kVector, S::kPlain};
// Root, normal, u derivative: its length is the parameter's length unit.
constexpr std::array kPlane{S::kPosition, S::kDirection, S::kVector};
// The base ellipse, then sine and cosine of the half angle, then the u
// parameter's length unit.
constexpr std::array kCone{S::kPosition, S::kDirection, S::kVector, S::kPlain, S::kOptionalInterval,
                           S::kPlain,    S::kPlain,     S::kLength};
constexpr std::array kSphere{S::kPosition, S::kLength};
constexpr std::array kTorus{S::kPosition, S::kDirection, S::kLength, S::kLength};
// Rotation rows, then the translation.
constexpr std::array kTransform{S::kPlain, S::kPlain, S::kPlain, S::kPlain,   S::kPlain,
                                S::kPlain, S::kPlain, S::kPlain, S::kPlain,   S::kPosition};

struct Layout {
  std::string_view type;
  std::span<const FieldStep> steps;
};

constexpr std::array kLayouts{
    Layout{"point", kPoint},   Layout{"straight", kStraight}, Layout{"ellipse", kEllipse},
    Layout{"plane", kPlane},   Layout{"cone", kCone},         Layout{"sphere", kSphere},
    Layout{"torus", kTorus},   Layout{"transform", kTransform},
};

// The edge is not here: its parameters are lengths on a straight.
constexpr std::array<std::string_view, 9> kTopology{"body", "lump",  "shell", "subshell", "face",
                                                    "loop", "coedge", "wire",  "vertex"};

}  // namespace

std::optional<std::span<const FieldStep>> ScaledFieldsOf(std::string_view typeName) {
  for (const Layout& layout : kLayouts) {
    if (layout.type == typeName) return layout.steps;
  }
  return std::nullopt;
}

bool HasNoLengths(std::string_view typeChain) {
  if (typeChain == "attrib" || typeChain.ends_with("-attrib")) return true;
  for (std::string_view type : kTopology) {
    if (typeChain == type) return true;
  }
  return false;
}
