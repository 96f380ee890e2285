// Reading saved features: a damaged list is refused with its place and
// reason before any document changes.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/partdoc/feature_file.h"

namespace {

// A hole feature whose parameters end in what the case writes: the hole size
// and the thread.
std::string HoleFeature(const std::string& rest) {
  // The text stops inside the open "holeParameters" object, so rest has to supply the last
  // properties and that object's closing brace. The ending added after it closes the profile set,
  // its list, the feature, the feature list and the file.
  return R"({"features": [{"type": 3, "done": true, "profileSets": [{"profiles": [], "holeParameters": {"kind": 1, )"
         R"("extent": 0, "threaded": 1, "threadExtent": 0, "bottomKind": 0, "reversed": 0, "sinkDiameter": 0, )"
         R"("depth": 25, "boreDepth": 0, "boreDiameter": 16, "sinkAngle": 0, "threadDepth": 0, "bottomAngle": 0, )"
         R"("drillDepth": 0, )" +
         rest + "}]}]}";
}
// One sentence covers every damage to a hole's parameters: it gives the place down to the profile
// set but not which property is wrong, so four cases below share it.
constexpr const char* kHoleRefusal =
    "feature 1: profile set 1: 'holeParameters' must give every hole property, none negative, and the thread as "
    "[series, word, length]";

// One damaged file and the exact message expected for it. The file is a std::string because some
// cases are put together by HoleFeature.
struct Refusal {
  const char* meaning;
  std::string file;
  const char* reason;
};

// The text is parsed here, before the reader sees it, and a syntax error would throw. Each case
// must therefore be well-formed JSON that is wrong only in its content. The message is compared
// whole, so a change of wording in the reader has to be made here as well.
void ExpectRefused(const Refusal& each) {
  // Names the case in any failure below, as the cases share these lines.
  SCOPED_TRACE(each.meaning);
  std::vector<host::SavedFeature> features;
  std::string error;
  EXPECT_FALSE(host::ReadFeatures(nlohmann::json::parse(each.file), &features, &error));
  EXPECT_EQ(error, each.reason);
}

TEST(FeatureFileTest, ADamagedFeatureListIsRefusedWithItsPlace) {
  // Places in the messages count from 1: the plane "Side" sits at index 0 of the features, of the
  // profile sets and of the profiles, and is reported as feature 1, profile set 1, profile 1. The
  // cases go from the outer list inwards, and a message ends at the level where the damage lies.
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
      {"a negative hole size", HoleFeature(R"("holeSize": -1, "thread": [3, 0, 2]})"), kHoleRefusal},
      {"a property missing", HoleFeature(R"("thread": [3, 0, 2]})"), kHoleRefusal},
      {"a negative series", HoleFeature(R"("holeSize": 10, "thread": [-1, 0, 2]})"), kHoleRefusal},
      {"a thread of two words", HoleFeature(R"("holeSize": 10, "thread": [3, 0]})"), kHoleRefusal},
      {"an axis of one end",
       R"({"features": [{"type": 2, "done": true, "profileSets": [], "referenceAxis": [[0, 0, 0]]}]})",
       "feature 1: 'referenceAxis' must be null or its two ends, three numbers each"},
      {"a short pattern",
       R"({"features": [{"type": 8, "done": true, "profileSets": [{"profiles": [], "rectangularPattern": [1, 2]}]}]})",
       "feature 1: profile set 1: 'rectangularPattern' must be four numbers and 'circularPattern' two"},
  };
  for (const Refusal& each : refusals) ExpectRefused(each);
}

