// The modify-dimension ribbon as the user meets it: selected dimensions
// under the select tool show their common value, and no value when they
// differ in kind.
#include <gtest/gtest.h>

#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

// Builds one line element in the saved-document JSON form. Braced pairs that start with a string
// become object members, while number pairs such as the start point stay two-number arrays.
json Line(int id, double x0, double y0, double x1, double y1) {
  return {{"id", id},
          {"kind", "line"},
          {"owner", 0},
          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
          {"geometry", {{"start", {x0, y0}}, {"end", {x1, y1}}}}};
}

// Points go in as given and the second one doubles as the pick, so a caller must pass at least
// two. The line argument is the id of the measured element.
json Dimension(int id, int line, const char* measures, const json& points, double value) {
  return {{"id", id},
          {"kind", "dimension"},
          {"owner", 0},
          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
          {"geometry",
           {{"driving", true},
            {"elements", {line}},
            {"measures", measures},
            {"picks", {points[1]}},
            {"points", points},
            {"secondFlag", false},
            {"value", value}}}};
}

class ModDimRibbonTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because application_ is used straight after it.
    PlacementScriptTest::SetUp();
    // Both slanted lines are 40 long: 40·cos 30° = 34.64 and 40·sin 30° = 20, while 40·cos 45° and
    // 40·sin 45° are both 28.28. The angle values below are the same 30° and 45° in radians.
    const double c30 = 34.64101615137755, s30 = 20.0, c45 = 28.284271247461902;
    const json elements = {
        Line(1, 0, 0, c30, s30),
        Line(2, 0, 0, c45, c45),
        Line(5, 0, -20, 40, -20),
        Dimension(3, 1, "line-angle", {{0.0, 0.0}, {40.0, 0.0}, {c30, s30}}, 0.5235987755982988),
        Dimension(4, 2, "line-angle", {{0.0, 0.0}, {40.0, 0.0}, {c45, c45}}, 0.7853981633974483),
        Dimension(6, 5, "length", {{0.0, -20.0}, {40.0, -20.0}}, 40.0),
    };
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", 7}}, &error))
        << error;
    ASSERT_EQ(Run("view 400 300 0.25 -10 -30\nrun NWArrow2d_Command\n"), "");
  }
};

TEST_F(ModDimRibbonTest, TwoAnglesOfOneKindShowZeroAndStayEditable) {
  // The angles are 30° and 45°, so the kind agrees but the value does not. The field then reads
  // zero instead of either angle, and both controls stay enabled.
  ASSERT_EQ(Run("select 3 4\n"), "");
  EXPECT_EQ(FieldText(1283), "0.00°");
  EXPECT_TRUE(FieldEnabled(1283));
  EXPECT_TRUE(FieldEnabled(1259));
}

TEST_F(ModDimRibbonTest, ALengthPickedWithTheAnglesLeavesNoCommonValue) {
  // Element 6 is a length of 40 among two angles. With mixed kinds the value and precision fields
  // are both disabled.
  ASSERT_EQ(Run("select 3 4 6\n"), "");
  EXPECT_FALSE(FieldEnabled(1283));
  EXPECT_FALSE(FieldEnabled(1259));
}

}  // namespace
