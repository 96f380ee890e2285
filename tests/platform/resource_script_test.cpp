// The resource source parser: what each statement builds, the refusals with
// their line and reason, and the canonical form read back.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/win32/resource_script.h"

namespace {

using platform::ParseResourceScript;
using platform::ResourceSet;
using platform::ScriptError;

// Parses a text that is expected to be good. A refusal fails the test with the parser's message
// but does not stop it, so the caller goes on with whatever set came back.
ResourceSet Parse(std::string_view text) {
  ResourceSet resources;
  ScriptError error;
  EXPECT_TRUE(ParseResourceScript(text, "test.rsrc", resources, &error)) << error.Text();
  return resources;
}

// One sample with the statement kinds, shared by the test that checks each value and the one that
// writes and rereads it. It is a raw literal, so sequences such as \" and \n reach the parser
// undecoded. Changing a number here means changing the expectations below.
constexpr std::string_view kEverything = R"(# one of each
string 12410 "Pick the \"start\" point\n\tthen the end \\ done"
string 0 "Zero"

dialog 6022 200 20 "Line" WS_CHILD DS_CONTROL
  font 8 "Sans"
  control -1 STATIC "Length" 4 2 30 8 SS_RIGHT
  control 1008 "ZDistanceEdit" "" 36 2 40 12 WS_TABSTOP
  control 1009 COMBOBOX "" 80 2 40 60 CBS_DROPDOWN CBS_SORT
  control 1 DEFBUTTON "OK" 150 2 40 14 NOT WS_VISIBLE
end

dialog 6023 100 50 "Plain"
end

menu 8002
  popup "Context"
    item 32771 "Delete"
    separator
    popup "More"
      item 32772 "Show" CHECKED GRAYED
    end
  end
end

cursor 131 1 0
  |.#.|
  |~o~|
end

bitmap idb_mark 3 2
  palette . 192 192 192
  palette # 0 0 0
  |.#.|
  |###|
end

table threads 3
  row 10 9.026 -0.5
  row 1.25e-3 0 0.1
end
)";

