// The print command as the user runs it, in this process so that a host
// call can be made to fail: a job that fails on any page or cannot get its
// printer device prints nothing at all and answers the failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/render/printer_class_id.h"
#include "platform/win32/print_dialog.h"
#include "tests/placement/placement_script_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

class PrintCommandTest : public PlacementScriptTest {
 protected:
  void TearDown() override {
    host::ClearInjectedFailures();
    host::ClearFatalErrorReports();
    platform::SetDefaultPrinter(std::nullopt);
    PlacementScriptTest::TearDown();
  }

  // Three sheets, a line on the last one only; the print dialog confirmed.
  std::string PrintThreeSheets(const std::filesystem::path& file) {
    const std::string drawn = Run(std::string(kView) +
                                  "run SheetInsert_Command\nrun SheetInsert_Command\n"
                                  "run Line_Command\nmove 10 80\nclick 10 80\nmove 70 80\nclick 70 80\nrclick 70 80\n");
    if (!drawn.empty()) return drawn;
    return Run("printer " + file.string() + "\ndialog press OK\nrun Print1d\n");
  }

  bool Logged(const std::string& command) const {
    const std::vector<std::string> texts = trace_.TextsOf("command");
    return std::find(texts.begin(), texts.end(), command) != texts.end();
  }

  TempFolder folder_;
};

TEST_F(PrintCommandTest, APageThatFailsTakesTheWholeJobWithIt) {
  const std::filesystem::path file = folder_.path() / "job.pdf";
  // The first curve drawn is the third page's line: two pages are done by then.
  host::FailCall("IZGeometryDraw::Draw " + GuidToString(host::kPrinterDeviceClass), E_FAIL);
  EXPECT_EQ(PrintThreeSheets(file), "the command 'Print1d' could not be started: 0x80004005");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_TRUE(Logged("failed Print1d: 0x80004005"));
}

TEST_F(PrintCommandTest, WithoutItsPrinterDeviceNothingIsPrintedAndTheFailureReported) {
  const std::filesystem::path file = folder_.path() / "job.pdf";
  host::FailCall("ZCoCreateInstance " + GuidToString(host::kPrinterDeviceClass), E_OUTOFMEMORY);
  EXPECT_EQ(PrintThreeSheets(file), "the command 'Print1d' could not be started: 0x8007000E");
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  ASSERT_EQ(host::FatalErrorReports().size(), 1u);
  const FatalErrorReport& report = host::FatalErrorReports().front();
  EXPECT_EQ(report.clsid, host::kPrinterDeviceClass);
  EXPECT_EQ(report.result, E_OUTOFMEMORY);
  EXPECT_EQ(report.unit, "PRT1DCMD");
  EXPECT_EQ(report.line, 206);
  EXPECT_TRUE(Logged("failed Print1d: 0x8007000E"));
}

TEST_F(PrintCommandTest, AJobThatSucceedsLeavesTheViewWindowEnabled) {
  const std::filesystem::path file = folder_.path() / "job.pdf";
  ASSERT_EQ(PrintThreeSheets(file), "");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(Logged("done Print1d"));
  EXPECT_TRUE(IsWindowEnabled(application_->view().window()));
}

}  // namespace
