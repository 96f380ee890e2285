// Round trips through another program's SAT reader: files made by ezdxf are
// imported, exported again, and read back by ezdxf with the same bodies,
// faces and vertices. Skipped where Debian's ezdxf is not installed.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/partio/exchange_fixture.h"

namespace {

using exchange_test::ExchangeTest;
using exchange_test::FixturePath;
namespace fs = std::filesystem;

// The tests import SAT files, export the parts again and let ezdxf, run in a separate Python
// process, describe the source and the exported file. Comparing two descriptions made by the same
// script avoids relying on this program's own SAT reader. HasEzdxf decides whether the tests run
// at all, and Describe turns a file, or the failure to read it, into text.
constexpr const char* kSystemPython = "/usr/bin/python3";

bool HasEzdxf() {
  const std::string command = std::string(kSystemPython) + " -c 'import ezdxf.acis' 2>/dev/null";
  // The existence check comes first, so no shell is started when the interpreter is absent. The
  // import inside the command has to succeed for an exit status of 0.
  return fs::exists(kSystemPython) && std::system(command.c_str()) == 0;
}

// ezdxf's description of the file's bodies, one line each.
std::string Describe(const fs::path& sat) {
  // Error output is merged into the result, so a Python failure appears in the message of the
  // comparison that it breaks.
  const std::string command = std::string(kSystemPython) + " '" + FixturePath("describe_bodies.py") + "' '" +
                              sat.string() + "' 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot run " + command;
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  pclose(pipe);
  // Lines longer than the buffer arrive in pieces and are joined again. The exit status is not
  // looked at; the text alone decides.
  return output;
}

class RoundTripTest : public ExchangeTest {
 protected:
  void SetUp() override {
    // The skip returns before the shared set-up, and gtest then does not run the test body.
    if (!HasEzdxf()) GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    ExchangeTest::SetUp();
  }
};

TEST_F(RoundTripTest, EzdxfReadsTheExportedBodiesBackTheSame) {
  for (const char* fixture : {"cube.sat", "prism.sat", "cube_and_prism.sat"}) {
    // Parts left from the previous fixture would otherwise be exported along with the new ones.
    document_->models().Clear();
    ASSERT_EQ(Import(FixturePath(fixture)), S_OK) << fixture;
    const fs::path exported = folder_ / (std::string("exported-") + fixture);
    LONG count = 0;
    ASSERT_EQ(Convert(host::kPartDocumentFormat, host::kAcisBodyFormat, exported.string(), &count), S_OK) << fixture;
    // The count is of elements, not bodies: even the file with two bodies travels as one SAT file
    // element.
    EXPECT_EQ(count, 1) << fixture;
    const std::string original = Describe(FixturePath(fixture));
    // Two equal error texts would pass the comparison below, so the original must first be shown
    // to contain a real body.
    EXPECT_NE(original.find("body faces="), std::string::npos) << original;
    EXPECT_EQ(Describe(exported), original) << fixture;
  }
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(RoundTripTest, InchesComeBackAsMillimetres25Point4TimesLarger) {
  InstallOptionFile("[Options]\nRead Default Units=64\n");
  ASSERT_EQ(Import(FixturePath("cube.sat")), S_OK);
  const fs::path exported = folder_ / "cube-in-mm.sat";
  ASSERT_EQ(Convert(host::kPartDocumentFormat, host::kAcisBodyFormat, exported.string()), S_OK);
  // The cube's side of 10 read as inches becomes 10 * 25.4 = 254, while the numbers of faces and
  // vertices stay the same.
  EXPECT_EQ(Describe(exported), "body faces=6 vertices=8 box=0 0 0 254 254 254\n");
}

TEST_F(RoundTripTest, FlatBodiesExportAsStlTriangles) {
  ASSERT_EQ(Import(FixturePath("cube_and_prism.sat")), S_OK);
  const fs::path stl = folder_ / "bodies.stl";
  ASSERT_EQ(Convert(host::kPartDocumentFormat, host::kStlFormat, stl.string()), S_OK);
  const std::string text = exchange_test::ReadText(stl);
  size_t facets = 0;
  // The search resumes one character after the last match, so each facet is counted once and the
  // loop ends at npos.
  for (size_t at = text.find("facet normal"); at != std::string::npos; at = text.find("facet normal", at + 1)) {
    ++facets;
  }
  // Six squares and, for the prism, three squares and two triangles.
  EXPECT_EQ(facets, 12u + 8u);
  EXPECT_TRUE(text.starts_with("solid "));
}

}  // namespace
