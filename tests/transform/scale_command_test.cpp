// The scale command driven as a user does: the reference length it starts
// with, and a reference taken from two points once the length is cleared.
#include "tests/placement/placement_script_fixture.h"

namespace {

using ScaleCommandTest = PlacementScriptTest;

// One line from (3, 1) to (4, 1), selected by a click.
constexpr const char* kLineSelected =
    "run Line_Command\nmove 3 1\nclick 3 1\nmove 4 1\nclick 4 1\nrclick 4 1\n"
    "run Scale_Command\nmove 3.5 1\nclick 3.5 1\n";

// A sixth of the smaller view side, rounded to a quarter of a millimetre;
// a view too small for a quarter keeps the length unrounded.
TEST_F(ScaleCommandTest, StartsWithASixthOfTheViewRoundedToAQuarterUnit) {
  struct Case {
    const char* view;
    const char* shown;
  };
  const Case cases[] = {
      {"view 800 600 0.013 -4 -3\n", "1.25 mm"},  // 100 pixels are 1.3
      {"view 800 600 0.0001 -4 -3\n", "0.01 mm"},  // 0.01 rounds to no quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    ASSERT_EQ(Run(std::string(c.view) + "run Scale_Command\n"), "");
    EXPECT_EQ(FieldText(1198), c.shown);
  }
}

// Clearing the reference length after the centre asks for it by a point: a
// point 2 from the centre makes it 2, and a point 6 away then scales by 3.
TEST_F(ScaleCommandTest, AClearedReferenceIsTakenFromAPoint) {
  ASSERT_EQ(Run(std::string("view 800 600 0.02 -8 -6\n") + kLineSelected +
                "move 1 1\nclick 1 1\nwithdraw 1198\nmove 3 1\nclick 3 1\nmove 1 7\n"),
            "");
  EXPECT_EQ(FieldText(1198), "2.00 mm");
  EXPECT_EQ(FieldText(1194), "3.00");
  ASSERT_EQ(Run("click 1 7\n"), "");
  const nlohmann::json line = Elements("line")[0];
  EXPECT_NEAR(line["start"][0].get<double>(), 7.0, 1e-9);
  EXPECT_NEAR(line["end"][0].get<double>(), 10.0, 1e-9);
}

}  // namespace
