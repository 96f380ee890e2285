// The default number format of user texts: at most six decimals, trailing
// zeros dropped, and a number that is not finite refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/textkit/user_text.h"

namespace {

TEST(UserTextNumberTest, AtMostSixDecimalsWithoutTrailingZeros) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{12.0, "12"},         {1.5, "1.5"},   {1.23456789, "1.234568"}, {-0.0000001, "0"},
                        {-2.25, "-2.25"},     {0.0, "0"},     {1e6, "1000000"},         {0.1 + 0.2, "0.3"}};
  for (const Case& each : cases) {
    GUserText text;
    ASSERT_EQ(text.FormatNumber(each.value), S_OK);
    EXPECT_EQ(text.Narrow(), each.text) << each.value;
  }
}

TEST(UserTextNumberTest, ANumberThatIsNotFiniteLeavesTheTextAsItWas) {
  GUserText text("kept");
  EXPECT_EQ(text.FormatNumber(std::numeric_limits<double>::quiet_NaN()), E_INVALIDARG);
  EXPECT_EQ(text.FormatNumber(std::numeric_limits<double>::infinity()), E_INVALIDARG);
  EXPECT_EQ(text.Narrow(), "kept");
}

}  // namespace
