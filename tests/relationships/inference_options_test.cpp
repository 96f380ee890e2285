// The inference menu toggles and the options sheet on a fresh preference
// store: the setting texts each writes, as the user runs them from the host.
#include <algorithm>
#include <map>

#include "framework/preferences/pref_keys.h"
#include "host/prefs/preference_store.h"
#include "platform/win32/gdi.h"
#include "tests/relationships/relationship_fixture.h"

namespace {

// Setting texts are "order,infer,remember,name".
constexpr std::size_t kInferAt = 1;
constexpr std::size_t kRememberAt = 2;

// Entries of the kinds these tests write, by their class identifier text.
constexpr const char* kLevelClass = "{58088BC1-C44C-47F7-B252-5694F1E8AE7E}";
constexpr const char* kPlumbClass = "{7126B0F9-7F0A-4E7C-9DDC-46F13A89EAFD}";
constexpr const char* kKeyPointClass = "{06853A2E-88DF-44E1-BB55-325C27BD0CEC}";
constexpr const char* kHorizontalClass = "{2BE2CF66-E9FF-4563-8F50-BB85C1788EE5}";
constexpr const char* kVerticalClass = "{4B27E53B-A943-4F46-860A-2DC6D6FB1A5D}";

class InferenceOptionsTest : public RelationshipScriptTest {
 protected:
  // Every stored text of a section of the first store, by key.
  std::map<std::string, std::string> Section(const char* name) {
    std::map<std::string, std::string> texts;
    for (const auto& each : application_->preferences().stores[0]->sections()) {
      if (each.name != platform::Utf8ToUtf16(name)) continue;
      for (const auto& entry : each.section->values().entries()) {
        const VARIANT& value = entry.value;
        texts[platform::Utf16ToUtf8(entry.key)] =
            value.vt == VT_BSTR ? platform::Utf16ToUtf8(value.bstrVal) : std::to_string(value.lVal);
      }
    }
    return texts;
  }
  static char Token(const std::string& text, std::size_t index) { return text.at(index * 2); }
};

TEST_F(InferenceOptionsTest, RememberWritesEveryKindOnceFromTheFreshDefaults) {
  ASSERT_EQ(Run("run KestrovaMenuToggle TOOLS_REMEMBER_CNSTR\n"), "");
  // Nineteen kinds: three key-point entries and fourteen classes, as 5/6 and 8/9 share theirs.
  const auto smart = Section(kSmartConstrsSection);
  const auto keyPoints = Section(kRelationSection);
  EXPECT_EQ(smart.size(), 14u);
  EXPECT_EQ(keyPoints.size(), 3u);
  for (const auto& [key, text] : smart) EXPECT_EQ(Token(text, kRememberAt), '0') << key;
  for (const auto& [key, text] : keyPoints) EXPECT_EQ(Token(text, kRememberAt), '0') << key;
  // Only the remember token changed: the defaults' infer flags stay.
  EXPECT_EQ(keyPoints.at("EndPoint"), "0,1,0,EndPoint");
  EXPECT_EQ(keyPoints.at("MidPoint"), "0,0,0,MidPoint");
  ASSERT_EQ(Run("run KestrovaMenuToggle TOOLS_REMEMBER_CNSTR\n"), "");
  for (const auto& [key, text] : Section(kSmartConstrsSection)) EXPECT_EQ(Token(text, kRememberAt), '1') << key;
}

TEST_F(InferenceOptionsTest, AlignmentWritesBothAlignmentClassesAndNothingElse) {
  ASSERT_EQ(Run("run KestrovaMenuToggle TOOLS_ALIGNHORIZONTALORVERTICAL\n"), "");
  const auto smart = Section(kSmartConstrsSection);
  EXPECT_EQ(smart, (std::map<std::string, std::string>{{kLevelClass, std::string("8,0,1,") + kLevelClass},
                                                       {kPlumbClass, std::string("9,0,1,") + kPlumbClass}}));
}

TEST_F(InferenceOptionsTest, AToggleWithoutAnEntryWritesNothing) {
  ASSERT_EQ(Run("run KestrovaMenuToggle\nrun KestrovaMenuToggle NO_SUCH_ENTRY\n"), "");
  EXPECT_TRUE(Section(kSmartConstrsSection).empty());
  EXPECT_TRUE(Section(kRelationSection).empty());
}

struct KeyPointBoxCase {
  const char* boxes;  // dialog statements for the end, mid and centre boxes
  char inferred;
};

TEST_F(InferenceOptionsTest, TheKeyPointClassIsInferredWhileAnyKeyPointBoxIsChecked) {
  const KeyPointBoxCase cases[] = {
      {"dialog set 1359 0\ndialog set 1385 0\n", '0'},
      {"dialog set 1359 0\ndialog set 1385 1\n", '1'},
      {"dialog set 1359 0\ndialog set 1385 0\ndialog set 1371 1\n", '1'},
  };
  // Each case starts from what the one before stored.
  for (const KeyPointBoxCase& each : cases) {
    SCOPED_TRACE(each.boxes);
    ASSERT_EQ(Run(std::string(each.boxes) + "dialog press OK\nrun KestrovaDlg\n"), "");
    const std::string text = Section(kSmartConstrsSection).at(kKeyPointClass);
    EXPECT_EQ(Token(text, kInferAt), each.inferred);
    // Made from kind 1's order and remember flag when it was missing.
    EXPECT_EQ(text, std::string("0,") + each.inferred + ",1," + kKeyPointClass);
  }
}

// A check box takes 0 or 1 as a person checks or clears it; anything else
// is reported and the box keeps its state.
TEST_F(InferenceOptionsTest, ACheckBoxSetToNeitherZeroNorOneKeepsItsState) {
  ASSERT_EQ(Run("dialog set 1412 2\ndialog press OK\nrun KestrovaDlg\n"), "");
  const std::vector<std::string> shown = trace_.TextsOf("dialog");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "1412 takes 0 or 1"), shown.end());
  EXPECT_EQ(Token(Section(kSmartConstrsSection).at(kHorizontalClass), kInferAt), '1') << "still checked";
}

