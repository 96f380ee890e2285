// The line-style type's preview: sample lines of no document when nothing is
// selected, otherwise the selected elements that take line styles; a preview
// begun again lets the first go, and an ended one leaves nothing behind. The
// pictures are written as PNG files to look at.
#include <gtest/gtest.h>

#include <fstream>

#include "host/render/png_writer.h"
#include "host/control/standard_controls.h"
#include "platform/win32/gdi.h"
#include "sheets/edit_line_style.h"
#include "tests/editing/element_json.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

// Runs the line-style type's preview inside a plain window and checks what it traces, draws and
// leaves behind. SetUp loads two lines, creates the parent window and takes the IZStyleType
// interface through which the tests begin and end previews. A running preview is one child of that
// parent, which is how the pictures are read and how leftovers are counted.
constexpr const char* kWindowClass = "LineStylePreviewTest";

int ChildCount(HWND window) {
  int count = 0;
  // Only direct children are counted: GW_CHILD gives the first and GW_HWNDNEXT walks its siblings,
  // so a window nested inside the preview would not show here.
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++count;
  return count;
}

class LineStylePreviewTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    json red = LineJson(1, 0, 0, 10, 0);
    red["style"]["color"] = RGB(255, 0, 0);
    red["style"]["width"] = 1.0;
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"},
                                    {"elements", {red, LineJson(2, 0, 10, 10, 5)}},
                                    {"nextId", 3}},
                                   &error))
        << error;
    RegisterPlainWindowClass(kWindowClass);
    window_ = CreateWindowEx(0, kWindowClass, "", WS_VISIBLE, 0, 0, 160, 90, nullptr, 0, nullptr, nullptr);
    type_ = new EditLineStyle;
    ASSERT_EQ(type_->InternalQueryInterface(IZStyleType::iid, reinterpret_cast<void**>(&styleType_)), S_OK);
    // From here styleType_ holds the object and the reference from creation is given back. type_
    // owns nothing and is not to be used once TearDown has released styleType_.
    type_->InternalRelease();
  }
  void TearDown() override {
    styleType_->Release();
    DestroyWindow(window_);
    PlacementScriptTest::TearDown();
  }
  // The preview object's window, the one child of the test's window.
  std::string PreviewPng(const char* name) {
    const HWND shown = GetWindow(window_, GW_CHILD);
    EXPECT_NE(shown, nullptr);
    HDC dc = GetDC(shown);
    const std::string png = host::EncodePng(platform::ReadRaster(dc));
    ReleaseDC(shown, dc);
    // Binary mode matters: text mode on Windows would turn each newline byte of the PNG into two
    // and spoil the picture.
    std::ofstream(::testing::TempDir() + name, std::ios::binary) << png;
    return png;
  }

  HWND window_ = nullptr;
  EditLineStyle* type_ = nullptr;
  IZStyleType* styleType_ = nullptr;
};

TEST_F(LineStylePreviewTest, NothingSelectedShowsSampleLinesTheDocumentNeverGains) {
  ASSERT_EQ(styleType_->BeginPreview(window_, nullptr), S_OK);
  EXPECT_EQ(trace_.TextsOf("preview"), (std::vector<std::string>{"4 lines"}));
  // Counted while the preview is still up and again after its end, so sample lines added to the
  // document only for a while would be caught too.
  EXPECT_EQ(ElementCount(), 2u);
  EXPECT_FALSE(PreviewPng("line_style_preview_samples.png").empty());
  ASSERT_EQ(styleType_->EndPreview(), S_OK);
  EXPECT_EQ(ElementCount(), 2u);
}

TEST_F(LineStylePreviewTest, ASelectionShowsItsElements) {
  ASSERT_EQ(Run("select 1 2\n"), "");
  ASSERT_EQ(styleType_->BeginPreview(window_, nullptr), S_OK);
  // With a selection the trace lists element ids, where the samples gave a count of lines.
  EXPECT_EQ(trace_.TextsOf("preview"), (std::vector<std::string>{"1 2"}));
  EXPECT_FALSE(PreviewPng("line_style_preview_selection.png").empty());
  ASSERT_EQ(styleType_->EndPreview(), S_OK);
}

TEST_F(LineStylePreviewTest, ABegunPreviewLetsTheFirstGoAndAnEndedOneLeavesNothing) {
  ASSERT_EQ(styleType_->BeginPreview(window_, nullptr), S_OK);
  // No EndPreview comes between, so the second call itself has to drop the first preview; a
  // leftover would make the count 2.
  ASSERT_EQ(styleType_->BeginPreview(window_, nullptr), S_OK);
  EXPECT_EQ(ChildCount(window_), 1) << "the first preview object and its window are gone";
  ASSERT_EQ(styleType_->EndPreview(), S_OK);
  EXPECT_EQ(ChildCount(window_), 0);
}

}  // namespace
