// What a placement command reads on each activation: the locate cursor of
// the tolerance zone, chosen apart for the grey sheet, and the intent zone
// in world units.
#include <gtest/gtest.h>

#include <string>

#include "framework/locate/view_conversions.h"
#include "framework/preferences/relation_prefs.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "tests/framework/place_fixture.h"

namespace {

// Adds two helpers to the placement fixture: one writes the sheet colour into the preferences, the
// other activates the command and reads back from the trace which cursor that selected.
class PlaceCursorTest : public PlaceTest {
 protected:
  void SetSheetColor(COLORREF color) {
    auto& values = application_->preferences().stores[0]->Open(platform::Utf8ToUtf16("Options-Color"))->values();
    VARIANT useSystem{};
    useSystem.vt = VT_BOOL;
    useSystem.boolVal = 0;
    ASSERT_EQ(values.Set(platform::Utf8ToUtf16("SheetUseSysColor"), useSystem), S_OK);
    VARIANT sheet{};
    sheet.vt = VT_I4;
    // The colour is stored as a signed 32-bit integer, so the COLORREF is cast to fit the
    // variant's VT_I4 member.
    sheet.lVal = static_cast<LONG>(color);
    ASSERT_EQ(values.Set(platform::Utf8ToUtf16("Sheet"), sheet), S_OK);
  }
  // The cursor the command's activation made current.
  std::string CursorOfActivation() {
    // The recorder has to exist before the activation to catch its trace. The texts are taken
    // before Deactivate so that nothing it traces is mixed in, and an empty string stands for no
    // cursor at all.
    platform::TraceRecorder recorder;
    command()->Activate(1);
    const auto cursors = recorder.TextsOf("cursor");
    command()->Deactivate(1);
    return cursors.empty() ? std::string() : cursors.front();
  }
};

TEST_F(PlaceCursorTest, TheToleranceZoneChoosesTheLocateCursorAndTheGreySheetItsOwnSet) {
  struct Case {
    LONG zone;
    COLORREF sheet;
    const char* cursor;
  };
  // On the white sheet the number is 128 plus the zone, so 3 gives 131 and 12 gives 140. On the
  // grey sheet it is 138 plus the zone, so 3 gives 141. The last case is one step off the grey and
  // gets the ordinary set, so the colour has to match exactly.
  const Case cases[] = {
      {3, 0xFFFFFF, "2D.RSL#131"}, {7, 0xFFFFFF, "2D.RSL#135"}, {12, 0xFFFFFF, "2D.RSL#140"},
      {3, 0x808080, "2D.RSL#141"}, {12, 0x808080, "2D.RSL#150"}, {12, 0x808081, "2D.RSL#140"},
  };
  // Initialized once for all cases, so a changed cursor proves the preferences are read again at
  // each activation.
  ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Place"), S_OK);
  for (const Case& each : cases) {
    ASSERT_EQ(SkRelationPrefs().SetToleranceZone(each.zone), S_OK);
    SetSheetColor(each.sheet);
    EXPECT_EQ(CursorOfActivation(), each.cursor) << "zone " << each.zone << ", sheet " << std::hex << each.sheet;
  }
}

TEST_F(PlaceCursorTest, TheIntentZoneIsReadInWorldUnitsAtEachActivation) {
  ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Place"), S_OK);
  // Two different values on one command show that the second activation does not keep the zone of
  // the first.
  for (const LONG pixels : {4, 9}) {
    ASSERT_EQ(SkRelationPrefs().SetIntentZone(pixels), S_OK);
    command()->Activate(1);
    double expected = 0.0;
    ASSERT_EQ(ConvertPixelsToWorldQI(application_->view().Unknown(), static_cast<int>(pixels), &expected), S_OK);
    // Guards the comparison that follows, which would also hold if both sides were zero.
    EXPECT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(command_->intentZone(), expected) << pixels << " pixels";
    command()->Deactivate(1);
  }
}

}  // namespace
