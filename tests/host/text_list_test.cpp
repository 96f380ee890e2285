// The list that combo boxes and list boxes hold: the selection follows its
// entry through inserts and deletes, and searches wrap round without case.
#include <gtest/gtest.h>

#include "host/control/text_list.h"

namespace {

// Checks the list through its return values and the selection read back after each change. The
// tests start from the same four entries, so indices in the expectations count from Steel at 0 to
// Oak at 3. Edits return a position or the new count, and an index outside the list gives kNone.
TextList Metals() {
  TextList list;
  for (const char* name : {"Steel", "Brass", "Stone", "Oak"}) list.Add(name);
  return list;
}

TEST(TextListTest, TheSelectionFollowsItsEntry) {
  TextList list = Metals();
  EXPECT_EQ(list.Select(2), 2);
  EXPECT_EQ(list.Insert(0, "Iron"), 0);
  EXPECT_EQ(list.Selected(), 3);
  // Delete answers with the entries left. Removing Steel at 1 moves the selected Stone from 3 down
  // to 2.
  EXPECT_EQ(list.Delete(1), 4);
  EXPECT_EQ(list.Selected(), 2);
  EXPECT_EQ(list.Delete(2), 3);
  EXPECT_EQ(list.Selected(), -1) << "the selected entry went";
  EXPECT_EQ(list.Delete(7), TextList::kNone);
  EXPECT_EQ(list.Insert(99, "Tin"), 3) << "past the end appends";
  EXPECT_EQ(list.Select(9), TextList::kNone);
  EXPECT_EQ(list.Selected(), -1);
}

// The search begins one past start, so -1 begins at entry 0. From 2, "st" passes Oak and wraps to
// Steel at 0.
TEST(TextListTest, SearchesStartAfterAnEntryAndWrapRound) {
  const TextList list = Metals();
  struct Case {
    WPARAM start;
    const char* wanted;
    bool exact;
    LRESULT found;
  };
  const Case cases[] = {
      {static_cast<WPARAM>(-1), "st", false, 0}, {0, "st", false, 2}, {2, "st", false, 0},
      {static_cast<WPARAM>(-1), "OAK", true, 3}, {static_cast<WPARAM>(-1), "Oa", true, TextList::kNone},
      {static_cast<WPARAM>(-1), "Lead", false, TextList::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wanted) + " after " + std::to_string(static_cast<long long>(c.start)));
    EXPECT_EQ(list.Find(c.start, c.wanted, c.exact), c.found);
  }
}

TEST(TextListTest, EachEntryKeepsItsValue) {
  TextList list = Metals();
  EXPECT_EQ(list.SetData(1, 42), 0);
  EXPECT_EQ(list.Data(1), 42);
  EXPECT_EQ(list.Data(0), 0);
  EXPECT_EQ(list.SetData(4, 1), TextList::kNone);
  EXPECT_EQ(list.Data(4), TextList::kNone);
}

}  // namespace
