// The style-name rules in their order: a name at all, at most 253
// characters, none of ; \ { }, and not a name already taken (exactly, so
// a name differing only in case is free).
#include "sheets/style_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StyleNameCheckTest, EachRuleRefusesWithItsMessage) {
  const std::vector<std::string_view> taken = {"Normal", "Dashed"};
  const std::string longest(kLongestStyleName, 'a');
  const std::string tooLong(kLongestStyleName + 1, 'b');
  const struct {
    const char* meaning;
    std::string name;
    int refusal;
  } cases[] = {
      {"empty", "", kStyleNameEmpty},
      {"254 characters", tooLong, 12286},
      {"253 characters", longest, 0},
      {"a semicolon", "a;b", 12284},
      {"a backslash", "x\\y", 12284},
      {"an opening brace", "{q", 12284},
      {"a closing brace at the end", "q}", 12284},
      {"a slash", "a/b", 0},
      {"a taken name", "Normal", 12288},
      {"a taken name in other letter case", "normal", 0},
      {"a prefix of a taken name", "Dash", 0},
      // The longer rule comes first: too long and reserved gives the length's message.
      {"too long with a brace", tooLong + "{", 12286},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(StyleNameRefusal(each.name, taken), each.refusal) << each.meaning;
  }
}

}  // namespace
