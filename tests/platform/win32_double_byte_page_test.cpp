// The ANSI page's lead bytes: none under UTF-8, those of a table a test sets.
#include "platform/win32/double_byte_page.h"

#include <gtest/gtest.h>

namespace {

TEST(DoubleBytePage, Utf8HasNoLeadBytesAndATableBringsThem) {
  for (int byte = 0; byte < 256; ++byte) EXPECT_FALSE(IsDBCSLeadByte(static_cast<BYTE>(byte))) << byte;
  platform::SetDoubleByteTable({{{0x82, 0xA0}, u'\u3042'}});
  EXPECT_TRUE(IsDBCSLeadByte(0x82));
  EXPECT_FALSE(IsDBCSLeadByte(0x83));
  EXPECT_EQ(platform::DoubleByteCharacter(0x82, 0xA0), u'\u3042');
  EXPECT_EQ(platform::DoubleByteCharacter(0x82, 0xA1), 0);
  platform::SetDoubleByteTable({});
  EXPECT_FALSE(IsDBCSLeadByte(0x82));
}

}  // namespace
