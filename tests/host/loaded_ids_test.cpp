// The ids of a loaded file's elements: each id finds the index it came
// with, however the ids are spread, and an id is taken only once.
#include "host/application/loaded_elements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(LoadedIdsTest, EachIdFindsItsIndex) {
  struct Case {
    const char* name;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"numbered from 1", {1, 2, 3, 4, 5}},
      {"with gaps and out of order", {7, 3, 12, 1, 40}},
      {"far apart", {2147483647, 1, 1000000000, 5}},
      // Met when the table was small, within it once the file has grown.
      {"beyond the table, then inside it", [] {
         std::vector<int> ids{3000, 1500};
         for (int id = 1; id <= 1400; ++id) ids.push_back(id);
         return ids;
       }()},
  };
  for (const Case& each : cases) {
    host::LoadedIds byId;
    for (std::size_t i = 0; i < each.ids.size(); ++i) EXPECT_TRUE(byId.Add(each.ids[i], i)) << each.name;
    for (std::size_t i = 0; i < each.ids.size(); ++i) {
      const std::size_t* found = byId.Find(each.ids[i]);
      ASSERT_NE(found, nullptr) << each.name << " id " << each.ids[i];
      EXPECT_EQ(*found, i) << each.name;
      EXPECT_FALSE(byId.Add(each.ids[i], 99)) << each.name << " takes id " << each.ids[i] << " twice";
      EXPECT_EQ(*byId.Find(each.ids[i]), i) << each.name;
    }
    for (const int absent : {0, 6, 1401, 2999, 2147483646}) {
      if (std::find(each.ids.begin(), each.ids.end(), absent) == each.ids.end()) {
        EXPECT_FALSE(byId.Contains(absent)) << each.name << " finds " << absent;
      }
    }
  }
}

}  // namespace
