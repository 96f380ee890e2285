// GrowableArray and InterfaceArray: the growth steps, zeroed new items of
// pointers and records, freeing at size 0, and who releases held interfaces.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/mfc/growable_array.h"
#include "platform/mfc/interface_array.h"

namespace {

// Changes the sizes of the two array types and reads back capacity, items and reference counts.
// The plain array is checked for how much room an add reserves, for zeroed slots and for refused
// arguments. The interface array is then filled with counting objects that outlive it, so that
// each reference it takes over or gives up can be read from outside.
TEST(GrowableArray, GrowsByTheStepSetOrByAnEighthWithinFourAnd1024) {
  struct Case {
    const char* meaning;
    INT_PTR size;
    INT_PTR growBy;
    INT_PTR capacity;  // after one add to a full array of that size
  };
  // For size 1 an eighth rounds down to 0 and the floor of 4 applies, giving 5. For 9000 an eighth
  // is 1125, which the cap cuts to 1024, giving 10024.
  const Case cases[] = {
      {"an empty array makes room for the one item", 0, 0, 1},
      {"an eighth under 4 grows by 4", 1, 0, 5},
      {"an eighth of 40 is 5", 40, 0, 45},
      {"an eighth over 1024 grows by 1024", 9000, 0, 10024},
      {"the step set", 1, 10, 11},
  };
  for (const Case& each : cases) {
    GrowableArray<int> array;
    // Sizing a new array reserves exactly that many items, so it is full and the next add has to
    // grow it.
    array.SetSize(each.size, each.growBy);
    ASSERT_EQ(array.GetCapacity(), each.size) << each.meaning;
    EXPECT_EQ(array.Add(5), each.size) << each.meaning;
    EXPECT_EQ(array.GetCapacity(), each.capacity) << each.meaning;
    EXPECT_EQ(array.GetAt(each.size), 5) << each.meaning;
  }
}

TEST(GrowableArray, NewRecordsAreZeroAlsoWhereOldOnesStood) {
  struct Record {
    double x;
    double y;
    int kind;
  };
  GrowableArray<Record> records;
  records.SetSize(3);
  // Values other than zero go into the last slot, so that growing again within the kept block
  // would show them if the slot were not cleared.
  records[2] = {1.5, 2.5, 7};
  records.SetSize(1);
  EXPECT_EQ(records.GetCapacity(), 3) << "shrinking keeps the block";
  records.SetSize(3);
  EXPECT_EQ(records[2].x, 0.0);
  EXPECT_EQ(records[2].kind, 0);
  records.SetSize(0);
  EXPECT_EQ(records.GetCapacity(), 0) << "size 0 frees the block";
  EXPECT_EQ(records.GetData(), nullptr);
}

TEST(GrowableArray, RefusesIndicesOutsideAndNegativeSizes) {
  GrowableArray<int> array;
  array.Add(4);
  // With one item held, index 1 equals the size and is the first index outside.
  EXPECT_THROW(array.GetAt(1), std::out_of_range);
  EXPECT_THROW(array.GetAt(-1), std::out_of_range);
  EXPECT_THROW(array.SetSize(-1), std::invalid_argument);
  EXPECT_EQ(array.GetSize(), 1);
  EXPECT_EQ(array[0], 4);
}

// Counts its references; the array's test owns the first.
class Counted final : public IUnknown {
 public:
  virtual ~Counted() = default;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  // Does not delete at zero, since the objects live on the test's stack and are read after the
  // array is gone.
  ULONG Release() override { return --references; }
  ULONG references = 1;
};

TEST(InterfaceArray, ReleasesWhatItDropsOnShrinkingAndAtItsEnd) {
  Counted first;
  Counted second;
  Counted third;
  {
    InterfaceArray<IUnknown> array;
    for (Counted* item : {&first, &second, &third}) {
      // Raises the count to 2: one reference for the test and one that the array takes over.
      item->AddRef();
      array.Add(item);
    }
    array.Add(nullptr);
    EXPECT_EQ(first.references, 2u) << "an add takes over the caller's reference";
    // Drops the third object and the null behind it, so releasing must cope with a null item.
    array.SetSize(2);
    EXPECT_EQ(third.references, 1u);
    EXPECT_EQ(second.references, 2u);
    EXPECT_THROW(array.SetSize(-1), std::invalid_argument);
    EXPECT_EQ(second.references, 2u) << "a refused size releases nothing";
    // The slot that held the third object must come back null; a stale pointer would be released a
    // second time at the array's end.
    array.SetSize(3);
    EXPECT_EQ(array.GetAt(2), nullptr);
  }
  EXPECT_EQ(first.references, 1u);
  EXPECT_EQ(second.references, 1u);
}

}  // namespace
