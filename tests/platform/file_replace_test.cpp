// Whole files written aside and renamed over the old one: a complete file
// replaces the old one with its permissions, and a write that fails part way
// (a full disk, here a file size limit) leaves the old file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_replace.h"
#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_folder.h"

namespace {

// Replaces files in a temporary folder and then checks three things: the content read back, the
// kind or permissions of the path, and the number of entries in the folder. That count is what
// exposes a temporary file left behind after success or failure. The failing case is forced by a
// file size limit that holds only within its own block.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A default constructed directory iterator, the {} here, marks the end, so the distance is the
// number of entries. A link counts as one.
std::size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(FileReplaceTest, ACompleteFileReplacesTheOldOneWithItsPermissions) {
  TempFolder folder;
  const std::string path = folder.Write("kept.json", "old");
  // Owner-only access differs from the usual mode of a new file, so permissions that were not
  // carried over would show.
  chmod(path.c_str(), 0600);
  std::string reason;
  ASSERT_TRUE(platform::ReplaceFileWith(path, "new text", &reason)) << reason;
  EXPECT_EQ(ReadAll(path), "new text");
  struct stat written {};
  ASSERT_EQ(stat(path.c_str(), &written), 0);
  EXPECT_EQ(written.st_mode & 0777, 0600u);
  EXPECT_EQ(FilesIn(folder.path()), 1u) << "nothing is left beside it";
}

TEST(FileReplaceTest, ALinkStaysALinkAndADeviceIsWrittenAsItIs) {
  TempFolder folder;
  const std::string real = folder.Write("real.json", "old");
  const std::string link = (folder.path() / "link.json").string();
  std::filesystem::create_symlink(real, link);
  std::string reason;
  ASSERT_TRUE(platform::ReplaceFileWith(link, "new", &reason)) << reason;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadAll(real), "new");
  // The link and its target, with nothing else: the text went through the link.
  EXPECT_EQ(FilesIn(folder.path()), 2u);
  ASSERT_TRUE(platform::ReplaceFileWith("/dev/null", "the log", &reason)) << reason;
  // Renaming a regular file over the device would change its kind.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(FileReplaceTest, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  TempFolder folder;
  const std::string path = folder.Write("kept.json", "the user's good file");
  std::string reason;
  {
    // The 4096 bytes run into the limit after 1024. The block lifts the limit again before the
    // checks below.
    FileSizeLimit limit(1024);
    EXPECT_FALSE(platform::ReplaceFileWith(path, std::string(4096, 'x'), &reason));
  }
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(ReadAll(path), "the user's good file");
  EXPECT_EQ(FilesIn(folder.path()), 1u) << "the partial file is removed";

  // The parent folder does not exist, so the failure comes before any text is written, and the
  // reason is replaced.
  EXPECT_FALSE(platform::ReplaceFileWith((folder.path() / "missing" / "file").string(), "text", &reason));
  EXPECT_EQ(reason, "No such file or directory");
}

}  // namespace
