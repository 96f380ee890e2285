// CString: checked access, clamped substrings, searching and editing at the
// edges, comparisons, formatting of any length, and the writable buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/mfc/string.h"

namespace {

// Single-character access is strict, while the other operations tolerate bad positions and
// lengths. For "abc" the valid indices are 0 to 2, so -1, 3 and 1000 throw and leave the text
// unchanged. Substrings, insertions and deletions clamp instead, searches answer -1, and null text
// counts as empty. The tests share no state; within a test, though, the editing steps build on
// each other, so changing one changes the text the next starts from.
TEST(CStringAccess, IndicesOutsideTheStringThrow) {
  CString text("abc");
  EXPECT_EQ(text.GetAt(0), 'a');
  EXPECT_EQ(text[2], 'c');
  text.SetAt(1, 'X');
  EXPECT_EQ(text, "aXc");
  for (int index : {-1, 3, 1000}) {
    EXPECT_THROW(text.GetAt(index), std::out_of_range) << index;
    EXPECT_THROW(text.SetAt(index, 'z'), std::out_of_range) << index;
  }
  EXPECT_THROW(CString().GetAt(0), std::out_of_range) << "an empty string has no character 0";
  EXPECT_EQ(text, "aXc");
}

TEST(CStringAccess, NullTextIsEmpty) {
  // The cast selects the constructor taking const char*. The same null is accepted in comparison
  // and concatenation below.
  const CString text(static_cast<const char*>(nullptr));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_STREQ(static_cast<const char*>(text), "");
  EXPECT_EQ(text, static_cast<const char*>(nullptr));
  EXPECT_EQ(CString("a") + static_cast<const char*>(nullptr), "a");
}

// A negative start moves to 0 without shortening the count, so Mid(-3, 2) gives two characters,
// "he". A count that is too long stops at the end, so Mid(3, 99) gives "lo", and a negative count
// gives an empty string.
TEST(CStringPieces, SubstringsClampToTheString) {
  const CString text("hello");
  struct Case {
    const char* meaning;
    CString result;
    const char* expected;
  };
  const Case cases[] = {
      {"Mid to the end", text.Mid(1), "ello"},
      {"Mid with a count", text.Mid(1, 3), "ell"},
      {"Mid past the end", text.Mid(9), ""},
      {"Mid negative start", text.Mid(-3, 2), "he"},
      {"Mid count too long", text.Mid(3, 99), "lo"},
      {"Mid negative count", text.Mid(1, -1), ""},
      {"Left", text.Left(2), "he"},
      {"Left too long", text.Left(50), "hello"},
      {"Left negative", text.Left(-1), ""},
      {"Right", text.Right(3), "llo"},
      {"Right too long", text.Right(50), "hello"},
      {"Right zero", text.Right(0), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.meaning;
}

// The slashes are at 1 and 3, so a search from 2 finds 3 and one from 4 finds nothing. A negative
// start is not clamped to 0, or it would find 1; it answers -1. Empty text is found at position 0.
TEST(CStringSearch, FindAnswersPositionsOrMinusOne) {
  const CString text("a/b/c");
  EXPECT_EQ(text.Find('/'), 1);
  EXPECT_EQ(text.Find('/', 2), 3);
  EXPECT_EQ(text.Find('/', 4), -1);
  EXPECT_EQ(text.Find('/', 99), -1);
  EXPECT_EQ(text.Find('/', -1), -1);
  EXPECT_EQ(text.Find("b/c"), 2);
  EXPECT_EQ(text.Find("x"), -1);
  EXPECT_EQ(text.Find(""), 0);
  EXPECT_EQ(text.ReverseFind('/'), 3);
  EXPECT_EQ(text.ReverseFind('x'), -1);
  EXPECT_EQ(CString().Find('a'), -1);
}

// Replace and Remove return how many occurrences they changed, while Insert and Delete return the
// new length.
TEST(CStringEditing, ReplaceRemoveInsertDelete) {
  CString text("a-b-c");
  EXPECT_EQ(text.Replace('-', '+'), 2);
  EXPECT_EQ(text, "a+b+c");
  EXPECT_EQ(text.Replace("+", "--"), 2);
  EXPECT_EQ(text, "a--b--c");
  EXPECT_EQ(text.Replace("--", ""), 2);
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(text.Replace("", "x"), 0) << "an empty pattern replaces nothing";
  EXPECT_EQ(text.Replace("aa", "a"), 0);

  CString overlapping("aaa");
  // The search goes on after the match: the first two letters become "b", and the one left over is
  // too short to match, giving "ba".
  EXPECT_EQ(overlapping.Replace("aa", "b"), 1) << "occurrences do not overlap";
  EXPECT_EQ(overlapping, "ba");

  CString removing("x1x2x");
  EXPECT_EQ(removing.Remove('x'), 3);
  EXPECT_EQ(removing, "12");

  CString inserting("ac");
  EXPECT_EQ(inserting.Insert(1, 'b'), 3);
  EXPECT_EQ(inserting.Insert(99, "d"), 4) << "past the end appends";
  EXPECT_EQ(inserting.Insert(-5, "<"), 5);
  EXPECT_EQ(inserting, "<abcd");
  // Without a count one character goes, leaving "abcd". Delete(2, 99) then cuts to the end,
  // leaving "ab", and a start past the end removes nothing.
  EXPECT_EQ(inserting.Delete(0), 4);
  EXPECT_EQ(inserting.Delete(2, 99), 2);
  EXPECT_EQ(inserting.Delete(99, 1), 2);
  EXPECT_EQ(inserting, "ab");
}

// Without an argument, blanks, tabs and newlines are trimmed; with one, just that character is.
// Text made up wholly of trimmed characters becomes empty.
TEST(CStringEditing, TrimAndCase) {
  CString text(" \t padded \n");
  text.TrimLeft();
  EXPECT_EQ(text, "padded \n");
  text.TrimRight();
  EXPECT_EQ(text, "padded");
  CString blanks("   ");
  EXPECT_EQ(blanks.TrimRight(), "");
  CString zeros("0012300");
  EXPECT_EQ(zeros.TrimLeft('0'), "12300");
  EXPECT_EQ(zeros.TrimRight('0'), "123");
  CString only("000");
  EXPECT_EQ(only.TrimRight('0'), "");
  CString mixed("Line2d");
  EXPECT_EQ(mixed.MakeUpper(), "LINE2D");
  EXPECT_EQ(mixed.MakeLower(), "line2d");
}

// The results are exactly -1, 0 or 1, not just a sign. If one text is the beginning of the other,
// the shorter comes first.
TEST(CStringCompare, OrderingAndCaseFolding) {
  EXPECT_EQ(CString("abc").Compare("abd"), -1);
  EXPECT_EQ(CString("abc").Compare("abc"), 0);
  EXPECT_EQ(CString("b").Compare("abc"), 1);
  EXPECT_EQ(CString("VIEW_WKG_SHTS").CompareNoCase("view_wkg_shts"), 0);
  EXPECT_EQ(CString("ab").CompareNoCase("ABC"), -1);
  EXPECT_EQ(CString("abc").CompareNoCase("AB"), 1);
  // Shows the folding: by character code 'a' (97) would come after 'B' (66).
  EXPECT_EQ(CString("a").CompareNoCase("B"), -1);
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("a") < "b");
  EXPECT_TRUE(CString("a") == CString("a"));
  EXPECT_EQ(CString("x") + "y" + CString("z") + '!', "xyz!");
  EXPECT_EQ("<" + CString("a"), "<a");
  CString joined("a");
  joined += CString("b");
  joined += "c";
  joined += 'd';
  EXPECT_EQ(joined, "abcd");
}

TEST(CStringFormat, AnyLengthAndItselfAsArgument) {
  CString text;
  text.Format("GetBitMap: ID=%d\n", 131);
  EXPECT_EQ(text, "GetBitMap: ID=131\n");
  const std::string longText(5000, 'x');
  text.Format("[%s]", longText.c_str());
  // 5000 characters and two brackets: the result is not limited by a fixed buffer.
  EXPECT_EQ(text.GetLength(), 5002);
  // The temporary from Left lives until the end of the full expression, so its pointer stays valid
  // during the call.
  text.Format("%s and %s", static_cast<const char*>(text.Left(3)), "more");
  EXPECT_EQ(text, "[xx and more");
  // The argument points into the string being replaced, so the new text has to be complete before
  // the old is overwritten.
  text.Format("(%s)", static_cast<const char*>(text));
  EXPECT_EQ(text, "([xx and more)") << "the string may format itself";
}

TEST(CStringBuffer, WritingThroughTheBufferAndReleasing) {
  CString text("ab");
  // Asks for room for 10 characters; "written" and its terminator take 8. ReleaseBuffer must
  // follow, because the string's length is measured again there.
  char* buffer = text.GetBuffer(10);
  std::strcpy(buffer, "written");
  text.ReleaseBuffer();
  EXPECT_EQ(text, "written");
  EXPECT_EQ(text.GetLength(), 7);

  // Asking for 0 keeps the existing text, so the terminator written at index 3 leaves "wri".
  buffer = text.GetBuffer(0);
  buffer[3] = '\0';
  text.ReleaseBuffer();
  EXPECT_EQ(text, "wri") << "-1 cuts at the first terminator";

  buffer = text.GetBufferSetLength(5);
  // Copies no terminator, so the length has to come from the calls: 5 is set first, then 4 is kept
  // on release.
  std::memcpy(buffer, "12345", 5);
  text.ReleaseBuffer(4);
  EXPECT_EQ(text, "1234");
  // A negative length counts as 0.
  text.GetBufferSetLength(-3);
  EXPECT_TRUE(text.IsEmpty());
  text.ReleaseBuffer(99);
  EXPECT_TRUE(text.IsEmpty()) << "a length past the buffer is clamped";
}

}  // namespace