TEST(ResourceScript, EachStatementBuildsItsResource) {
  const ResourceSet resources = Parse(kEverything);

  // Here the C++ compiler decodes the escapes, in the sample the parser does; both must arrive at
  // the same characters.
  EXPECT_EQ(resources.strings.at(12410), "Pick the \"start\" point\n\tthen the end \\ done");
  EXPECT_EQ(resources.strings.at(0), "Zero");

  // Numbered resources are stored under "#" and the number, named ones under the name in capitals:
  // "idb_mark" is looked up as "IDB_MARK" further down.
  const platform::DialogTemplate& line = resources.dialogs.at("#6022");
  EXPECT_EQ(line.caption, "Line");
  EXPECT_EQ(line.size, (SIZE{200, 20}));
  EXPECT_EQ(line.style, 0x40000000u | 0x0400u);  // style words replace the modal frame
  EXPECT_EQ(line.fontFace, "Sans");
  EXPECT_EQ(line.fontSize, 8);
  ASSERT_EQ(line.controls.size(), 4u);
  // The -1 in the source marks a control that is not addressed by number, and is stored as this
  // constant.
  EXPECT_EQ(line.controls[0].id, platform::kUnaddressedControl);
  EXPECT_EQ(line.controls[0].className, "Static");
  // A control starts as a visible child, 0x40000000 with 0x10000000; SS_RIGHT adds the 2.
  EXPECT_EQ(line.controls[0].style, 0x50000002u);
  EXPECT_EQ(line.controls[1].className, "ZDistanceEdit");
  // The source gives position and size, the rectangle holds edges: 36 + 40 = 76 and 2 + 12 = 14.
  EXPECT_EQ(line.controls[1].rect, (RECT{36, 2, 76, 14}));
  // A quoted class name is taken as it stands and gets only child and visible; the 0x10000 comes
  // from the WS_TABSTOP in the source.
  EXPECT_EQ(line.controls[1].style, 0x50010000u);
  // The kind's drop-down list type is replaced by CBS_DROPDOWN, not or-ed into it.
  EXPECT_EQ(line.controls[2].style, 0x50210000u | 0x2u | 0x100u);
  // NOT takes a bit away: the default push button would be 0x50010001, and without WS_VISIBLE it
  // is 0x40010001.
  EXPECT_EQ(line.controls[3].style, 0x40010001u);
  // The result points into the template's own control list and is not a copy, so it is valid only
  // as long as that list is unchanged.
  EXPECT_EQ(line.FindControl(1009), &line.controls[2]);
  EXPECT_EQ(line.FindControl(4242), nullptr);
  // No style words were given, so the default stays: a popup with caption, system menu and modal
  // frame.
  EXPECT_EQ(resources.dialogs.at("#6023").style, 0x80C80080u);

  const platform::MenuResource& menu = resources.menus.at("#8002");
  ASSERT_EQ(menu.items.size(), 1u);
  const platform::MenuItem& context = menu.items[0];
  EXPECT_TRUE(context.popup);
  EXPECT_EQ(context.text, "Context");
  // The separator counts as an entry of its own, next to "Delete" and the nested popup.
  ASSERT_EQ(context.items.size(), 3u);
  EXPECT_EQ(context.items[0].id, 32771u);
  EXPECT_TRUE(context.items[1].separator);
  ASSERT_EQ(context.items[2].items.size(), 1u);
  EXPECT_TRUE(context.items[2].items[0].checked);
  EXPECT_TRUE(context.items[2].items[0].grayed);

  const platform::CursorImage& cursor = resources.cursors.at("#131");
  EXPECT_EQ(cursor.hotSpot, (POINT{1, 0}));
  // The fences around each row are dropped; only the pixels between them are kept.
  EXPECT_EQ(cursor.rows, (std::vector<std::string>{".#.", "~o~"}));

  const platform::BitmapImage& bitmap = resources.bitmaps.at("IDB_MARK");
  EXPECT_EQ(bitmap.width, 3);
  EXPECT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.PixelAt(0, 0), RGB(192, 192, 192));
  // Column comes first, then row: (1, 0) is the "#" in the middle of the top row, which the
  // palette maps to black.
  EXPECT_EQ(bitmap.PixelAt(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(bitmap.PixelAt(2, 1), RGB(0, 0, 0));

  const platform::TableResource& table = resources.tables.at("THREADS");
  EXPECT_EQ(table.rowCount(), 2u);
  // Row comes first here, then column, both counted from 0. The comparison is exact, so the parsed
  // number must be the same double as the literal.
  EXPECT_EQ(table.At(0, 1), 9.026);
  EXPECT_EQ(table.At(0, 2), -0.5);
  EXPECT_EQ(table.At(1, 0), 0.00125);
}

TEST(ResourceScript, TheCanonicalFormReadsBackAsTheSameResources) {
  const ResourceSet original = Parse(kEverything);
  const std::string written = platform::WriteResourceScript(original);
  // The resources are compared and not the texts, since the canonical form need not look like the
  // source it came from.
  EXPECT_EQ(Parse(written), original) << written;
}

TEST(ResourceScript, SourcesMergeAndADuplicateAcrossSourcesIsRefused) {
  ResourceSet resources = Parse("string 1 \"one\"\n");
  ScriptError error;
  EXPECT_TRUE(ParseResourceScript("string 2 \"two\"\n", "b.rsrc", resources, &error));
  EXPECT_EQ(resources.strings.size(), 2u);

  // The first statement is good and the second repeats a string from an earlier source. The count
  // staying at 2 shows that string 3 was held back as well.
  EXPECT_FALSE(ParseResourceScript("string 3 \"three\"\nstring 1 \"again\"\n", "c.rsrc", resources, &error));
  // The line is counted within the source being parsed, not across the merged ones.
  EXPECT_EQ(error.Text(), "c.rsrc:2: string 1 is defined twice");
  EXPECT_EQ(resources.strings.size(), 2u) << "a refused source adds nothing";
}

// One source the parser must refuse, with the place and cause it must report.
struct BadSource {
  // Becomes the test's name after cleaning, so two rows must not end up with the same one.
  const char* meaning;
  const char* text;
  // Counted from 1. A block that is never closed is reported at the line that opened it; a block
  // closed with too little in it is reported at its end line.
  int line;
  const char* reason;  // a part of the reason
};

class ResourceScriptRefuses : public ::testing::TestWithParam<BadSource> {};

TEST_P(ResourceScriptRefuses, NamingTheLineAndTheProblem) {
  ResourceSet resources;
  ScriptError error;
  ASSERT_FALSE(ParseResourceScript(GetParam().text, "bad.rsrc", resources, &error));
  EXPECT_EQ(error.file, "bad.rsrc");
  EXPECT_EQ(error.line, GetParam().line) << error.Text();
  EXPECT_NE(error.reason.find(GetParam().reason), std::string::npos) << error.Text();
  // Nothing may be left behind, even when statements before the bad one were good, as in the rows
  // with duplicates.
  EXPECT_EQ(resources, ResourceSet{});
}

// The table keeps bare pointers into these generated texts, so they are objects of static lifetime
// and not temporaries. This one has 5000 characters of text, beyond the limit of 4096 for a line.
const std::string kLongLine = "string 1 \"" + std::string(5000, 'x') + "\"\n";
const std::string kWideCursor = "cursor 1 0 0\n  |" + std::string(65, '.') + "|\nend\n";
const std::string kTallCursor = [] {
  std::string text = "cursor 1 0 0\n";
  for (int i = 0; i < 65; ++i) text += "|.|\n";
  return text + "end\n";
}();
const std::string kDeepMenu = [] {
  std::string text = "menu 1\n";
  for (int i = 0; i < 9; ++i) text += "popup \"p\"\n";
  return text;
}();
const std::string kHugeMenu = [] {
  std::string text = "menu 1\n";
  for (int i = 0; i < 1025; ++i) text += "item 1 \"x\"\n";
  return text + "end\n";
}();

// Most rows break one rule and leave the rest of the source good, so that the expected line and
// reason can only come from that rule. Many numbers sit one step past a limit: 65536 for a string
// id, 513 for a bitmap width, 256 for a colour. Some texts simply stop after the bad line, since
// nothing after it is read. In "unterminated popup" the single end closes the popup, so it is the
// menu that stays open.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceScriptRefuses,
    ::testing::Values(
        BadSource{"unknown statement", "\nstrng 1 \"x\"\n", 2, "unknown statement 'strng'"},
        BadSource{"string id not a number", "string one \"x\"\n", 1, "'one' is not a valid string id"},
        BadSource{"string id too large", "string 65536 \"x\"\n", 1, "a number from 0 to 65535"},
        BadSource{"text not quoted", "string 1 hello\n", 1, "must be a quoted text"},
        BadSource{"missing text", "string 1\n", 1, "missing string text"},
        BadSource{"trailing word", "string 1 \"x\" more\n", 1, "unexpected 'more'"},
        BadSource{"unclosed quote", "string 1 \"x\n", 1, "not closed"},
        BadSource{"unknown escape", "string 1 \"a\\qb\"\n", 1, "unknown escape '\\q'"},
        BadSource{"invalid UTF-8", "string 1 \"\xC3\x28\"\n", 1, "not valid UTF-8"},
        BadSource{"overlong UTF-8", "string 1 \"\xC0\xAF\"\n", 1, "not valid UTF-8"},
        BadSource{"duplicate string", "string 5 \"a\"\nstring 5 \"b\"\n", 2, "string 5 is defined twice"},
        BadSource{"duplicate dialog", "dialog 6 10 10 \"a\"\nend\ndialog 6 10 10 \"b\"\nend\n", 3,
                  "dialog 6 is defined twice"},
        BadSource{"duplicate named bitmap", "bitmap A 1 1\npalette . 0 0 0\n|.|\nend\nbitmap a 1 1\n", 5,
                  "bitmap A is defined twice"},
        BadSource{"resource id zero", "dialog 0 10 10 \"a\"\nend\n", 1, "not a valid dialog id"},
        BadSource{"bad resource name", "cursor 1x 0 0\n", 1, "not a valid cursor id"},
        BadSource{"unterminated dialog", "dialog 6 10 10 \"a\"\ncontrol 1 EDIT \"\" 0 0 1 1\n", 1,
                  "dialog 6 is not closed"},
        BadSource{"unterminated popup", "menu 8\npopup \"p\"\nend\n", 1, "menu 8 is not closed"},
        BadSource{"end without block", "end\n", 1, "'end' without an open block"},
        BadSource{"unknown control kind", "dialog 6 10 10 \"a\"\ncontrol 1 SLIDER \"\" 0 0 1 1\n", 2,
                  "unknown control kind 'SLIDER'"},
        BadSource{"unknown style word", "dialog 6 10 10 \"a\"\ncontrol 1 EDIT \"\" 0 0 1 1 WS_SHINY\n", 2,
                  "unknown style word 'WS_SHINY'"},
        BadSource{"duplicate control", "dialog 6 10 10 \"a\"\ncontrol 1 EDIT \"\" 0 0 1 1\ncontrol 1 EDIT \"\" 0 0 1 1\n",
                  3, "control 1 appears twice"},
        BadSource{"negative coordinate", "dialog 6 10 10 \"a\"\ncontrol 1 EDIT \"\" -1 0 1 1\n", 2,
                  "not a valid control x"},
        BadSource{"second font", "dialog 6 10 10 \"a\"\nfont 8 \"a\"\nfont 9 \"b\"\n", 3, "second font"},
        BadSource{"menu statement in dialog", "dialog 6 10 10 \"a\"\nitem 1 \"x\"\n", 2, "in dialog 6"},
        BadSource{"unknown menu flag", "menu 8\nitem 1 \"x\" BOLD\n", 2, "unknown menu item flag 'BOLD'"},
        BadSource{"menu nested too deep", kDeepMenu.c_str(), 10, "nested deeper than 8"},
        BadSource{"menu too large", kHugeMenu.c_str(), 1026, "more than 1024 entries"},
        BadSource{"row outside image", "|...|\n", 1, "outside a cursor or bitmap"},
        BadSource{"row without fence", "cursor 1 0 0\n|...\n", 2, "must end with '|'"},
        BadSource{"unknown cursor pixel", "cursor 1 0 0\n|.x.|\n", 2, "cursor pixel 'x'"},
        BadSource{"ragged cursor", "cursor 1 0 0\n|...|\n|..|\n", 3, "differ in width"},
        BadSource{"cursor too wide", kWideCursor.c_str(), 2, "larger than 64 x 64"},
        BadSource{"cursor too tall", kTallCursor.c_str(), 66, "larger than 64 x 64"},
        BadSource{"empty cursor", "cursor 1 0 0\nend\n", 2, "has no pixel rows"},
        BadSource{"hot spot outside", "cursor 1 3 0\n|...|\nend\n", 3, "hot spot"},
        BadSource{"bitmap too large", "bitmap 1 513 1\n", 1, "not a valid bitmap width"},
        BadSource{"pixel not in palette", "bitmap 1 2 1\npalette . 0 0 0\n|.#|\n", 3, "not in the palette"},
        BadSource{"palette after rows", "bitmap 1 1 2\npalette . 0 0 0\n|.|\npalette # 1 1 1\n", 4,
                  "must come before its pixel rows"},
        BadSource{"colour out of range", "bitmap 1 1 1\npalette . 0 256 0\n", 2, "not a valid green"},
        BadSource{"bitmap rows short", "bitmap 1 2 2\npalette . 0 0 0\n|..|\nend\n", 4, "declared 2 x 2 but its rows are 2 x 1"},
        BadSource{"table without columns", "table 1 0\n", 1, "not a valid table column count"},
        BadSource{"table row short", "table 1 2\nrow 1\n", 2, "has 1 numbers, not 2"},
        BadSource{"table cell a word", "table 1 2\nrow 1 inf\n", 2, "'inf' is not a decimal number"},
        BadSource{"table cell malformed", "table 1 1\nrow 1.2.3\n", 2, "'1.2.3' is not a decimal number"},
        BadSource{"table cell too large", "table 1 1\nrow 1e999\n", 2, "'1e999' is not a decimal number"},
        BadSource{"table cell quoted", "table 1 1\nrow \"1\"\n", 2, "is not a decimal number"},
        BadSource{"table without rows", "table 1 1\nend\n", 2, "has no rows"},
        BadSource{"statement in table", "table 1 1\nitem 1 \"x\"\n", 2, "in table 1 (expected row or end)"},
        BadSource{"line too long", kLongLine.c_str(), 1, "longer than 4096"}),
    [](const ::testing::TestParamInfo<BadSource>& param) {
      // Test names cannot contain spaces or punctuation, so every other character becomes an
      // underscore: "invalid UTF-8" gives "invalid_UTF_8".
      std::string name;
      // The cast matters because isalnum is undefined for negative values, which a plain char can
      // have.
      for (const char c : std::string(param.param.meaning)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
