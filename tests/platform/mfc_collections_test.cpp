// CPtrArray: checked indices, growth, insertion and removal at the edges.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/mfc/collections.h"

namespace {

// Fills pointer arrays with recognisable addresses and checks size, order and null slots after
// each kind of change. Refused calls must throw and leave the array as it was. Growth must fill
// gaps with null, and insertion and removal must keep the remaining items in order.
int g_items[8];
// The addresses serve only as distinct values and are not read through. The index must stay within
// 0 to 7.
void* Item(int i) { return &g_items[i]; }

TEST(CPtrArray, IndicesOutsideTheArrayThrow) {
  CPtrArray array;
  EXPECT_THROW(array.GetAt(0), std::out_of_range);
  array.Add(Item(0));
  array.Add(Item(1));
  EXPECT_EQ(array.GetAt(1), Item(1));
  // The last index has 32 zero low bits, so code that cut it to 32 bits would take it for the
  // valid index 0.
  for (INT_PTR index : {INT_PTR{-1}, INT_PTR{2}, INT_PTR{1} << 40}) {
    EXPECT_THROW(array.GetAt(index), std::out_of_range) << index;
    EXPECT_THROW(array.SetAt(index, nullptr), std::out_of_range) << index;
    EXPECT_THROW(array.ElementAt(index), std::out_of_range) << index;
    EXPECT_THROW(array.RemoveAt(index), std::out_of_range) << index;
  }
  // With two items, index 2 would append and 3 is the first position refused.
  EXPECT_THROW(array.InsertAt(3, nullptr), std::out_of_range) << "insertion may append, not leave a gap";
  EXPECT_THROW(array.RemoveAt(1, 2), std::out_of_range) << "a removal running past the end";
  EXPECT_THROW(array.SetAtGrow(-1, nullptr), std::out_of_range);
  EXPECT_THROW(array.SetSize(-1), std::invalid_argument);
  EXPECT_EQ(array.GetSize(), 2) << "a refused call changes nothing";
  EXPECT_EQ(array[0], Item(0));
}

TEST(CPtrArray, GrowingFillsWithNull) {
  CPtrArray array;
  array.SetSize(3, 10);
  EXPECT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array.GetAt(2), nullptr);
  // Growing from 3 items to 6 leaves slots 3 and 4 unset, and they must read as null.
  array.SetAtGrow(5, Item(5));
  EXPECT_EQ(array.GetSize(), 6);
  EXPECT_EQ(array.GetAt(4), nullptr);
  EXPECT_EQ(array.GetUpperBound(), 5);
  array.SetSize(1);
  EXPECT_EQ(array.GetSize(), 1);
  array.RemoveAll();
  EXPECT_TRUE(array.IsEmpty());
  EXPECT_EQ(array.GetUpperBound(), -1);
  // Add returns the index of the new item, which equals i because the array was just emptied.
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(array.Add(Item(i % 8)), i);
  EXPECT_EQ(array.GetAt(1999), Item(1999 % 8));
}

TEST(CPtrArray, InsertAndRemoveKeepTheOrder) {
  CPtrArray array;
  array.Add(Item(0));
  array.Add(Item(3));
  // The items go from 0, 3 to 0, 1, 1, 3. Index 4 then equals the size and appends, and the
  // insertion at 0 shifts everything up by one.
  array.InsertAt(1, Item(1), 2);
  array.InsertAt(4, Item(4));
  array.InsertAt(0, Item(7));
  ASSERT_EQ(array.GetSize(), 6);
  const void* expected[] = {Item(7), Item(0), Item(1), Item(1), Item(3), Item(4)};
  for (INT_PTR i = 0; i < array.GetSize(); ++i) EXPECT_EQ(array[i], expected[i]) << i;
  array.RemoveAt(1, 3);
  ASSERT_EQ(array.GetSize(), 3);
  EXPECT_EQ(array[0], Item(7));
  EXPECT_EQ(array[1], Item(3));
  // Removing no items is allowed and leaves 7, 3, 4.
  array.RemoveAt(2, 0);
  array[2] = Item(6);
  EXPECT_EQ(array.GetData()[2], Item(6));
}

}  // namespace
