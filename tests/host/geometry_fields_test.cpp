// The flat form of saved geometry against the JSON it stands for: what it
// reads from JSON gives the same JSON back, and what it writes is the JSON
// library's own indented dump of it, byte for byte.
#include "host/elements/geometry_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using host::GeometryFields;
using nlohmann::json;

std::string Written(const GeometryFields& fields, unsigned indent) {
  std::string text;
  GeometryFields::Writer writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                json::error_handler_t::strict);
  fields.Write(writer, text, indent);
  return text;
}

// Many keys, some of one length with the same first and last letters.
json ManyKeys() {
  json many = {{"startAngle", 1}, {"sweepAngle", 2}, {"sa", 3}, {"sxa", 4}};
  for (int i = 0; i < 40; ++i) many["key" + std::to_string(i)] = {i, -i};
  return many;
}

TEST(GeometryFieldsTest, AnyGeometryReadsAndWritesAsItsJson) {
  const json cases[] = {
      json::object(),
      {{"start", {0.5, -2.0}}, {"end", {1e300, 3}}},
      {{"radius", 2.5}, {"sense", "clockwise"}, {"text", "quote \" and \u00e9"}, {"flag", true}, {"none", nullptr}},
      {{"three", {1, 2, 3}}, {"one", {1}}, {"empty", json::array()}, {"nested", {{1, 2}, {3, 4}}}},
      {{"pairOfLists", {json::array(), 2}}, {"object", {{"b", 1}, {"a", {2, 3}}}}, {"mixed", {"x", nullptr}}},
      {{"zeta", 1}, {"Alpha", 2}, {"alpha", 3}, {"a", 4}},  // byte order, as a JSON object keeps keys
      // Keys the writer escapes, and some it leaves as they are.
      {{"quote\"d", 1}, {"back\\slash", 2}, {"tab\tbed", 3}, {"\u00e9t\u00e9", 4}, {"del\x7f", 5}, {"a/b ~", 6}, {"", 7}},
      ManyKeys(),
      {{"sweepAngle", "a"}, {"startAngle", {1, 2, 3}}},
      json::array({1, 2}),
      json(7),
      json(nullptr),
      {{"start", {0.5, -2.0}}},
  };
  // Read anew, and one after the other into the same fields, which keep
  // each key's room: nothing of the geometry before shows.
  GeometryFields reused;
  for (const json& geometry : cases) {
    reused.Assign(geometry);
    EXPECT_EQ(reused.ToJson(), geometry);
    EXPECT_EQ(Written(reused, 0), geometry.dump(2));
    GeometryFields fields;
    fields.Assign(geometry);
    EXPECT_EQ(fields.isObject(), geometry.is_object()) << geometry.dump();
    EXPECT_EQ(fields.ToJson(), geometry);
    for (const unsigned indent : {0u, 6u}) {
      // From an indent, every line but the first is indented that much more.
      std::string expected = geometry.dump(2);
      for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 1)) {
        expected.insert(at + 1, indent, ' ');
      }
      EXPECT_EQ(Written(fields, indent), expected) << geometry.dump();
    }
  }
}

TEST(GeometryFieldsTest, OnlyTwoScalarsMakeAPointAndAFieldGivenAgainReplacesTheFirst) {
  GeometryFields fields;
  fields.Assign({{"p", {1, "a"}}, {"q", {1, {2}}}, {"r", {1, 2, 3}}});
  EXPECT_EQ(fields.Find("p")->shape, GeometryFields::Shape::kPoint);
  EXPECT_EQ(fields.Find("q")->shape, GeometryFields::Shape::kValue);
  EXPECT_EQ(fields.Find("r")->shape, GeometryFields::Shape::kValue);
  EXPECT_EQ(fields.Find("s"), nullptr);

  fields.Clear();
  fields.SetPoint("at", Point2d{1.0, 2.0});
  fields.SetValue("at") = 5;
  fields.SetValue("size") = 1.5;
  EXPECT_EQ(fields.ToJson(), json({{"at", 5}, {"size", 1.5}}));
  fields.SetWhole() = json::array();
  EXPECT_FALSE(fields.isObject());
  EXPECT_EQ(fields.Find("size"), nullptr);
  EXPECT_EQ(fields.ToJson(), json::array());
}

}  // namespace
