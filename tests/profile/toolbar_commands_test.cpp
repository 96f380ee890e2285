// The tool bar switches: each run flips its bar of the main frame, and with
// no frame they do nothing and still succeed.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/framekit/custom_frame.h"
#include "host/framekit/ribbon_bar.h"
#include "tests/profile/profile_script_fixture.h"

namespace {

using ToolbarCommandTest = ProfileScriptTest;

// The expectation does not stop the test when creation fails, so callers assert the returned
// pointer before they use it.
host::ComPtr<IZCommand> Create(const CLSID& clsid) {
  host::ComPtr<IZCommand> command;
  EXPECT_EQ(ZCoCreateInstance(clsid, nullptr, 1, IZCommand::iid, reinterpret_cast<void**>(command.Out())),
            S_OK);
  return command;
}

TEST_F(ToolbarCommandTest, EachRunFlipsItsOwnBar) {
  // The first and third runs hit the same bar, so 59645 is shown and then hidden, while 59646
  // keeps what the run between them did.
  ASSERT_EQ(Run("run ManToolbar\nrun DimToolbar\nrun ManToolbar\n"), "");
  EXPECT_EQ(trace_.TextsOf("frame"),
            (std::vector<std::string>{"bar 59645 shown", "bar 59646 shown", "bar 59645 hidden"}));
  // Reads the state from the frame itself, so the trace lines are backed by what the bars really
  // ended as.
  EXPECT_FALSE(GetCustomFrame()->IsBarShown(59645));
  EXPECT_TRUE(GetCustomFrame()->IsBarShown(59646));
}

TEST_F(ToolbarCommandTest, WithoutAFrameNothingIsSwitched) {
  // The frame goes before the command is created, so Activate has no bar to flip and must still
  // answer S_OK.
  CloseMainFrame();
  const host::ComPtr<IZCommand> command = Create(catalogue::CLSID_ManToolbar);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->Activate(1), S_OK);
  EXPECT_TRUE(trace_.TextsOf("frame").empty());
}

TEST_F(ToolbarCommandTest, IsOneShotAndRefusesAMissingAnswer) {
  const host::ComPtr<IZCommand> command = Create(catalogue::CLSID_DimToolbar);
  ASSERT_TRUE(command);
  LONG kind = 0;
  // Starts at 5 so that the 0 expected below can only come from GetInfo writing it.
  LONG other = 5;
  EXPECT_EQ(command->GetInfo(&kind, &other), S_OK);
  EXPECT_EQ(kind, kOneShotCommand);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(command->GetInfo(nullptr, &other), E_INVALIDARG);
  EXPECT_EQ(command->GetInfo(&kind, nullptr), E_INVALIDARG);
}

}  // namespace
