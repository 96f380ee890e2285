// Reading saved features: a damaged list is refused with its place and
// reason before any document changes.
#include <gtest/gtest.h>

#include "host/partdoc/feature_file.h"

namespace {

struct Refusal {
  const char* meaning;
  const char* file;
  const char* reason;
};

TEST(FeatureFileTest, ADamagedFeatureListIsRefusedWithItsPlace) {
  const Refusal refusals[] = {
      {"not a list", R"({"features": 3})", "'features' must be a list of at most 100000 features"},
      {"a type outside 1 to 9", R"({"features": [{"type": 10, "done": false, "profileSets": []}]})",
       "feature 1: 'type' must be a whole number from 1 to 9"},
      {"no done", R"({"features": [{"type": 1, "profileSets": []}]})", "feature 1: 'done' must be true or false"},
      {"an unknown plane",
       R"({"features": [{"type": 1, "done": true, "profileSets": [{"profiles": [{"plane": "Side", "elements": []}]}]}]})",
       "feature 1: profile set 1: profile 1: 'plane' must be \"Top\", \"Front\", \"Right\" or null"},
      {"an element of no kind",
       R"({"features": [{"type": 1, "done": true, "profileSets": [{"profiles": [{"elements": [{"kind": "cloud"}]}]}]}]})",
       "feature 1: profile set 1: profile 1: element 1: unknown 'kind'"},
      {"a negative hole size",
       R"({"features": [{"type": 3, "done": true, "profileSets": [{"profiles": [], "holeParameters":
         {"kind": 0, "holeSize": -1, "threaded": 0, "threadSize": 0, "series": 3, "headSize": 0}}]}]})",
       "feature 1: profile set 1: 'holeParameters' must give kind, holeSize, threaded, threadSize, series and headSize, "
       "none negative"},
      {"a short pattern",
       R"({"features": [{"type": 8, "done": true, "profileSets": [{"profiles": [], "rectangularPattern": [1, 2]}]}]})",
       "feature 1: profile set 1: 'rectangularPattern' must be four numbers and 'circularPattern' two"},
  };
  for (const Refusal& each : refusals) {
    SCOPED_TRACE(each.meaning);
    std::vector<host::SavedFeature> features;
    std::string error;
    EXPECT_FALSE(host::ReadFeatures(nlohmann::json::parse(each.file), &features, &error));
    EXPECT_EQ(error, each.reason);
  }
}

TEST(FeatureFileTest, AFileWithoutFeaturesHasNone) {
  std::vector<host::SavedFeature> features(1);
  std::string error;
  EXPECT_TRUE(host::ReadFeatures(nlohmann::json::object(), &features, &error));
  EXPECT_TRUE(features.empty());
}

}  // namespace
