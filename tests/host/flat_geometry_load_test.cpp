// Kinds that read their geometry from JSON and from its flat form: either
// form of the same geometry makes the same element, or the same refusal,
// whatever shape each field has (a list of two scalars is a point in flat form).
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/elements/geometry_fields.h"

namespace {

using nlohmann::json;

// What one load came to. `saved` stays a null json unless the load succeeded, so two refused reads
// compare equal there and can only differ in `loaded` or `error`.
struct Read {
  bool loaded;
  std::string error;
  json saved;
};

// Loads into a newly created element, so nothing carries over from the case before. The kind's
// table entry is used without a check: a kind that is not installed would crash here rather than
// fail an expectation.
Read FromJson(const char* kind, const json& geometry) {
  host::ComPtr<IUnknown> object = host::FindElementKind(kind)->create();
  host::ElementBase* element = host::ElementOf(object.Get());
  Read read{};
  read.loaded = element->LoadGeometry(geometry, &read.error);
  if (read.loaded) read.saved = element->SaveGeometry();
  return read;
}

// The same read as FromJson, except that the geometry passes through GeometryFields first. Both
// save through SaveGeometry, so the results are compared in one form and a difference can only
// come from loading.
Read FromFields(const char* kind, const json& geometry) {
  host::ComPtr<IUnknown> object = host::FindElementKind(kind)->create();
  host::ElementBase* element = host::ElementOf(object.Get());
  host::GeometryFields fields;
  fields.Assign(geometry);
  Read read{};
  read.loaded = element->LoadGeometryFields(fields, &read.error);
  if (read.loaded) read.saved = element->SaveGeometry();
  return read;
}

// The kinds are those an application installs.
class FlatGeometryLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::ComPtr<host::Application> application_;
};

TEST_F(FlatGeometryLoadTest, EitherFormReadsAlike) {
  // Sized to fit together: three poles of order 3 need 3 + 3 = 6 knots. The case below with knots
  // {0, 1} has two poles of order 2, which would need four.
  const json knots = {0, 0, 0, 1, 1, 1};
  const json poles = {{0, 0}, {1, 2}, {3, 0}};
  const json points = {{0, 0}, {10, 0}};
  const json dimension = {{"measures", "length"}, {"points", points}, {"elements", {1}}, {"picks", {{0, 0}}},
                          {"driving", false},     {"secondFlag", false}};
  // Takes the geometry by value, so `dimension` stays as it is for the other cases. The key is
  // added if absent and replaced if present, and calls nest to change two fields at once.
  const auto with = [](json geometry, const char* key, json value) {
    geometry[key] = std::move(value);
    return geometry;
  };
  // Most entries put a two-scalar list where another shape belongs, or a plain list where a point
  // would do. Elements {1, 2}, for example, is a list of two numbers that the flat form holds as a
  // point, and it still has to load as that list.
  const struct {
    const char* kind;
    json geometry;
  } cases[] = {
      {"bspline", {{"form", 1}, {"knots", knots}, {"order", 3}, {"poles", poles}}},
      {"bspline", {{"form", 1}, {"knots", {0, 0, 1, 1}}, {"order", 2}, {"poles", {{0, 0}, {1, 1}}}}},
      {"bspline", {{"form", 1}, {"knots", {0, 0, 1, 1}}, {"order", 2}, {"poles", {1, 2}}}},
      {"bspline", {{"form", 1}, {"knots", {0, 1}}, {"order", 2}, {"poles", {{0, 0}, {1, 1}}}}},
      {"bspline", {{"form", {1, 2}}, {"knots", knots}, {"order", 3}, {"poles", poles}}},
      {"bspline", json::array({1, 2})},
      {"dimension", dimension},
      {"dimension", with(with(dimension, "elements", {1, 2}), "picks", {{0, 0}, {10, 0}})},
      {"dimension", with(dimension, "picks", {0, 0})},
      {"dimension", with(dimension, "points", {0, 0})},
      {"dimension", with(dimension, "measures", {1, 2})},
      {"dimension", with(dimension, "driving", {true, false})},
      {"dimension", with(dimension, "prefix", {"a", "b"})},
      {"dimension", with(dimension, "atKeyPoints", {true})},
      {"dimension", with(dimension, "displayType", {1, 2})},
      {"dimension", with(with(dimension, "axis", 2), "angleOption", {0, 1})},
      {"dimension", with(with(dimension, "offset", 4.5), "jogPoint", {1, 2})},
      {"dimension", with(dimension, "jog", {true, true})},
      {"dimension", with(dimension, "record", {1, 2})},
      {"dimension", json(5)},
  };
  // Only agreement is asked for, not which outcome is right: a case that both forms refuse passes
  // when the error texts match. A new case therefore needs no expected result.
  for (const auto& [kind, geometry] : cases) {
    const Read whole = FromJson(kind, geometry);
    const Read flat = FromFields(kind, geometry);
    EXPECT_EQ(flat.loaded, whole.loaded) << geometry.dump();
    EXPECT_EQ(flat.error, whole.error) << geometry.dump();
    EXPECT_EQ(flat.saved, whole.saved) << geometry.dump();
  }
}

}  // namespace
