// The select tool running as the view's default command over the
// application's document, driven by host-program statements.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/nw_arrow_command.h"
#include "host/basekit/failure_injection.h"
#include "host/elements/iz_line2d.h"
#include "tests/editing/filed_line.h"
#include "tests/placement/placement_script_fixture.h"

// Starts a fresh select tool on top of the placement script fixture, so that tests can send it
// mouse and key statements through Run and then inspect the tool, the select set and the cursor
// trace. Lines filed by a test are kept in lines_, which makes the returned raw pointers usable
// until TearDown.
class SelectToolTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PlacementScriptTest::SetUp());
    tool_ = new NWArrowCmd2d;
    ASSERT_EQ(Run("view 800 600 0.5 0 0\n"), "");
    ASSERT_EQ(application_->commands().Start(tool_->CommandInterface(), "NWArrow2d_Command", "NWArrow2d_Command"),
              S_OK);
  }
  void TearDown() override {
    // The kept lines go before the base fixture is torn down, and the tool's own reference goes
    // after it.
    lines_.clear();
    PlacementScriptTest::TearDown();
    tool_->CommandInterface()->Release();
    // Keeps a failure injected by a test that stopped early from reaching the next one.
    host::ClearInjectedFailures();
  }
  IUnknown* FileLine(Point2d start, Point2d end) { return FileLineKept(&lines_, start, end); }
  static Point2d StartOf(IUnknown* line) {
    Point2d at{};
    EXPECT_EQ(host::QueryPtr<IZLine2d>(line)->GetStartPoint(&at.x, &at.y), S_OK);
    return at;
  }
  LONG Selected() {
    LONG count = 0;
    application_->view().selectSet().GetCount(&count);
    return count;
  }
  std::vector<std::string> Cursors() { return trace_.TextsOf("cursor"); }

  NWArrowCmd2d* tool_ = nullptr;
  std::vector<host::ComPtr<IUnknown>> lines_;
};
