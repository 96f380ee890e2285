// Languages to character sets: one row a primary language whose script has
// a set of its own; Chinese tells the simplified from the traditional by
// its sublanguage.
#include "host/localekit/font_charset.h"

#include "platform/win32/font_objects.h"

namespace {

struct LanguageSet {
  WORD primary;
  DWORD charSet;
};

// clang-format off
constexpr LanguageSet kSets[] = {
    // primary language   character set
    {0x07 /* German   */,   0 /* ANSI     */},
    {0x08 /* Greek    */, 161 /* GREEK    */},
    {0x09 /* English  */,   0 /* ANSI     */},
    {0x0A /* Spanish  */,   0 /* ANSI     */},
    {0x0C /* French   */,   0 /* ANSI     */},
    {0x10 /* Italian  */,   0 /* ANSI     */},
    {0x11 /* Japanese */, 128 /* SHIFTJIS */},
    {0x12 /* Korean   */, 129 /* HANGUL   */},
    {0x19 /* Russian  */, 204 /* RUSSIAN  */},
    {0x1F /* Turkish  */, 162 /* TURKISH  */},
};
// clang-format on

constexpr WORD kChinese = 0x04;
constexpr WORD kSimplifiedChinese = 0x02;  // the sublanguage of the PRC
constexpr DWORD kSimplifiedChineseSet = 134;
constexpr DWORD kTraditionalChineseSet = 136;

}  // namespace

DWORD LangIDToFontCharSet(LANGID language) {
  const WORD primary = PRIMARYLANGID(language);
  if (primary == kChinese) {
    return (language >> 10) == kSimplifiedChinese ? kSimplifiedChineseSet : kTraditionalChineseSet;
  }
  for (const LanguageSet& row : kSets) {
    if (row.primary == primary) return row.charSet;
  }
  return DEFAULT_CHARSET;
}
