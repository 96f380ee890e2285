// The ANSI code page (UTF-8 here) to wide text and back: sizes asked first,
// terminators counted when the length is -1, and too-small buffers refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/clipboard_formats.h"
#include "platform/win32/code_pages.h"
#include "platform/win32/errors.h"

namespace {

// Converts one short text from bytes to UTF-16 and back, then checks the numbers given to
// clipboard format names. Each direction is first asked for its size with a null buffer and then
// run into a real one. The narrow half reads the wide text made by the first half, so the order of
// the steps matters.
TEST(CodePages, ConvertBothWaysWithTheSizesTheOriginalGives) {
  const char* text = "caf\xC3\xA9";  // five bytes, four characters
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 5, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0), 5);
  WCHAR wide[8] = {};
  ASSERT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, 8), 5);
  EXPECT_EQ(std::u16string(wide), u"caf\u00E9");
  // There is room for 3 of the 4 characters, and the answer is 0, not a partial count. The refused
  // calls must not spoil the text in wide, which is converted back below.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, 5, wide, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(1252, 0, text, 5, wide, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  char narrow[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 4, nullptr, 0, nullptr, nullptr), 5);
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, 8, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(narrow), text);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 4, narrow, 4, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, nullptr, 4, narrow, 8, nullptr, nullptr), 0);
}

TEST(ClipboardFormats, OneNumberPerNameWithoutRegardToCase) {
  const UINT format = RegisterClipboardFormatA("AcisTopo");
  EXPECT_GE(format, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("ACISTOPO"), format);
  EXPECT_NE(RegisterClipboardFormatA("VTRLSTL"), format);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
  EXPECT_EQ(RegisterClipboardFormatA(nullptr), 0u);
}

}  // namespace
