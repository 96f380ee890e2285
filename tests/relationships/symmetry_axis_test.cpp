// The document's axis of symmetry as the symmetry commands keep it: a
// member that is no line is not taken, and a new axis takes the name from
// whatever held it.
#include "host/docsupport/member_roadmap.h"
#include "host/zengine/iz_group.h"
#include "tests/relationships/relationship_fixture.h"

namespace {

// Scripted runs of the symmetry commands over one line and two circles, with the axis held by a
// document member named SymmetricAxis. A test loads the shapes, gives one element that name
// through NameAxis, drives a command with mouse and key steps, and then compares the relations or
// the saved members.
class SymmetryAxisTest : public RelationshipScriptTest {
 protected:
  void NameAxis(int id) {
    const ZMemberRoadmap path(std::u16string_view(u"SymmetricAxis"));
    ASSERT_EQ(application_->document().AddMember(application_->document().FindElement(id), &path), S_OK);
  }
  nlohmann::json Members() { return host::SaveDocument(application_->document())["members"]; }
};

// The first string becomes element 1, the next two 2 and 3. The circles' centres lie 10 and 22
// from the line, so they are not mirror images to begin with.
const std::vector<std::string> kShapes = {"line 0 -20 0 20", "circle -10 0 5", "circle 22 0 5"};

TEST_F(SymmetryAxisTest, AMemberThatIsNoLineIsNotTakenAsTheAxis) {
  LoadElements(kShapes);
  NameAxis(2);
  ASSERT_EQ(Run("view 400 300 0.25 -40 -30\nrun Sym_Command AXIS\n"), "");
  EXPECT_EQ(LastPrompt(), "Click the line to use as the axis of symmetry");
  // The clicks land on the shapes: the line at x 0, then the rims at -10 + 5 = -5 and 22 - 5 = 17.
  ASSERT_EQ(Run("move 0 10\nclick 0 10\nmove -5 0\nclick -5 0\nmove 17 0\nclick 17 0\nkey ESC\n"), "");
  EXPECT_EQ(Relations(), (std::vector<std::string>{"symmetric 1 2 3"}));
}

TEST_F(SymmetryAxisTest, ANewAxisTakesTheNameFromWhateverHeldIt) {
  LoadElements(kShapes);
  NameAxis(3);
  ASSERT_EQ(Run("view 400 300 0.25 -40 -30\nrun Sya_Command\nmove 0 10\nclick 0 10\nkey ESC\n"), "");
  // The whole list is compared, so an entry still naming element 3 would fail.
  EXPECT_EQ(Members(), nlohmann::json::parse(R"([{"element": 1, "name": "SymmetricAxis"}])"));
}

TEST_F(SymmetryAxisTest, TheCurrentAxisIsNotOfferedAgain) {
  LoadElements(kShapes);
  NameAxis(1);
  ASSERT_EQ(Run("view 400 300 0.25 -40 -30\nrun Sya_Command\nmove 0 10\nclick 0 10\nkey ESC\n"), "");
  EXPECT_EQ(Members(), nlohmann::json::parse(R"([{"element": 1, "name": "SymmetricAxis"}])"));
  EXPECT_TRUE(trace_.TextsOf("beep").empty());
}

}  // namespace
