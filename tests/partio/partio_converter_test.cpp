// The converter's choice of translators, its option file look-up, and the
// ways a conversion is refused.
#include <gtest/gtest.h>

#include "tests/host/solidkernel_samples.h"
#include "tests/partio/exchange_fixture.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixturePath;
namespace fs = std::filesystem;

using ConverterTest = ExchangeTest;

// These tests run conversions through the shared fixture and judge each by its HRESULT and by what
// it leaves behind: parts in the document, files on disk, temporary files and fatal error reports.
// Convert and Import pair the document with one outside file, while ConvertFiles names a file on
// both sides. Several tests first re-register a translator in another folder, because the option
// file is looked up beside the registered library. Others prepare the document's parts, so that a
// refusal comes from the step under test and not from an empty source.
TEST_F(ConverterTest, FormatsOutsideTheThreeAreRefused) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
  };
  const Case cases[] = {
      {"part document to itself: no translator class names an option file", host::kPartDocumentFormat,
       host::kPartDocumentFormat},
      {"STL is no source", host::kStlFormat, host::kPartDocumentFormat},
      {"a registered format the converter does not serve", "AcisGeom", host::kPartDocumentFormat},
      {"nor as destination", host::kAcisBodyFormat, "VTRLGType2d"},
  };
  for (const Case& each : cases) {
    // The answer is a plain E_FAIL with no fatal error report, which sets an unserved pair of
    // formats apart from a translator that could not be created.
    EXPECT_EQ(Convert(each.from, each.to, FixturePath("cube.sat")), E_FAIL) << each.name;
  }
  // The cases share one document, so a part added by any of them would still be counted here.
  EXPECT_EQ(PartCount(), 0u);
  EXPECT_TRUE(host::FatalErrorReports().empty());
}

TEST_F(ConverterTest, ATranslatorThatCannotBeCreatedIsReportedWithItsLine) {
  struct Case {
    const char* name;
    CLSID failing;
    const char* from;
    const char* to;
    // The line expected in the report tells which creation failed: 327 for the reader and 357 for
    // a writer, whichever writer it is.
    int line;
  };
  const Case cases[] = {
      {"reader", host::CLSID_SatFileReader, host::kAcisBodyFormat, host::kPartDocumentFormat, 327},
      {"writer", catalogue::CLSID_PartWriter, host::kAcisBodyFormat, host::kPartDocumentFormat, 357},
      {"STL writer", host::CLSID_StlFileWriter, host::kPartDocumentFormat, host::kStlFormat, 357},
  };
  for (const Case& each : cases) {
    // Reports pile up across the cases, and the size check below expects exactly one, so each case
    // starts from none.
    host::ClearFatalErrorReports();
    // The key joins the call's name and the class id, so only this class fails to be created and
    // the other translator of the pair is not affected.
    host::FailCall("ZCoCreateInstance " + GuidToString(each.failing), E_OUTOFMEMORY);
    // The test writes no out.stl, so in the two import cases the source is absent. The answer is
    // still E_OUTOFMEMORY and not E_FAIL, because both translators are created before the missing
    // file can matter.
    EXPECT_EQ(Convert(each.from, each.to, (folder_ / "out.stl").string()), E_OUTOFMEMORY) << each.name;
    ASSERT_EQ(host::FatalErrorReports().size(), 1u) << each.name;
    const FatalErrorReport& report = host::FatalErrorReports()[0];
    EXPECT_EQ(report.clsid, each.failing) << each.name;
    EXPECT_EQ(report.unit, ".\\TRNSUP") << each.name;
    EXPECT_EQ(report.line, each.line) << each.name;
    EXPECT_EQ(report.result, E_OUTOFMEMORY) << each.name;
  }
}

TEST_F(ConverterTest, AMissingOrUnreadableOptionFileRefusesTheConversion) {
  // Registered in a folder without the option file.
  const fs::path empty = folder_ / "empty";
  fs::create_directories(empty);
  // No library is put in the new folder. Only the folder part of the registered path matters here,
  // since the option file is looked for beside it.
  RegisterTranslatorAt(host::CLSID_SatFileReader, (empty / "libzhost.so").string());
  EXPECT_EQ(Import(FixturePath("cube.sat")), E_FAIL);
  // A name that is there but opens no file (the tests may run with rights
  // that read any file whatever its mode).
  fs::create_symlink(empty / "gone.ini", empty / "SATACIS.INI");
  EXPECT_EQ(Import(FixturePath("cube.sat")), E_FAIL);
  // One check at the end covers both refused imports, as neither may leave a part behind.
  EXPECT_EQ(PartCount(), 0u);
}

