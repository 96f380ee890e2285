// The flat identity index behind the select set, the service's holders and
// the handle objects' operands: checked against a standard map through long
// runs of filings and erasures, where erasures close gaps across the end of
// the table.
#include "host/comkit/identity_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// Never dereferenced: only the addresses are filed.
IUnknown* Identity(std::uintptr_t number) { return reinterpret_cast<IUnknown*>(0x10000 + 48 * number); }

// Compares the sizes and then looks up every key below `keys`, so it finds lost entries as well as
// erased ones that linger. `keys` must cover the whole pool drawn from. An ASSERT here returns
// only from this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
void ExpectSame(const host::IdentityMap<int>& map, const std::map<IUnknown*, int>& model, int keys) {
  ASSERT_EQ(map.size(), model.size());
  for (int key = 0; key < keys; ++key) {
    IUnknown* identity = Identity(static_cast<std::uintptr_t>(key));
    const auto expected = model.find(identity);
    const auto found = map.find(identity);
    if (expected == model.end()) {
      ASSERT_EQ(found, map.end()) << "key " << key << " was erased or never filed";
    } else {
      ASSERT_NE(found, map.end()) << "key " << key << " was lost";
      ASSERT_EQ(found->second, expected->second);
    }
  }
}

// One run of random operations. `meaning` also becomes the test's name, so it may hold only
// letters and digits.
struct RandomRun {
  const char* meaning;
  int keys;        // the pool of identities drawn from
  int operations;
  unsigned seed;
};

class IdentityMapRun : public ::testing::TestWithParam<RandomRun> {};

TEST_P(IdentityMapRun, AnswersAsAStandardMap) {
  const RandomRun run = GetParam();
  host::IdentityMap<int> map;
  std::map<IUnknown*, int> model;
  std::mt19937 random(run.seed);
  std::uniform_int_distribution<int> pick(0, run.keys - 1);
  for (int step = 0; step < run.operations; ++step) {
    IUnknown* identity = Identity(static_cast<std::uintptr_t>(pick(random)));
    // About one step in three erases and the rest file. Keys repeat, so both erasing an absent key
    // and filing a present one come up often.
    if (random() % 3 == 0) {
      const auto slot = map.find(identity);
      // The model's erase answers 1 only when the key was there, so one line compares presence and
      // updates the model. The map's own entry goes in the next line.
      ASSERT_EQ(slot != map.end(), model.erase(identity) == 1);
      if (slot != map.end()) map.erase(slot);
    } else {
      // The step number serves as the value, so every attempt carries a different one. If a
      // present identity were overwritten, its slot would show the newer step instead of the one
      // the model kept.
      const auto [slot, added] = map.emplace(identity, step);
      const auto [entry, modelAdded] = model.emplace(identity, step);
      ASSERT_EQ(added, modelAdded);
      ASSERT_EQ(slot->second, entry->second) << "a present identity keeps its value";
    }
    // The full comparison looks up the whole pool, up to 3000 keys, so it runs only now and then,
    // and once more after the last step.
    if (step % 97 == 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectSame(map, model, run.keys));
    }
  }
  ASSERT_NO_FATAL_FAILURE(ExpectSame(map, model, run.keys));
}

INSTANTIATE_TEST_SUITE_P(Runs, IdentityMapRun,
                         ::testing::Values(RandomRun{"SmallTableWrapsOften", 12, 4000, 1},
                                           RandomRun{"GrowsWhileErasing", 3000, 20000, 2},
                                           RandomRun{"DenseChurn", 200, 50000, 3}),
                         [](const ::testing::TestParamInfo<RandomRun>& named) { return named.param.meaning; });

TEST(IdentityMap, ClearedOrReservedItStillFilesAndFinds) {
  host::IdentityMap<int> map;
  for (int key = 0; key < 100; ++key) map.emplace(Identity(static_cast<std::uintptr_t>(key)), key);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(Identity(5)), map.end());
  map.reserve(1000);
  // Values are negated here: key 5 held 5 before the clear and must now hold -5, so an entry
  // surviving the clear would be noticed.
  for (int key = 0; key < 1000; ++key) ASSERT_TRUE(map.emplace(Identity(static_cast<std::uintptr_t>(key)), -key).second);
  ASSERT_NO_FATAL_FAILURE(ExpectSame(map, [] {
    std::map<IUnknown*, int> model;
    for (int key = 0; key < 1000; ++key) model.emplace(Identity(static_cast<std::uintptr_t>(key)), -key);
    return model;
  }(), 1000));
  // Null is turned away without being filed, and a later count does not find it.
  EXPECT_FALSE(map.emplace(nullptr, 1).second) << "a null identity is no element";
  EXPECT_EQ(map.count(nullptr), 0u);
}

}  // namespace
