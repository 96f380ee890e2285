// A script that ends while a command is placing an element: the host ends
// the command as by closing the document window, so the half-made element
// is never saved, whatever the command and however far it got.
#include "tests/placement/placement_script_fixture.h"

namespace {

class EndOfScriptTest : public PlacementScriptTest {};

TEST_F(EndOfScriptTest, NoHalfMadeElementOutlivesTheScript) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"line after its start", "run Line_Command\nmove 10 10\nclick 10 10\nmove 60 30\n"},
      {"circle about a centre", "run Circle_Command CENTER\nmove 50 50\nclick 50 50\nmove 70 50\n"},
      {"circle through two of three points",
       "run Circle_Command 3PT\nmove 110 100\nclick 110 100\nmove 100 110\nclick 100 110\nmove 95 95\n"},
      {"circle tangent to a line", "run Circle_Command TANGENT\nmove 150 20\nclick 150 20\nmove 150 60\n"},
      {"rectangle after its first corner", "run Rectangle_Command\nmove 10 10\nclick 10 10\nmove 50 10\n"},
      {"rectangle after its width", "run Rectangle_Command\nmove 10 10\nclick 10 10\nmove 50 10\nclick 50 10\n"
                                    "move 50 40\n"},
      {"point under the pointer", "run Point_Command\nmove 80 80\n"},
  };
  for (const Case& each : cases) {
    // One finished element first: it is the only one saved.
    ASSERT_EQ(Run(std::string(kView) + "run Line_Command\nmove 120 20\nclick 120 20\nmove 200 20\nclick 200 20\n"
                                       "key ESC\n"),
              "")
        << each.name;
    ASSERT_EQ(ElementCount(), 1u) << each.name;
    ASSERT_EQ(Run(each.script), "") << each.name;
    sketch_host::ScriptRunner(*application_.Get()).Finish();
    EXPECT_EQ(ElementCount(), 1u) << each.name;
    EXPECT_FALSE(application_->commands().HasCommand()) << each.name;
    for (const host::ComPtr<IUnknown>& element : application_->document().filed()) {
      application_->document().RemoveElement(element.Get());
    }
  }
}

}  // namespace
