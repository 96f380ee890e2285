// The creation procedure every relationship command runs: a conflicting
// relationship is replaced only by a new one that is made and met; a
// refusal, even after the retry, leaves the document as it was; any other
// failure beeps once and starts the command over.
#include "host/basekit/failure_injection.h"
#include "host/relations/relations_api.h"
#include "tests/relationships/relationship_fixture.h"

namespace {

class CreationProcedureTest : public RelationshipScriptTest {
 protected:
  void SetUp() override {
    RelationshipScriptTest::SetUp();
    // Two fixed lines held parallel though they are not: the solve marks
    // the parallel relationship as conflicting, and it stands in the way of
    // any new relationship of the second line.
    LoadElements({"line 0 0 30 0", "line 0 10 30 20", "line 0 30 30 30"},
                 {{{"kind", "fix"}, {"operands", {{{"element", 2}, {"keyPoint", -1}}}}},
                  {{"kind", "fix"}, {"operands", {{{"element", 3}, {"keyPoint", -1}}}}},
                  {{"kind", "parallel"},
                   {"operands", {{{"element", 2}, {"keyPoint", -1}}, {{"element", 3}, {"keyPoint", -1}}}}}});
    host::ResolveDocument(application_->document());
  }
  void TearDown() override {
    host::ClearInjectedFailures();
    RelationshipScriptTest::TearDown();
  }
  std::string MakePerpendicular() {
    return Run(std::string(kRelationView) + "run Prp_Command\nmove 5 0\nclick 5 0\nmove 15 15\nclick 15 15\n");
  }
};

TEST_F(CreationProcedureTest, ConflictIsReplacedByTheRelationshipThatTakesItsPlace) {
  ASSERT_EQ(MakePerpendicular(), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"fix 2", "fix 3", "perpendicular 1 2"}));
  EXPECT_TRUE(trace_.TextsOf("messagebox").empty());
}

TEST_F(CreationProcedureTest, RefusedRetryPutsTheConflictBack) {
  const std::vector<nlohmann::json> before = Elements("line");
  host::FailCall("CreatePerpendicularRelation", RELATIONS_E_CANNOT_ADD, 2);
  ASSERT_EQ(MakePerpendicular(), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"fix 2", "fix 3", "parallel 2 3"}));
  EXPECT_EQ(Elements("line"), before);
  EXPECT_EQ(trace_.TextsOf("messagebox").size(), 1u);
  EXPECT_EQ(LastPrompt(), "Click a line");
}

TEST_F(CreationProcedureTest, FailureOtherThanRefusalBeepsOnceAndStartsOver) {
  host::FailCall("CreatePerpendicularRelation", E_FAIL, 1);
  ASSERT_EQ(MakePerpendicular(), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  EXPECT_EQ(LastPrompt(), "Click a line");
  // Nothing is held, so moves try nothing again.
  ASSERT_EQ(Run("move 16 16\nmove 17 17\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  EXPECT_EQ(Relations(), (std::vector<std::string>{"fix 2", "fix 3", "parallel 2 3"}));
  EXPECT_TRUE(trace_.TextsOf("messagebox").empty());
}

}  // namespace
