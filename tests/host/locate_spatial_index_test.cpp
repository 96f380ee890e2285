// The spatial index against a plain scan: boxes of every size from points
// to the whole drawing, queried with boxes of every size, found exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "host/locate/spatial_index.h"

namespace {

IUnknown* Key(std::size_t i) { return reinterpret_cast<IUnknown*>(0x1000 + 16 * i); }

std::vector<IUnknown*> Sorted(std::vector<IUnknown*> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(SpatialIndexTest, QueriesFindExactlyTheOverlappingBoxesOnce) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-500.0, 500.0);
  std::uniform_real_distribution<double> sizeExponent(-4.0, 3.0);
  std::vector<Range2d> boxes;
  host::SpatialIndex index;
  for (std::size_t i = 0; i < 3000; ++i) {
    const Point2d low{place(random), place(random)};
    const double w = std::pow(10.0, sizeExponent(random));
    const double h = i % 7 == 0 ? 0.0 : std::pow(10.0, sizeExponent(random));
    boxes.push_back(Range2d{low, {low.x + w, low.y + h}});
    index.Insert(Key(i), boxes.back());
  }
  // Some move, some go.
  for (std::size_t i = 0; i < boxes.size(); i += 5) {
    boxes[i] = Range2d{{boxes[i].low.x + 50, boxes[i].low.y - 30}, {boxes[i].high.x + 50, boxes[i].high.y - 30}};
    index.Insert(Key(i), boxes[i]);
  }
  for (std::size_t i = 3; i < boxes.size(); i += 11) index.Remove(Key(i));
  EXPECT_EQ(index.size(), boxes.size() - (boxes.size() - 3 + 10) / 11);

  std::vector<IUnknown*> found;
  for (double querySize : {0.0, 0.01, 3.0, 80.0, 2000.0}) {
    for (int q = 0; q < 20; ++q) {
      const Point2d low{place(random), place(random)};
      const Range2d query{low, {low.x + querySize, low.y + querySize}};
      std::vector<IUnknown*> expected;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if ((i < 3 || (i - 3) % 11 != 0) && DoRanges2dOverlap(boxes[i], query, 0.0)) expected.push_back(Key(i));
      }
      found.clear();
      index.Query(query, &found);
      ASSERT_EQ(Sorted(found), Sorted(expected)) << "query size " << querySize;
    }
  }
}

// Boxes whose edges no float holds, and far from the origin, touch a query
// exactly at an edge or miss it by the least a double can: the first are
// found, the second not.
TEST(SpatialIndexTest, EdgesTouchingOrJustMissingAQueryAreToldApartExactly) {
  struct Case {
    const char* name;
    Range2d box;
  };
  const Case cases[] = {
      {"tenths near the origin", Range2d{{0.1, 0.1}, {0.3, 0.7}}},
      {"far from the origin", Range2d{{1e7 + 0.1, -1e7 - 0.3}, {1e7 + 0.7, -1e7 + 0.1}}},
      {"a point", Range2d{{1.0 / 3.0, 2.0 / 3.0}, {1.0 / 3.0, 2.0 / 3.0}}},
  };
  for (const Case& each : cases) {
    host::SpatialIndex index;
    index.Insert(Key(0), each.box);
    const Range2d& box = each.box;
    const auto below = [](double v) { return std::nextafter(v, -HUGE_VAL); };
    const auto above = [](double v) { return std::nextafter(v, HUGE_VAL); };
    const Range2d touching[] = {{{box.high.x, box.high.y}, {above(box.high.x), above(box.high.y)}},
                                {{below(box.low.x), below(box.low.y)}, {box.low.x, box.low.y}}};
    const Range2d missing[] = {{{above(box.high.x), box.low.y}, {above(above(box.high.x)), box.high.y}},
                               {{box.low.x, below(below(box.low.y))}, {box.high.x, below(box.low.y)}}};
    for (const Range2d& query : touching) {
      std::vector<IUnknown*> found;
      index.Query(query, &found);
      EXPECT_EQ(found, std::vector<IUnknown*>{Key(0)}) << each.name;
    }
    for (const Range2d& query : missing) {
      std::vector<IUnknown*> found;
      index.Query(query, &found);
      EXPECT_TRUE(found.empty()) << each.name;
    }
  }
}

// Nested groups share one box, so one crowded cell: its members leave in
// any order and the rest are still found, each once.
TEST(SpatialIndexTest, BoxesSharingACellLeaveInAnyOrder) {
  host::SpatialIndex index;
  const Range2d shared{{10.0, 10.0}, {60.0, 40.0}};
  constexpr std::size_t kCount = 2000;
  for (std::size_t i = 0; i < kCount; ++i) index.Insert(Key(i), shared);
  std::vector<IUnknown*> expected;
  std::vector<IUnknown*> moved;
  for (std::size_t i = 0; i < kCount; ++i) {
    if (i % 3 == 0) {
      index.Remove(Key(i));
    } else if (i % 3 == 1) {
      index.Insert(Key(i), Range2d{{500.0, 500.0}, {501.0, 501.0}});  // moves out of the cell
      moved.push_back(Key(i));
    } else {
      expected.push_back(Key(i));
    }
  }
  std::vector<IUnknown*> found;
  index.Query(Range2d{{20.0, 20.0}, {21.0, 21.0}}, &found);
  EXPECT_EQ(Sorted(found), Sorted(expected));
  found.clear();
  index.Query(Range2d{{400.0, 400.0}, {600.0, 600.0}}, &found);
  EXPECT_EQ(Sorted(found), Sorted(moved));
}

}  // namespace
