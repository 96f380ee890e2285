// The document's and the select set's ordered identity set: order, look-ups
// and releases stay right while erasures leave holes and the holes are packed.
#include "host/comkit/ordered_object_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Follows COM objects into and out of the set by counting the ones alive. Each Counted raises the
// fixture's counter when made and lowers it when destroyed, so a test sees at once whether an
// erasure or a Clear gave up the set's reference. Walk goes through the set's iterators, checks
// that the order numbers rise strictly and returns the objects for comparison with the expected
// list.
class Counted final : public host::ComObject<IUnknown> {
 public:
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }

 private:
  int* alive_;
};

class OrderedObjectSetTest : public ::testing::Test {
 protected:
  host::ComPtr<IUnknown> Make() {
    // The local pointer's reference ends with this function, so the caller gets the sole
    // reference; the counts of 0 and 1 checked later depend on that.
    auto object = host::ComPtr<Counted>::Adopt(new Counted(&alive_));
    return host::ComPtr<IUnknown>::Share(object->Unknown());
  }
  std::vector<IUnknown*> Walk() const {
    std::vector<IUnknown*> walked;
    std::uint64_t previous = 0;
    for (const auto& [order, object] : set_) {
      EXPECT_TRUE(walked.empty() || order > previous) << "walked out of order";
      previous = order;
      walked.push_back(object.Get());
    }
    return walked;
  }

  // Declared before set_ so that it is destroyed after it: objects the set still holds at the end
  // write to this counter from their destructors.
  int alive_ = 0;
  host::OrderedObjectSet set_;
};

TEST_F(OrderedObjectSetTest, KeepsTheOrderAddedThroughErasuresAndPacking) {
  std::vector<IUnknown*> objects;
  for (int i = 0; i < 100; ++i) {
    host::ComPtr<IUnknown> object = Make();
    objects.push_back(object.Get());
    // The reference moves into the set, so the bare pointers in the vector keep nothing alive.
    ASSERT_TRUE(set_.Insert(std::move(object)));
  }
  // Enough erasures to pack the array more than once.
  std::vector<IUnknown*> kept;
  for (int i = 0; i < 100; ++i) {
    // Erases 0 to 59 and then the even ones from 60 to 98, 60 + 20 = 80 in all; the odd ones from
    // 61 to 99 stay, which makes 20.
    if (i < 60 || i % 2 == 1) {
      ASSERT_TRUE(set_.Erase(objects[static_cast<std::size_t>(i)]));
    } else {
      kept.push_back(objects[static_cast<std::size_t>(i)]);
    }
  }
  EXPECT_EQ(alive_, 20) << "an erased object is released";
  EXPECT_EQ(set_.size(), kept.size());
  EXPECT_EQ(Walk(), kept);
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_LT(set_.OrderOf(kept[i - 1]), set_.OrderOf(kept[i]));
  // 0 is the answer for an object the set does not hold.
  EXPECT_EQ(set_.OrderOf(objects[0]), 0u);
  EXPECT_FALSE(set_.Contains(objects[1]));
  EXPECT_TRUE(set_.Contains(kept.front()));
  EXPECT_EQ(set_.Last(), kept.back());

  host::ComPtr<IUnknown> newest = Make();
  IUnknown* added = newest.Get();
  ASSERT_TRUE(set_.Insert(std::move(newest)));
  EXPECT_GT(set_.OrderOf(added), set_.OrderOf(kept.back())) << "later additions answer larger numbers";
  EXPECT_EQ(set_.Last(), added);
  ASSERT_TRUE(set_.Erase(added));
  EXPECT_EQ(set_.Last(), kept.back()) << "the last object held, not the last place";
  EXPECT_EQ(set_.Snapshot().size(), kept.size());
}

TEST_F(OrderedObjectSetTest, RefusesWhatItHoldsOrNeverHeldAndReleasesAllAtClear) {
  host::ComPtr<IUnknown> object = Make();
  IUnknown* held = object.Get();
  EXPECT_TRUE(set_.Insert(object));
  EXPECT_FALSE(set_.Insert(object)) << "present already";
  EXPECT_FALSE(set_.Insert(host::ComPtr<IUnknown>()));
  // The temporary lives until the end of the statement, so Erase is given a live object that was
  // never added.
  EXPECT_FALSE(set_.Erase(Make().Get()));
  object = host::ComPtr<IUnknown>();
  EXPECT_EQ(alive_, 1) << "the set holds its own reference";
  ASSERT_TRUE(set_.Insert(Make()));
  set_.Clear();
  EXPECT_EQ(alive_, 0);
  EXPECT_TRUE(set_.empty());
  EXPECT_FALSE(set_.Contains(held));
  EXPECT_EQ(set_.Last(), nullptr);
  EXPECT_EQ(set_.begin(), set_.end());
}

}  // namespace
