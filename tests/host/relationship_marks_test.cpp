// The views mark each relationship beside the points it relates while the
// option "ConstraintDisplay" is on, and show none while it is off.
#include "tests/host/relations_fixture.h"

#include "host/prefs/iz_preference_section.h"
#include "host/prefs/iz_preference_store.h"
#include "platform/com/bstr.h"
#include "tests/fixtures/window_pixels.h"

namespace relations_test {
namespace {

// Joins two lines by a relationship and counts black pixels in a square beside their shared point
// to tell whether its mark is drawn. The option is written through the application's first
// preference store between counts, and each count makes a fresh repaint, so it shows the option as
// last set.
constexpr DWORD kBlack = RGB(0, 0, 0);

class RelationshipMarksTest : public RelationsTest {
 protected:
  // Black pixels in the glyph's place beside the joint of the two lines.
  int MarkPixels() {
    const std::vector<DWORD> pixels = FreshRepaint(application().view());
    const POINT joint = application().view().ToPixel(10, 20);
    int black = 0;
    // Fifteen by fifteen pixels above and to the right of the joint, where neither line runs: one
    // arrives from the left and the other falls away to the lower right.
    for (int y = joint.y - 19; y < joint.y - 4; ++y) {
      // Pixels lie row by row, 800 to a row.
      for (int x = joint.x + 4; x < joint.x + 19; ++x) black += pixels[static_cast<std::size_t>(y * 800 + x)] == kBlack;
    }
    return black;
  }
  void SetConstraintDisplay(bool on) {
    ComPtr<IUnknown> store;
    ASSERT_EQ(application().GetFirstPreferenceStore(store.Out()), S_OK);
    ComPtr<IUnknown> section;
    VARIANT name{};
    name.vt = VT_BSTR;
    name.bstrVal = platform::BstrFromUtf8("Kestrova");
    const auto preferences = host::QueryPtr<IZPreferenceStore>(store.Get());
    // The test writes the option twice, so a section that Add will not make again is fetched by
    // name.
    if (FAILED(preferences->Add(name.bstrVal, section.Out()))) preferences->Item(name, section.Out());
    VariantClear(&name);
    VARIANT key{};
    key.vt = VT_BSTR;
    key.bstrVal = platform::BstrFromUtf8("ConstraintDisplay");
    VARIANT value{};
    value.vt = VT_BOOL;
    value.boolVal = on ? 1 : 0;
    ASSERT_TRUE(section);
    EXPECT_EQ(host::QueryPtr<IZPreferenceSection>(section.Get())->SetValue(key, value), S_OK);
    VariantClear(&key);
  }
};

TEST_F(RelationshipMarksTest, AConnectionIsMarkedWhileTheOptionIsOn) {
  auto* a = Line({0, 20}, {10, 20});
  auto* b = Line({10, 20}, {20, 10});
  EXPECT_EQ(MarkPixels(), 0) << "no relationship, no mark";
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), nullptr), S_OK);
  EXPECT_GT(MarkPixels(), 10) << "on when never written";
  SetConstraintDisplay(false);
  EXPECT_EQ(MarkPixels(), 0);
  SetConstraintDisplay(true);
  EXPECT_GT(MarkPixels(), 10);
}

}  // namespace
}  // namespace relations_test
