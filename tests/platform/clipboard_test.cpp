// The clipboard: who may put data there, who frees the blocks, and what is
// traced.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/trace.h"
#include "platform/win32/clipboard.h"

namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::ResetClipboard(); }
  static HGLOBAL Text(const char* text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
    GlobalUnlock(block);
    return block;
  }
  platform::TraceRecorder trace_;
};

TEST_F(ClipboardTest, TextHandedOverIsTracedAndStaysTheClipboards) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = Text("90");
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_EQ(GlobalFree(block), block);  // the clipboard holds it
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "90");
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(trace_.TextsOf("clipboard"), std::vector<std::string>{"90"});
}

TEST_F(ClipboardTest, DataIsRefusedUnlessTheCallerOpenedAndEmptiedIt) {
  HGLOBAL block = Text("1");
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // one opener at a time
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();
  EXPECT_EQ(GlobalFree(block), nullptr);  // still the caller's to free
  EXPECT_TRUE(trace_.TextsOf("clipboard").empty());
}

TEST_F(ClipboardTest, TextPutThereByAnotherProgramIsReadButNotTraced) {
  platform::PutClipboardText("12.5");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "12.5");
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)))), u"12.5");
  CloseClipboard();
  EXPECT_TRUE(trace_.TextsOf("clipboard").empty());
  // Asked without opening it, as a menu's state is.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  platform::ResetClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace
