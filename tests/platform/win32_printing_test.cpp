// The file printer's device contexts and jobs: the paper and resolution a
// printer DC reports, the order the job calls keep, a file that appears
// only when the job ends, and the print dialog a person confirms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/mfc/dialog.h"
#include "platform/win32/gdi.h"
#include "platform/win32/messages.h"
#include "platform/win32/printing.h"
#include "platform/win32/window.h"
#include "tests/platform/temp_folder.h"

namespace {

// Prints to files through the GDI job calls and checks what the device context reports, what the
// calls answer and which files exist afterwards. The job tests build a FilePrinter with PrinterAt,
// make a DC from it and then go through StartDocA, StartPage, EndPage and EndDoc in that order,
// since a call out of its place is refused. Written files are read back as bytes, so page counts
// and pixel sizes come from the output itself. The dialog tests share a default printer that their
// fixture sets and clears, and a driver object that answers in place of a person.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::string& bytes) {
  // PNG stores numbers with the high byte first. The chars are made unsigned before the shift,
  // because a plain char above 0x7F may be negative and would spread its sign over the higher
  // bytes. Bytes 00 00 00 A5 give 165.
  const auto word = [&bytes](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // An 8-byte signature and the first chunk's 4-byte length and 4-byte type come before the width
  // at 16 and the height at 20. A missing file arrives as an empty string and gives 0 by 0, so the
  // comparison fails instead of reading past the end.
  return bytes.size() < 24 ? std::pair{0, 0} : std::pair{word(16), word(20)};
}

// Code 9 is A4, as in kPapers, so a test that names no paper gets A4 at 300 dots per inch.
platform::FilePrinter PrinterAt(const std::filesystem::path& path, SHORT paper = 9, int dotsPerInch = 300) {
  platform::FilePrinter printer;
  printer.path = path.string();
  printer.paperSize = paper;
  printer.dotsPerInch = dotsPerInch;
  return printer;
}

DOCINFOA Document() {
  DOCINFOA info;
  info.cbSize = sizeof info;
  info.lpszDocName = "test";
  return info;
}

// One paper and the dots expected of it. A nonzero code gives the size by itself and leaves width
// and length at 0; with code 0 the two lengths give it.
struct PaperCase {
  const char* meaning;
  SHORT code;
  SHORT width;   // tenths of a millimetre, with code 0
  SHORT length;
  int dotsPerInch;
  // Millimetres / 25.4 * dots per inch, to the nearest dot: A4 at 300 is 210 mm = 2480.3, so 2480,
  // and 297 mm = 3507.9, so 3508.
  int widthDots;
  int heightDots;
};

constexpr PaperCase kPapers[] = {
    {"A4 at 300 dpi", 9, 0, 0, 300, 2480, 3508},
    {"letter at 100 dpi", 1, 0, 0, 100, 850, 1100},
    {"letter by its size in tenths", 0, 2159, 2794, 100, 850, 1100},
    {"A3 at 72 dpi", 8, 0, 0, 72, 842, 1191},
    {"ledger lies across", 4, 0, 0, 10, 170, 110},
    {"German legal fanfold, the last code", 41, 0, 0, 10, 85, 130},
};

// The resolution caps must cover the whole sheet, with no margin taken off. No job is started on
// these DCs, so the path is just a name.
TEST(PrinterDcTest, APrinterReportsItsWholePaperAtItsResolution) {
  for (const PaperCase& each : kPapers) {
    platform::FilePrinter printer = PrinterAt("unused.pdf", each.code, each.dotsPerInch);
    printer.paperWidth = each.width;
    printer.paperLength = each.length;
    const HDC dc = platform::CreatePrinterDC(printer);
    ASSERT_NE(dc, nullptr) << each.meaning;
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), each.widthDots) << each.meaning;
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), each.heightDots) << each.meaning;
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), each.dotsPerInch) << each.meaning;
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), each.dotsPerInch) << each.meaning;
    EXPECT_TRUE(platform::IsPrinterDC(dc)) << each.meaning;
    DeleteDC(dc);
  }
}

TEST(PrinterDcTest, APaperThePrinterDoesNotKnowGivesNoDc) {
  // 42 is one past the last known code. Code 0 asks for a size in tenths, and PrinterAt sets none.
  EXPECT_EQ(platform::CreatePrinterDC(PrinterAt("unused.pdf", 42)), nullptr);
  EXPECT_EQ(platform::CreatePrinterDC(PrinterAt("unused.pdf", 0)), nullptr);
}

TEST(PrinterDcTest, OtherDcsAreNoPrinterAndTakeNoJob) {
  const HDC memory = CreateCompatibleDC(nullptr);
  const DOCINFOA info = Document();
  EXPECT_FALSE(platform::IsPrinterDC(memory));
  EXPECT_EQ(StartDocA(memory, &info), SP_ERROR);
  EXPECT_EQ(StartPage(memory), SP_ERROR);
  EXPECT_EQ(EndDoc(memory), SP_ERROR);
  DeleteDC(memory);
}

// Takes one DC through its states: no document, document, open page, document again, ended. A
// refused call must leave the state as it was, which the next accepted call shows.
TEST(PrintJobTest, TheJobCallsKeepTheirOrder) {
  TempFolder folder;
  const HDC dc = platform::CreatePrinterDC(PrinterAt(folder.path() / "order.pdf"));
  const DOCINFOA info = Document();
  EXPECT_EQ(EndDoc(dc), SP_ERROR) << "no document was started";
  EXPECT_EQ(AbortDoc(dc), SP_ERROR) << "no document was started";
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page outside a document";
  EXPECT_EQ(EndPage(dc), SP_ERROR) << "no page is open";
  EXPECT_EQ(platform::PrinterPageSurface(dc), nullptr);
  // The job calls answer a value above 0 on success and the negative SP_ERROR on failure.
  ASSERT_GT(StartDocA(dc, &info), 0);
  EXPECT_EQ(StartDocA(dc, &info), SP_ERROR) << "a second document";
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_NE(platform::PrinterPageSurface(dc), nullptr);
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "a page inside a page";
  // EndDoc does not close the page by itself. The EndPage below still succeeds, so the page stayed
  // open.
  EXPECT_EQ(EndDoc(dc), SP_ERROR) << "a page is still open";
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(platform::PrinterPageSurface(dc), nullptr);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR) << "the document was ended";
  DeleteDC(dc);
}

TEST(PrintJobTest, ThePdfAppearsOnlyWhenTheJobEnds) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "pages.pdf";
  const HDC dc = platform::CreatePrinterDC(PrinterAt(path));
  const DOCINFOA info = Document();
  ASSERT_GT(StartDocA(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_GT(EndDoc(dc), 0);
  const std::string bytes = ReadAll(path);
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  // A PDF's page tree holds the number of pages as /Count. The search works on raw bytes, so it
  // needs that part of the file to be uncompressed.
  EXPECT_NE(bytes.find("/Count 2"), std::string::npos) << "two pages";
  DeleteDC(dc);
}

TEST(PrintJobTest, AnAbortedOrAbandonedJobLeavesNoFile) {
  TempFolder folder;
  const DOCINFOA info = Document();
  const std::filesystem::path aborted = folder.path() / "aborted.pdf";
  const HDC dc = platform::CreatePrinterDC(PrinterAt(aborted));
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // Unlike EndDoc, AbortDoc is accepted while a page is open.
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_FALSE(std::filesystem::exists(aborted));
  // The DC takes a new job after the aborted one.
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(std::filesystem::exists(aborted));
  DeleteDC(dc);

  const std::filesystem::path abandoned = folder.path() / "abandoned.png";
  const HDC left = platform::CreatePrinterDC(PrinterAt(abandoned, 9, 10));
  ASSERT_GT(StartDocA(left, &info), 0);
  ASSERT_GT(StartPage(left), 0);
  ASSERT_GT(EndPage(left), 0);
  // Deleting the DC without EndDoc drops the job, although its page was complete. The check asks
  // for abandoned-1.png because picture jobs number their pages; the plain name would be absent
  // even after a finished job.
  DeleteDC(left);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "abandoned-1.png"));
}

TEST(PrintJobTest, PicturesAreOneFileAPageOfThePapersDots) {
  TempFolder folder;
  const HDC dc = platform::CreatePrinterDC(PrinterAt(folder.path() / "sheet.png", 9, 20));
  const DOCINFOA info = Document();
  ASSERT_GT(StartDocA(dc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(dc), 0);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  for (const char* name : {"sheet-1.png", "sheet-2.png"}) {
    // A4 at 20 dots per inch: 210 / 25.4 * 20 = 165.4, so 165, and 297 / 25.4 * 20 = 233.9, so
    // 234.
    EXPECT_EQ(PngSize(ReadAll(folder.path() / name)), (std::pair{165, 234})) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sheet-3.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "sheet.png"));
}

TEST(PrintJobTest, AJobThatCannotBeWrittenFailsAndLeavesNothing) {
  TempFolder folder;
  // The folder "missing" does not exist and the printer does not make it. The document and page
  // calls still succeed, so a caller learns of the failure only from EndDoc.
  const HDC dc = platform::CreatePrinterDC(PrinterAt(folder.path() / "missing" / "sheet.png", 9, 10));
  const DOCINFOA info = Document();
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  DeleteDC(dc);
}

// Presses one button of the dialog, or none.
class PressingDriver : public platform::ModalDriver {
 public:
  // The driver is registered for as long as the object lives. Two must not overlap, because the
  // first to be destroyed clears the registration for both.
  explicit PressingDriver(int button) : button_(button) { platform::SetModalDriver(this); }
  ~PressingDriver() override { platform::SetModalDriver(nullptr); }
  // A copy's destructor would unregister the driver while the original is still in use.
  PressingDriver(const PressingDriver&) = delete;
  PressingDriver& operator=(const PressingDriver&) = delete;

  // A caption that is still empty after the call tells a test that no dialog opened.
  void Opened(platform::ModalWindow& window, int) override { caption_ = window.Caption(); }
  void Drive(platform::ModalWindow& window) override {
    if (const HWND button = window.ShowControl(button_)) SendMessage(button, WM_LBUTTONUP, 0, 0);
  }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int button) override { closedWith_ = button; }

  std::string caption_;
  // The button the dialog reports on closing, which can differ from the one pressed: with button_
  // 0 it is IDCANCEL.
  int closedWith_ = 0;

 private:
  int button_;
};

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDefaultPrinter(PrinterAt("dialog.pdf", 9, 300)); }
  void TearDown() override { platform::SetDefaultPrinter(std::nullopt); }

  // The dialog's answer; the blocks and DC it gave are freed.
  BOOL Run(DWORD flags, HDC* dc = nullptr) {
    PRINTDLGA dialog;
    dialog.lStructSize = 66;
    dialog.Flags = flags;
    const BOOL answer = PrintDlgA(&dialog);
    // The DC passes to the caller, who must delete it; the two memory blocks are freed below.
    if (dc != nullptr) *dc = dialog.hDC;
    if (answer) {
      EXPECT_NE(dialog.hDevMode, nullptr);
      EXPECT_NE(dialog.hDevNames, nullptr);
      GlobalFree(dialog.hDevMode);
      GlobalFree(dialog.hDevNames);
    } else {
      EXPECT_EQ(dialog.hDevMode, nullptr);
      EXPECT_EQ(dialog.hDevNames, nullptr);
      EXPECT_EQ(dialog.hDC, nullptr);
    }
    return answer;
  }
};

TEST_F(PrintDialogTest, OkTakesThePrinterAndItsDc) {
  PressingDriver person(IDOK);
  HDC dc = nullptr;
  EXPECT_TRUE(Run(PD_RETURNDC, &dc));
  EXPECT_EQ(person.caption_, "Print");
  EXPECT_EQ(person.closedWith_, IDOK);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
  DeleteDC(dc);
}

TEST_F(PrintDialogTest, CancelOrNoAnswerCancelsWithoutAnError) {
  // 0 presses nothing, and the unanswered dialog then closes as cancelled.
  for (const int button : {IDCANCEL, 0}) {
    PressingDriver person(button);
    EXPECT_FALSE(Run(PD_RETURNDC)) << "button " << button;
    // PrintDlgA answers FALSE for a cancel and for a failure alike; only the error code, 0 here,
    // tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "button " << button;
    EXPECT_EQ(person.closedWith_, IDCANCEL) << "button " << button;
  }
}

TEST_F(PrintDialogTest, TheDefaultPrinterIsAnsweredWithoutADialog) {
  // This driver would cancel, so a TRUE answer already means that it was not asked.
  PressingDriver person(IDCANCEL);
  HDC dc = nullptr;
  EXPECT_TRUE(Run(PD_RETURNDEFAULT | PD_RETURNDC, &dc));
  EXPECT_TRUE(person.caption_.empty()) << "no dialog was shown";
  EXPECT_NE(dc, nullptr);
  DeleteDC(dc);
  // Run overwrites dc, which still holds the deleted handle, with the dialog's null one.
  EXPECT_TRUE(Run(PD_RETURNDEFAULT, &dc));
  EXPECT_EQ(dc, nullptr) << "a DC only when asked for";
}

TEST_F(PrintDialogTest, WithoutAPrinterTheDialogFailsBeforeItOpens) {
  platform::SetDefaultPrinter(std::nullopt);
  PressingDriver person(IDOK);
  EXPECT_FALSE(Run(PD_RETURNDC));
  EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
  EXPECT_TRUE(person.caption_.empty());
}

}  // namespace
