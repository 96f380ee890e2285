// The parameter pages' code tables both ways, each with its "other", and
// the item lists: every listed item stores a code that shows it again.
#include <gtest/gtest.h>

#include <span>

#include "annotation/dim_code_tables.h"
#include "annotation/dim_combo_items.h"

namespace {

// Holds the code tables to expected values written out here, then holds the pages' item lists to
// the tables. The first test walks kCases, asking each table for its listed codes and strings and
// for one value it does not list, in each direction. The second needs no expected numbers: it
// sends each listed item through CodeFor and StringFor and wants the same item back. A new table
// therefore needs a row in kCases and, if a page lists its items, one in the second test too.
struct TableCase {
  const char* name;
  const DimCodeTable* table;
  std::vector<std::pair<int, int>> codes;  // code -> string, as the table lists them
  int otherString;
  std::vector<std::pair<int, int>> strings;  // string -> code
  int otherCode;
};

// The two directions need not mirror each other. AngularFormat takes six strings for four codes:
// 12129 and 12128 both store 3, which shows as 12143. Nor need the two fallbacks match: in
// TextChoice1 an unknown code shows 12346, the string of code 2, while an unknown string stores 3.
const TableCase kCases[] = {
    {"Format", &dim_codes::kFormat, {{1, 12145}, {2, 12105}, {3, 12108}, {4, 12106}, {5, 12147}}, 12147,
     {{12145, 1}, {12105, 2}, {12108, 3}, {12106, 4}, {12147, 5}}, 5},
    {"Precision1", &dim_codes::kPrecision1,
     {{1, 12115}, {2, 12117}, {3, 12396}, {4, 12395}, {5, 12394}, {6, 12393}, {7, 12392}, {8, 12354}, {9, 12352}}, 12117,
     {{12115, 1}, {12117, 2}, {12396, 3}, {12395, 4}, {12394, 5}, {12393, 6}, {12392, 7}, {12354, 8}, {12352, 9}}, 2},
    {"Precision2", &dim_codes::kPrecision2, {{1, 12117}, {2, 12402}, {3, 12401}, {4, 12400}, {5, 12399}, {6, 12398}, {7, 12397}},
     12117, {{12117, 1}, {12402, 2}, {12401, 3}, {12400, 4}, {12399, 5}, {12398, 6}, {12397, 7}}, 1},
    {"AngularFormat", &dim_codes::kAngularFormat, {{1, 12141}, {2, 12138}, {3, 12143}, {4, 12350}}, 12143,
     {{12141, 1}, {12138, 2}, {12143, 3}, {12350, 4}, {12129, 3}, {12128, 3}}, 3},
    {"Style4", &dim_codes::kStyle4, {{0, 12271}, {1, 12269}, {2, 12267}, {3, 12265}}, 12265,
     {{12271, 0}, {12269, 1}, {12267, 2}, {12265, 3}}, 3},
    {"TextChoice1", &dim_codes::kTextChoice1, {{1, 12348}, {2, 12346}, {3, 12345}, {4, 12343}}, 12346,
     {{12348, 1}, {12346, 2}, {12345, 3}, {12343, 4}}, 3},
    {"TextChoice2", &dim_codes::kTextChoice2, {{1, 12342}, {2, 12340}}, 12340, {{12342, 1}, {12340, 2}}, 2},
    {"TextChoice3", &dim_codes::kTextChoice3, {{1, 12285}, {2, 12287}}, 12287, {{12285, 1}, {12287, 2}}, 2},
    {"Terminator", &dim_codes::kTerminator,
     {{1, 12308}, {2, 12306}, {3, 12304}, {4, 12302}, {5, 12300}, {6, 12291}, {7, 12289}, {8, 12299}, {9, 12297}}, 12291,
     {{12308, 1}, {12306, 2}, {12304, 3}, {12302, 4}, {12300, 5}, {12291, 6}, {12289, 7}, {12299, 8}, {12297, 9}, {12298, 6}}, 6},
    {"TerminatorChoice1", &dim_codes::kTerminatorChoice1, {{1, 12295}, {2, 12293}}, 12295, {{12295, 1}, {12293, 2}}, 1},
    {"TerminatorChoice2", &dim_codes::kTerminatorChoice2, {{1, 12283}, {2, 12281}, {3, 12279}}, 12283,
     {{12283, 1}, {12281, 2}, {12279, 3}}, 1},
    {"TerminatorChoice3", &dim_codes::kTerminatorChoice3, {{1, 12247}, {2, 12246}, {3, 12273}}, 12247,
     {{12247, 1}, {12246, 2}, {12273, 3}}, 3},
    {"LineChoice2", &dim_codes::kLineChoice2, {{8, 12190}, {7, 12205}, {6, 12263}}, 12263,
     {{12190, 8}, {12205, 7}, {12263, 6}}, 6},
    {"LineChoice3", &dim_codes::kLineChoice3, {{1, 12188}, {2, 12183}}, 12188, {{12188, 1}, {12183, 2}}, 1},
};

TEST(DimCodeTablesTest, EachTableTurnsCodesIntoStringsAndBack) {
  for (const TableCase& each : kCases) {
    for (const auto& [code, string] : each.codes) EXPECT_EQ(each.table->StringFor(code), string) << each.name << " " << code;
    // 99 is no code in these tables. 0 would not do as the unknown code, because Style4 lists it.
    EXPECT_EQ(each.table->StringFor(99), each.otherString) << each.name;
    for (const auto& [string, code] : each.strings) EXPECT_EQ(each.table->CodeFor(string), code) << each.name << " " << string;
    // 0 is in no table as a string, so it must give the fallback code.
    EXPECT_EQ(each.table->CodeFor(0), each.otherCode) << each.name;
  }
}

// The span looks into the dim_items array and copies nothing.
struct ListCase {
  const char* name;
  const DimCodeTable* table;
  std::span<const int> items;
};

TEST(DimCodeTablesTest, EveryListedItemStoresACodeThatShowsIt) {
  const ListCase lists[] = {
      {"Format", &dim_codes::kFormat, dim_items::kFormat},
      {"Precision1", &dim_codes::kPrecision1, dim_items::kPrecision1},
      {"Precision2", &dim_codes::kPrecision2, dim_items::kPrecision2},
      {"AngularFormat", &dim_codes::kAngularFormat, dim_items::kAngularFormat},
      {"Style4", &dim_codes::kStyle4, dim_items::kStyle4},
      {"TextChoice1", &dim_codes::kTextChoice1, dim_items::kTextChoice1},
      {"TextChoice2", &dim_codes::kTextChoice2, dim_items::kTextChoice2},
      {"TextChoice3", &dim_codes::kTextChoice3, dim_items::kTextChoice3},
      {"Terminator", &dim_codes::kTerminator, dim_items::kTerminator},
      {"TerminatorChoice1", &dim_codes::kTerminatorChoice1, dim_items::kTerminatorChoice1},
      {"TerminatorChoice2", &dim_codes::kTerminatorChoice2, dim_items::kTerminatorChoice2},
      {"TerminatorChoice3", &dim_codes::kTerminatorChoice3, dim_items::kTerminatorChoice3},
      {"LineChoice2", &dim_codes::kLineChoice2, dim_items::kLineChoice2},
      {"LineChoice3", &dim_codes::kLineChoice3, dim_items::kLineChoice3},
  };
  for (const ListCase& list : lists) {
    for (int item : list.items) {
      // An item that merely shares another's code fails here: 12298 in the Terminator table stores
      // 6, and 6 shows 12291. Listing it would make the user's choice appear as a different item
      // when the page opens again.
      EXPECT_EQ(list.table->StringFor(list.table->CodeFor(item)), item) << list.name << " " << item;
    }
  }
}

}  // namespace
