// Relationships saved with the document and loaded back onto the loaded
// elements; a damaged list refuses the file and changes nothing.
#include "host/application/document_file.h"
#include "host/relations/document_relationships.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

// Saves a document to JSON, loads that JSON back into the same document and compares, then hands
// the loader copies of a good save in which the relations entry alone was replaced. A refusal has
// to show in both the return value and the error text. Whether the document changed is judged by
// saving it again and comparing the whole JSON.
TEST_F(RelationsTest, RelationshipsSurviveASaveAndALoad) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({10, 0}, {10, 10});
  auto* circle = Circle({30, 0}, 4);
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateRadiusRelation(circle->Unknown(), 6.0, group(), nullptr), S_OK);
  const nlohmann::json saved = host::SaveDocument(document());
  ASSERT_TRUE(saved.contains("relations"));

  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  // The list is asked for afresh after the load, so the checks below do not lean on the element
  // pointers made before it.
  const std::vector<host::Relationship*> loaded = host::RelationshipsIn(document());
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_STREQ(loaded[0]->kind().name, "keyPointConnection");
  EXPECT_EQ(loaded[0]->operands()[0].keyPoint, 1);
  EXPECT_EQ(loaded[1]->values(), std::vector<double>{6.0});
  EXPECT_EQ(host::SaveDocument(document()), saved);
}

TEST_F(RelationsTest, DamagedRelationsRefuseTheFile) {
  auto* a = Line({0, 0}, {10, 0});
  ASSERT_EQ(CreateHorizontalRelation(a->Unknown(), group(), nullptr), S_OK);
  const nlohmann::json good = host::SaveDocument(document());
  // The tangent entry lists one operand where CreateTangentRelation takes two elements, and the
  // length entry has no value where CreateLengthRelation takes one.
  const struct {
    const char* name;
    nlohmann::json relations;
  } cases[] = {
      {"not a list", nlohmann::json::object()},
      {"unknown kind", nlohmann::json::array({{{"kind", "glue"}, {"operands", nlohmann::json::array()}}})},
      {"element not in the file",
       nlohmann::json::array({{{"kind", "horizontal"}, {"operands", {{{"element", 99}, {"keyPoint", -1}}}}}})},
      {"too few operands", nlohmann::json::array({{{"kind", "tangent"}, {"operands", {{{"element", 1}, {"keyPoint", -1}}}}}})},
      {"value missing", nlohmann::json::array({{{"kind", "length"}, {"operands", {{{"element", 1}, {"keyPoint", -1}}}}}})},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    nlohmann::json damaged = good;
    damaged["relations"] = each.relations;
    std::string error;
    EXPECT_FALSE(host::LoadDocument(document(), damaged, &error));
    EXPECT_FALSE(error.empty());
    // The same document serves every case, so a case that altered it would make the later
    // comparisons fail too.
    EXPECT_EQ(host::SaveDocument(document()), good);  // unchanged
  }
}

}  // namespace
}  // namespace relations_test
