// The linear JSON reader of the preference file: the same document as the
// library's reader gives, members in the file's order, refusals alike.
#include <gtest/gtest.h>

#include "host/prefs/ordered_json_reader.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(OrderedJsonReaderTest, ReadsWhatTheLibraryReads) {
  const char* texts[] = {
      "{\"b\": 1, \"a\": [true, null, -2, 18446744073709551615, 1.5, \"x\\u00e9\"], \"c\": {\"d\": {}, \"e\": []}}",
      "[[[]], {}, \"\"]",
      "3",
  };
  for (const char* text : texts) {
    const Json read = host::ReadOrderedJson(text);
    EXPECT_EQ(read, Json::parse(text)) << text;
    EXPECT_EQ(read.dump(), Json::parse(text).dump()) << "the order of the members is kept: " << text;
  }
  for (const char* damaged : {"{\"a\": ", "{\"a\" 1}", "[1,]", "", "{} {}"}) {
    EXPECT_TRUE(host::ReadOrderedJson(damaged).is_discarded()) << damaged;
  }
}

}  // namespace
