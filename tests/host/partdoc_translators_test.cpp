// The host's outside translators: the SAT reader hands on the user's file,
// the SAT writer saves bodies through the kernel, and the STL writer cuts
// flat bodies into triangles and refuses others with the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/partdoc/file_writer_translator.h"
#include "host/partdoc/sat_file_reader.h"
#include "host/partdoc/sat_file_writer.h"
#include "host/partdoc/stl_file_writer.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"
#include "tests/host/partdoc_fixture.h"
#include "tests/host/solidkernel_samples.h"

namespace {

namespace fs = std::filesystem;
using partdoc_test::Fixture;
using partdoc_test::FixturePath;

// Drives the translators through the calls their callers use, on real files in a temporary folder.
// Write puts one SAT file through a writer in the order it needs: attach the destination, hand
// over the elements, detach. Sample lays down a source file and Text reads a result back byte for
// byte. When a writer fails, its reason is read from LastWriterTranslatorError, and the count of
// kept entity stores shows whether bodies were left behind.
class TranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("partdoc-translators-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Puts the SAT file at source through the writer into destination.
  HRESULT Write(IZTranslatorWriter& writer, const std::string& source, const fs::path& destination) {
    // The interface takes a plain char*, hence the cast; the path outlives the calls because it
    // belongs to this function's parameter.
    EXPECT_EQ(writer.AttachDestination(const_cast<char*>(destination.c_str()), 0, 0), 0);
    TranslatorElement element{kElementSatFile, 0, platform::BstrFromUtf8(source)};
    TranslatorElement* array[] = {&element};
    const HRESULT result = writer.PutElements(kAcisBodyElements, 1, array, 0, 0);
    // The caller made the path string and frees it once PutElements is done with it.
    SysFreeString(element.path);
    writer.Detach();
    return result;
  }

  static std::string Text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  }

  fs::path Sample(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path folder_;
};

TEST_F(TranslatorTest, TheSatReaderHandsOnTheUsersFileAndNeverDeletesIt) {
  auto reader = host::SatFileReader::Create();
  EXPECT_EQ(reader->AttachSource(const_cast<char*>("/nonexistent/in.sat")), E_FAIL);
  const std::string path = FixturePath("cube.sat");
  ASSERT_EQ(reader->AttachSource(const_cast<char*>(path.c_str())), 0);
  LONG count = 0;
  EXPECT_EQ(reader->GetElementCount(kAcisBodyElements, &count), 0);
  EXPECT_EQ(count, 1);
  TranslatorElement** array = nullptr;
  ASSERT_EQ(reader->GetElements(kAcisBodyElements, &count, &array), 0);
  ASSERT_EQ(count, 1);
  // 0 tells the receiver that the file is not a temporary one to be deleted after use; the path is
  // the user's own.
  EXPECT_EQ(array[0]->temporary, 0);
  EXPECT_EQ(platform::BstrToUtf8(array[0]->path), path);
  // The elements go first, since they are reached through the array that is freed next.
  reader->FreeElements(kAcisBodyElements, 1, array);
  reader->FreeArray(array);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(TranslatorTest, TheSatWriterSavesTheBodiesItIsHanded) {
  auto writer = host::SatFileWriter::Create();
  // Counted before the writer runs, so a store the writer kept would show at the end as well as
  // one this test forgot.
  const size_t stores = KeptEntityStoreCount();
  const fs::path out = folder_ / "out.sat";
  ASSERT_EQ(Write(*writer.Get(), FixturePath("cube_and_prism.sat"), out), 0);
  ENTITY_LIST bodies;
  ASSERT_TRUE(RestoreSatText(Text(out), bodies).ok());
  EXPECT_EQ(bodies.count(), 2);
  // The bodies restored for checking belong to the test, which has to discard their stores itself.
  DiscardEntityStoresOf(bodies);
  EXPECT_EQ(KeptEntityStoreCount(), stores);
}

TEST_F(TranslatorTest, TheSatWriterPassesOnTheKernelsOwnSaveButReadsAFileChangedSince) {
  ENTITY_LIST bodies;
  ASSERT_TRUE(RestoreSatText(Fixture("cube_and_prism.sat"), bodies).ok());
  // Saves through the kernel's own call, as opposed to Sample, which writes text the kernel knows
  // nothing of.
  const auto saveBodies = [&](const fs::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(api_save_entity_list(file, true, bodies).ok());
    std::fclose(file);
  };
  auto writer = host::SatFileWriter::Create();
  const fs::path saved = folder_ / "saved.sat";
  const fs::path out = folder_ / "out.sat";
  saveBodies(saved);
  ASSERT_EQ(Write(*writer.Get(), saved.string(), out), 0);
  EXPECT_EQ(Text(out), Text(saved));

  // Saved once more so that this file is again the kernel's latest save, and then cut to half its
  // length under the same name. Were the writer to go by the name alone, it would pass the half
  // file on; it must notice the change, read the file and fail.
  saveBodies(saved);
  const std::string text = Text(saved);
  Sample("saved.sat", text.substr(0, text.size() / 2));
  EXPECT_EQ(Write(*writer.Get(), saved.string(), out), E_FAIL);
  EXPECT_NE(host::LastWriterTranslatorError().find("cannot be read"), std::string::npos)
      << host::LastWriterTranslatorError();
  // Only now, because saveBodies uses the bodies up to the second save.
  DiscardEntityStoresOf(bodies);
}

TEST_F(TranslatorTest, TheStlWriterRefusesWhatItCannotWriteAndLeavesNoFile) {
  struct Case {
    const char* name;
    std::string source;
    const char* reason;
  };
  // The disc fails on its edge and the cylinder on its face, two separate reasons. The third
  // source is a complete file without any record, and the last is never created.
  const Case cases[] = {
      {"a curved edge", Sample("disc.sat", solidkernel_samples::kDiscVersion7).string(), "is curved"},
      {"a curved face", Sample("cylinder.sat", solidkernel_samples::kCylinderNumbered).string(), "is not flat"},
      {"no bodies", Sample("none.sat", "700 0 0 0 \n@4 Test @8 ACIS 7.0 @24 Mon Jan 05 10:00:00 2026 \n"
                                       "1 9.9999999999999995e-007 1e-010 \nEnd-of-ACIS-data\n")
                        .string(),
       "no body"},
      {"a missing file", (folder_ / "missing.sat").string(), "cannot be read"},
  };
  auto writer = host::StlFileWriter::Create();
  for (const Case& each : cases) {
    const fs::path out = folder_ / "out.stl";
    EXPECT_EQ(Write(*writer.Get(), each.source, out), E_FAIL) << each.name;
    EXPECT_NE(host::LastWriterTranslatorError().find(each.reason), std::string::npos)
        << each.name << ": " << host::LastWriterTranslatorError();
    // Write names the destination before the source is read, so a failure must not leave an empty
    // or half-written file there.
    EXPECT_FALSE(fs::exists(out)) << each.name;
  }
  EXPECT_EQ(Write(*writer.Get(), FixturePath("cube.sat"), folder_ / "cube.stl"), 0);
  // A success clears the reason left by the failed cases before it.
  EXPECT_TRUE(host::LastWriterTranslatorError().empty());
}

}  // namespace
