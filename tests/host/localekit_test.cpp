// Attaching a locale resource file: found beside its owner module only,
// never through the current directory, and only by a plain file name.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/localekit/localekit.h"
#include "platform/win32/module.h"
#include "platform/win32/resources.h"
#include "tests/platform/temp_folder.h"

namespace {

// An owner library loaded from a folder of its own, with its locale file
// beside it; the current directory is another folder.
class LocaleAttachment : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path library = ownerFolder_.path() / "owner.so";
    std::filesystem::copy_file(ENTRY_POINT_FIXTURE_PATH, library);
    owner_ = LoadLibrary(library.c_str());
    ASSERT_NE(owner_, nullptr) << platform::LastModuleError();
    ownerFolder_.Write("OWN.RSL", "string 1 \"beside the owner\"\n");
  }
  void TearDown() override { FreeLibrary(owner_); }

  TempFolder ownerFolder_;
  TempFolder otherFolder_;
  HMODULE owner_ = nullptr;
};

TEST_F(LocaleAttachment, OpensTheFileBesideTheOwnerAndFreeLibraryFreesIt) {
  otherFolder_.Write("OWN.RSL", "string 1 \"in the current directory\"\n");
  const CurrentDirectory elsewhere(otherFolder_.path());
  const HINSTANCE resources = AttachLocaleResDLL(owner_, "OWN.RSL", 3, 0, 1);
  ASSERT_NE(resources, nullptr) << localekit::LastAttachError();
  EXPECT_EQ(platform::ModulePath(resources), std::filesystem::canonical(ownerFolder_.path() / "OWN.RSL").string());
  char text[64];
  EXPECT_GT(LoadString(resources, 1, text, sizeof text), 0);
  EXPECT_STREQ(text, "beside the owner");
  EXPECT_TRUE(localekit::LastAttachError().empty());
  EXPECT_TRUE(FreeLibrary(resources));
  EXPECT_EQ(GetModuleHandle("OWN.RSL"), nullptr);
}

TEST_F(LocaleAttachment, AFileOnlyInTheCurrentDirectoryIsNotFound) {
  otherFolder_.Write("ELSEWHERE.RSL", "string 1 \"x\"\n");
  const CurrentDirectory elsewhere(otherFolder_.path());
  EXPECT_EQ(AttachLocaleResDLL(owner_, "ELSEWHERE.RSL", 3, 0, 1), nullptr);
  EXPECT_NE(localekit::LastAttachError().find("ELSEWHERE.RSL: no such file"), std::string::npos)
      << localekit::LastAttachError();
}

TEST_F(LocaleAttachment, ADamagedFileIsRefusedWithItsLineAndReason) {
  ownerFolder_.Write("BAD.RSL", "string 1 \"fine\"\nstring 1 \"again\"\n");
  EXPECT_EQ(AttachLocaleResDLL(owner_, "BAD.RSL", 3, 0, 1), nullptr);
  EXPECT_NE(localekit::LastAttachError().find("BAD.RSL:2: string 1 is defined twice"), std::string::npos)
      << localekit::LastAttachError();
}

TEST_F(LocaleAttachment, OnlyPlainFileNamesAreAccepted) {
  // Each of these would reach a file outside the owner's folder, or none.
  ownerFolder_.Write("sub.RSL", "string 1 \"x\"\n");
  const std::string absolute = (ownerFolder_.path() / "OWN.RSL").string();
  for (const char* name : {"../OWN.RSL", "../x.RSL", "sub/../OWN.RSL", "./OWN.RSL", "..", ".", "", "dir\\OWN.RSL",
                           absolute.c_str()}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AttachLocaleResDLL(owner_, name, 3, 0, 1), nullptr);
    EXPECT_NE(localekit::LastAttachError().find("plain file name"), std::string::npos);
  }
  EXPECT_EQ(AttachLocaleResDLL(owner_, nullptr, 3, 0, 1), nullptr);
}

}  // namespace
