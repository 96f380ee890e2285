// The locate cursor of the fill and measure commands: one per tolerance
// zone, from a second table on a grey sheet.
#include "tests/placement/placement_script_fixture.h"

namespace {

using FillMeasureCursorTest = PlacementScriptTest;

TEST_F(FillMeasureCursorTest, TheZoneAndTheSheetChooseTheCursor) {
  struct Case {
    int zone;
    bool grey;
    const char* cursor;
  };
  // The cursor id is the zone plus 128 on a white sheet and plus 138 on a grey one, so zone 12
  // gives 140 or 150. The two zones check both ends of each run of ids.
  const Case cases[] = {
      {3, false, "2D.RSL#131"}, {12, false, "2D.RSL#140"}, {3, true, "2D.RSL#141"}, {12, true, "2D.RSL#150"}};
  for (const char* command : {"Fill_Command", "MeasureDist_Command"}) {
    for (const Case& c : cases) {
      // The trace is emptied first, so that the front cursor below is this command's first and not
      // one left from the round before.
      trace_.Clear();
      // 8421504 is 0x808080, a middle grey, and 16777215 is white.
      const std::string sheet =
          c.grey ? "pref 0 Options-Color SheetUseSysColor false\npref 0 Options-Color Sheet 8421504\n"
                 : "pref 0 Options-Color Sheet 16777215\n";
      ASSERT_EQ(Run(std::string(kView) + sheet + "pref 0 Kestrova ToleranceZone " + std::to_string(c.zone) + "\nrun " +
                    command + "\n"),
                "");
      const std::vector<std::string> cursors = trace_.TextsOf("cursor");
      ASSERT_FALSE(cursors.empty()) << command;
      EXPECT_EQ(cursors.front(), c.cursor) << command << " zone " << c.zone;
      ASSERT_EQ(Run("key ESCAPE\n"), "");
    }
  }
}

}  // namespace
