// The buffer rules of the style-type calls: the length counts wide
// characters with the terminator, a buffer of exactly that room takes the
// text, one less is refused and left untouched.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "sheets/iz_style_type.h"

namespace {

TEST(StyleTextAnswerTest, TheRoomNeededCountsTheTerminator) {
  const std::u16string name = u"Line styles";
  const LONG needed = static_cast<LONG>(name.size()) + 1;
  const struct {
    const char* meaning;
    bool withBuffer;
    LONG room;
    HRESULT answer;
    LONG reported;
  } cases[] = {
      {"no buffer asks for the length", false, 0, S_OK, needed},
      {"exactly the room needed", true, needed, S_OK, needed},
      {"one less", true, needed - 1, E_INVALIDARG, needed - 1},
      {"more room", true, needed + 5, S_OK, needed},
  };
  for (const auto& each : cases) {
    std::array<WCHAR, 32> buffer;
    buffer.fill(u'#');
    LONG room = each.room;
    EXPECT_EQ(AnswerStyleText(name.data(), static_cast<LONG>(name.size()), each.withBuffer ? buffer.data() : nullptr,
                              &room),
              each.answer)
        << each.meaning;
    EXPECT_EQ(room, each.reported) << each.meaning;
    if (each.withBuffer && each.answer == S_OK) {
      EXPECT_EQ(std::u16string(buffer.data()), name) << each.meaning;
    } else {
      EXPECT_EQ(buffer[0], u'#') << each.meaning << ": nothing is written";
    }
  }
}

TEST(StyleTextAnswerTest, NoLengthIsRefused) {
  WCHAR buffer[4] = {};
  EXPECT_EQ(AnswerStyleText(u"a", 1, buffer, nullptr), E_INVALIDARG);
}

}  // namespace
