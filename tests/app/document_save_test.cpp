// Saving a document over an earlier one: a save that cannot be completed
// (a full disk, here a file size limit) leaves the earlier file whole and
// says why.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/sketch_host/document_io.h"
#include "host/application/application.h"
#include "tests/platform/file_size_limit.h"
#include "tests/platform/temp_folder.h"

namespace {

TEST(DocumentSaveTest, AFailedSaveKeepsTheEarlierDocument) {
  auto application = host::Application::Start();
  ASSERT_TRUE(application);
  TempFolder folder;
  const std::string earlier = "{\"elements\": [], \"format\": 1}\n";
  const std::string path = folder.Write("drawing.json", earlier);
  std::string error;
  {
    FileSizeLimit limit(8);
    EXPECT_FALSE(sketch_host::SaveDocumentFile(path, application->document(), &error));
  }
  EXPECT_EQ(error, "cannot write the document " + path + ": File too large (any earlier file is kept)");
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), earlier);
  application->Shutdown();
}

}  // namespace