TEST_F(InferenceOptionsTest, TheHorizontalAndVerticalBoxWritesBothLineClasses) {
  ASSERT_EQ(Run("dialog set 1412 0\ndialog press OK\nrun KestrovaDlg\n"), "");
  const auto smart = Section(kSmartConstrsSection);
  EXPECT_EQ(smart.at(kHorizontalClass), std::string("3,0,1,") + kHorizontalClass);
  EXPECT_EQ(smart.at(kVerticalClass), std::string("4,0,1,") + kVerticalClass);
}

TEST_F(InferenceOptionsTest, ZonesAreWrittenOnlyByTheOkOfAShownCursorPage) {
  ASSERT_EQ(Run("dialog press OK\nrun KestrovaDlg\n"), "");
  EXPECT_EQ(Section(kRelationSection).count("ToleranceZone"), 0u) << "the cursor page was never shown";
  ASSERT_EQ(Run("dialog set 1576 12\ndialog set 1257 1\ndialog press OK\nrun KestrovaDlg\n"), "");
  const auto options = Section(kRelationSection);
  EXPECT_EQ(options.at("IntentZone"), "12");
  EXPECT_EQ(options.at("ToleranceZone"), "4");
  EXPECT_EQ(options.at("ShowRelationshipOnPause"), "1");
}

// The preview redraws at each change of the locate zone; every bitmap it
// takes, the cursor's mask among them, goes again after each paint.
TEST_F(InferenceOptionsTest, TheCursorPreviewKeepsNoBitmapOfItsPaints) {
  ASSERT_EQ(Run("dialog page 1\ndialog set 1575 9\ndialog press CANCEL\nrun KestrovaDlg\n"), "");
  const std::size_t before = platform::LiveGdiObjectCount();
  ASSERT_EQ(Run("dialog page 1\ndialog set 1575 5\ndialog set 1575 12\ndialog set 1575 20\ndialog press CANCEL\n"
                "run KestrovaDlg\n"),
            "");
  EXPECT_EQ(platform::LiveGdiObjectCount(), before);
}

// The person looks at the relationships page: what its frame 1308 shows
// after a paint, the centre's picture (a circle with its centre marked).
class PageLooker : public platform::ModalDriver {
 public:
  COLORREF marked = CLR_INVALID;
  COLORREF corner = CLR_INVALID;
  void Opened(platform::ModalWindow&, int) override {}
  void Drive(platform::ModalWindow& window) override {
    const HWND frame = window.ShowControl(1308);
    if (frame == nullptr) return;
    const HWND page = GetParent(frame);
    SendMessage(page, WM_PAINT, 0, 0);
    RECT place;
    GetWindowRect(frame, &place);
    ScreenToClient(page, reinterpret_cast<POINT*>(&place.left));
    const HDC dc = GetDC(page);
    marked = GetPixel(dc, place.left + 7, place.top + 8);
    corner = GetPixel(dc, place.left, place.top);
    ReleaseDC(page, dc);
  }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}
};

TEST_F(InferenceOptionsTest, EachCheckBoxHasThePictureOfItsRelationship) {
  sketch_host::ScriptRunner runner(*application_.Get());
  PageLooker looker;
  platform::SetModalDriver(&looker);
  EXPECT_EQ(runner.Execute(sketch_host::ParseScript("run KestrovaDlg\n").front()), "");
  platform::SetModalDriver(nullptr);
  EXPECT_EQ(looker.marked, RGB(0, 0, 0));
  EXPECT_EQ(looker.corner, RGB(255, 255, 255));
}

}  // namespace