TEST(FeatureFileTest, HoleParametersAreReadWhole) {
  std::vector<host::SavedFeature> features;
  std::string error;
  ASSERT_TRUE(host::ReadFeatures(nlohmann::json::parse(HoleFeature(R"("holeSize": 12.5, "thread": [3, 0, 2]})")),
                                 &features, &error))
      << error;
  // at() throws when the feature or the set is missing, so the test fails there instead of reading
  // past the end of a vector.
  const host::HoleParameterValues& values = *features.at(0).sets.at(0).holeParameters;
  EXPECT_EQ(values.kind, 1);
  EXPECT_EQ(values.threaded, 1);
  EXPECT_EQ(values.holeSize, 12.5);
  // The file writes 25 and 16 as whole numbers; they must arrive as doubles. Values such as 12.5
  // have an exact binary form, so plain equality is enough.
  EXPECT_EQ(values.depth, 25.0);
  EXPECT_EQ(values.boreDiameter, 16.0);
  EXPECT_EQ(values.thread.series, 3);
  // The thread list is taken by position: in [3, 0, 2] the series is 3 and the length is 2
  // diameters.
  EXPECT_EQ(values.thread.lengthInDiameters, 2.0);
}

// The elements are made as they are read, so the host's kinds must be there.
TEST(FeatureFileTest, EachProfileElementHasAnIdOfItsOwn) {
  const auto application = host::Application::Start();
  // In the first case style and geometry are complete, so only the id can be at fault. In the
  // second, the two points with id 7 lie in different profiles, which shows that an id must be
  // unique across profiles and not just within its own. That message names the id and no place,
  // since two elements are concerned.
  const Refusal refusals[] = {
      {"a profile element without its id",
       R"({"features": [{"type": 1, "done": true, "profileSets": [{"profiles": [{"elements": [{"kind": "point",
         "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}, "geometry": {"position": [1, 2]}}]}]}]}]})",
       "feature 1: profile set 1: profile 1: element 1: 'id' must be a whole number from 1"},
      {"one id for two profile elements",
       R"({"features": [{"type": 1, "done": true, "profileSets": [{"profiles": [{"elements": [{"id": 7, "kind": "point",
         "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0}, "geometry": {"position": [1, 2]}}]},
         {"elements": [{"id": 7, "kind": "point", "style": {"color": 0, "dash": 0, "name": "Normal", "width": 0.0},
         "geometry": {"position": [3, 4]}}]}]}]}]})",
       "element id 7 is used by two elements of the profiles"},
  };
  for (const Refusal& each : refusals) ExpectRefused(each);
  // Comes after the last case, because each call of the reader needs the running application.
  application->Shutdown();
}

TEST(FeatureFileTest, ADamagedAxisListIsRefusedWithItsPlace) {
  // In the second case the first axis is sound and the second has an end of two numbers, so the
  // message must say axis 2. In the third the list has the right length, but one coordinate is a
  // word.
  const Refusal refusals[] = {
      {"not a list", R"({"referenceAxes": {}})", "'referenceAxes' must be a list of at most 100000 axes"},
      {"an end of two numbers", R"({"referenceAxes": [[[0, 0, 0], [0, 30, 0]], [[0, 0], [0, 30, 0]]]})",
       "reference axis 2: must be its two ends, three numbers each"},
      {"an end that is a word", R"({"referenceAxes": [[[0, 0, 0], [0, "up", 0]]]})",
       "reference axis 1: must be its two ends, three numbers each"},
  };
  // ExpectRefused calls ReadFeatures, so the axis reader gets the same steps written out here with
  // its own result type.
  for (const Refusal& each : refusals) {
    SCOPED_TRACE(each.meaning);
    std::vector<host::SavedAxis> axes;
    std::string error;
    EXPECT_FALSE(host::ReadReferenceAxes(nlohmann::json::parse(each.file), &axes, &error));
    EXPECT_EQ(error, each.reason);
  }
}

TEST(FeatureFileTest, AFileWithoutFeaturesHasNone) {
  // Starts with one feature, so an empty list afterwards proves that the reader cleared it and did
  // not merely add nothing.
  std::vector<host::SavedFeature> features(1);
  std::string error;
  // A missing 'features' member is a success, unlike one that is present but not a list.
  EXPECT_TRUE(host::ReadFeatures(nlohmann::json::object(), &features, &error));
  EXPECT_TRUE(features.empty());
}

}  // namespace