TEST_F(ConverterTest, TheOptionFileIsTheDestinationTranslatorsWhenBothAreOutside) {
  const fs::path empty = folder_ / "empty";
  fs::create_directories(empty);
  const fs::path stl = folder_ / "cube.stl";
  // The reader's folder holds no option file: the STL writer's is used.
  RegisterTranslatorAt(host::CLSID_SatFileReader, (empty / "libzhost.so").string());
  // Success here shows that a reader registered in a folder without an option file does no harm
  // when the writer's folder has one.
  EXPECT_EQ(ConvertFiles(host::kAcisBodyFormat, host::kStlFormat, FixturePath("cube.sat"), stl.string()), S_OK);
  EXPECT_TRUE(fs::exists(stl));
  // And without the writer's, the reader's is not looked for.
  RegisterTranslatorAt(host::CLSID_SatFileReader, host::LibraryFolder() + "/libzhost.so");
  RegisterTranslatorAt(host::CLSID_StlFileWriter, (empty / "libzhost.so").string());
  // The roles are now swapped: the reader's folder has the file and the writer's does not. The
  // cube.stl of the first conversion is still on disk, so only the returned code can tell the
  // outcome.
  EXPECT_EQ(ConvertFiles(host::kAcisBodyFormat, host::kStlFormat, FixturePath("cube.sat"), stl.string()), E_FAIL);
}

TEST_F(ConverterTest, ADestinationPathOf200CharactersReachesTheWriterWhole) {
  std::string error;
  ASSERT_TRUE(document_->models().AddFromSatText(exchange_test::ReadText(FixturePath("cube.sat")), &error)) << error;
  const std::string base = (folder_ / "").string();
  // The joined empty name gives base its closing separator. With a base of 30 characters, 200 - 30
  // - 4 gives 166 letters d, and the four of ".stl" bring the path to exactly 200.
  const fs::path destination = base + std::string(200 - base.size() - 4, 'd') + ".stl";
  ASSERT_EQ(destination.string().size(), 200u);
  LONG count = 0;
  EXPECT_EQ(Convert(host::kPartDocumentFormat, host::kStlFormat, destination.string(), &count), S_OK);
  EXPECT_EQ(count, 1);
  // A path cut short on its way to the writer would create a file of another name, and this
  // look-up would miss it.
  EXPECT_TRUE(fs::exists(destination));
}

TEST_F(ConverterTest, ATransferThatMovedNothingIsNotASuccess) {
  // An empty part document gives the writer nothing.
  EXPECT_EQ(Convert(host::kPartDocumentFormat, host::kAcisBodyFormat, (folder_ / "none.sat").string()), E_FAIL);
  // A refused export must not leave an empty destination file behind.
  EXPECT_FALSE(fs::exists(folder_ / "none.sat"));
  // A curved body that the STL writer refuses.
  std::string error;
  ASSERT_TRUE(document_->models().AddFromSatText(solidkernel_samples::kDiscVersion7, &error)) << error;
  // The document now holds a body, so this refusal comes from the writer and not from an empty
  // source as above.
  EXPECT_EQ(Convert(host::kPartDocumentFormat, host::kStlFormat, (folder_ / "disc.stl").string()), E_FAIL);
  EXPECT_FALSE(fs::exists(folder_ / "disc.stl"));
  // The part reader's temporary SAT file has to go on the failing path as well as after a success.
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(ConverterTest, APathLongerThanAPathMayBeIsRefusedNotCutShort) {
  // The file name alone has 304 characters, more than the 260 of Win32's MAX_PATH before the
  // folder is even counted.
  const std::string longPath = (folder_ / std::string(300, 'x')).string() + ".sat";
  EXPECT_EQ(Import(longPath), E_FAIL);
}

}  // namespace
