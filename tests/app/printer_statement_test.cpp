// The printer statement: the default printer it sets up from the file's
// name, the paper and the resolution, and the lines it refuses, which leave
// the printer as it was.
#include <gtest/gtest.h>

#include <string>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "platform/win32/print_dialog.h"

namespace {

// Runs single printer lines through the script runner and reads the result from the platform's
// default printer. That printer is held outside the fixture, so a later line in the same test sees
// what an earlier one set, and TearDown clears it for the next test.
class PrinterStatementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
  }
  void TearDown() override {
    application_->Shutdown();
    platform::SetDefaultPrinter(std::nullopt);
  }

  // Returns the runner's error text, empty when the line was accepted. Each call uses a new
  // runner, so the printer is what carries over between calls.
  std::string Run(const std::string& line) {
    sketch_host::ScriptRunner runner(*application_.Get());
    return runner.Execute(sketch_host::ParseScript(line + "\n").front());
  }

  host::ComPtr<host::Application> application_;
};

struct SetUpCase {
  const char* line;
  const char* path;
  SHORT paper;
  SHORT width;
  SHORT length;
  int dotsPerInch;
};

// Without a paper the printer gets 9, and without a resolution 300. A paper written as 0/2159/2794
// gives paper 0 with that width and length; a plain number leaves both at 0.
constexpr SetUpCase kPrinters[] = {
    {"printer out.pdf", "out.pdf", 9, 0, 0, 300},
    {"printer pages.png 8", "pages.png", 8, 0, 0, 300},
    {"printer pages.png 1 100", "pages.png", 1, 0, 0, 100},
    {"printer out.pdf 0/2159/2794 72", "out.pdf", 0, 2159, 2794, 72},
    {"printer out.pdf 41 4800", "out.pdf", 41, 0, 0, 4800},
};

TEST_F(PrinterStatementTest, TheDefaultPrinterTakesTheFilePaperAndResolution) {
  for (const SetUpCase& each : kPrinters) {
    ASSERT_EQ(Run(each.line), "") << each.line;
    const platform::FilePrinter* printer = platform::DefaultPrinter();
    ASSERT_NE(printer, nullptr) << each.line;
    EXPECT_EQ(printer->path, each.path) << each.line;
    EXPECT_EQ(printer->paperSize, each.paper) << each.line;
    EXPECT_EQ(printer->paperWidth, each.width) << each.line;
    EXPECT_EQ(printer->paperLength, each.length) << each.line;
    EXPECT_EQ(printer->dotsPerInch, each.dotsPerInch) << each.line;
  }
}

TEST_F(PrinterStatementTest, ARefusedLineKeepsThePrinterThatWasSet) {
  // Several lines sit just past a limit: 4801 follows the accepted 4800, and 42 the accepted 41. A
  // size needs 0 in front and a width above zero, so 1/2/3 and 0/0/10 fail. The last line has one
  // word too many.
  constexpr const char* kRefused[] = {
      "printer out.txt",       "printer .pdf",           "printer out.pdf 0",     "printer out.pdf 42",
      "printer out.pdf 1/2/3", "printer out.pdf 0/0/10", "printer out.pdf 9 0",   "printer out.pdf 9 4801",
      "printer out.pdf A4",    "printer out.pdf 9 300 1"};
  // The resolution of 200 differs from the default of 300, so a refused line that fell back to the
  // defaults would show.
  ASSERT_EQ(Run("printer kept.pdf 8 200"), "");
  for (const char* line : kRefused) {
    EXPECT_NE(Run(line), "") << line;
    ASSERT_NE(platform::DefaultPrinter(), nullptr) << line;
    EXPECT_EQ(platform::DefaultPrinter()->path, "kept.pdf") << line;
    EXPECT_EQ(platform::DefaultPrinter()->dotsPerInch, 200) << line;
  }
}

}  // namespace
