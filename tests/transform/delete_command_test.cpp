// The delete command as the host runs it: what it deletes leaves the select
// set too, and the command ends by itself.
#include <algorithm>

#include "tests/placement/placement_script_fixture.h"

namespace {

using DeleteCommandTest = PlacementScriptTest;

TEST_F(DeleteCommandTest, DeletedElementsLeaveTheSelectSet) {
  ASSERT_EQ(Run(std::string(kView) +
                "run Line_Command\nmove 10 10\nclick 10 10\nmove 50 10\nclick 50 10\nmove 50 40\nclick 50 40\n"
                "rclick 50 40\nselect 1 2\nrun Delete_Command\n"),
            "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 0u);
  LONG count = -1;
  application_->view().selectSet().GetCount(&count);
  EXPECT_EQ(count, 0);
  const std::vector<std::string> commands = trace_.TextsOf("command");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "stop Delete_Command"), commands.end());
}

}  // namespace
