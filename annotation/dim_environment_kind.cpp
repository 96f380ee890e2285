// The environment kind from the same registry value the dimension ribbon
// reads its layout from.
#include "annotation/dim_environment_kind.h"

#include <string>

#include "annotation/dim_ribbon_template.h"

namespace {

// Maps a registry text to an environment kind by exact, case-sensitive comparison, so "part" gives
// kDimOtherEnvironment.
struct NamedKind {
  const char* value;
  int kind;
};

constexpr NamedKind kNamedKinds[] = {
    {"PELN", kDimPeln}, {"DETAIL", kDimDetail}, {"PART", kDimPart}, {"MDRAFT", kDimMdraft}, {"ADRAFT", kDimAdraft},
};

}  // namespace

int DimEnvironmentKindNamed(std::string_view value) {
  for (const NamedKind& named : kNamedKinds) {
    if (value == named.value) return named.kind;
  }
  return kDimOtherEnvironment;
}

HRESULT ReadDimEnvironmentKind(int* kind) {
  if (kind == nullptr) return E_POINTER;
  *kind = kDimOtherEnvironment;
  std::string value;
  const HRESULT result = ReadDimRibbonValue(&value);
  // After a failed read the caller still gets kDimOtherEnvironment, set beforehand, along with the
  // failure code.
  if (SUCCEEDED(result)) *kind = DimEnvironmentKindNamed(value);
  return result;
}
