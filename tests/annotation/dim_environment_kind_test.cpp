// The parameter sheet's environment kind by the registry value's name:
// each name exactly, anything else the kind of the unknown environments.
#include <gtest/gtest.h>

#include "annotation/dim_environment_kind.h"

namespace {

TEST(DimEnvironmentKindTest, EachNameGivesItsKindComparedExactly) {
  const struct {
    const char* value;
    int kind;
  } cases[] = {{"PELN", kDimPeln},   {"DETAIL", kDimDetail},          {"PART", kDimPart},
               {"MDRAFT", kDimMdraft}, {"ADRAFT", kDimAdraft},        {"detail", kDimOtherEnvironment},
               {"", kDimOtherEnvironment}, {"PART ", kDimOtherEnvironment}};
  for (const auto& each : cases) EXPECT_EQ(DimEnvironmentKindNamed(each.value), each.kind) << '"' << each.value << '"';
}

}  // namespace
