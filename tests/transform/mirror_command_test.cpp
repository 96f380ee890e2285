// The mirror command driven as a user does: the selection itself is never
// the axis, and a keyed axis angle applies the mirror.
#include "tests/placement/placement_script_fixture.h"

namespace {

using MirrorCommandTest = PlacementScriptTest;

constexpr const char* kSelectedLine =
    "view 800 600 0.01 -4 -3\nrun Line_Command\nmove 1 1\nclick 1 1\nmove 3 2\nclick 3 2\nrclick 3 2\n"
    "run Mirror_Command\nmove 2 1.5\nclick 2 1.5\n";

// The selected line under the pointer is passed over: the click is the
// first point of a free axis, and nothing is mirrored yet.
TEST_F(MirrorCommandTest, SelectionIsNeverTheAxis) {
  ASSERT_EQ(Run(std::string(kSelectedLine) + "press 1208\nmove 1.5 1.25\nclick 1.5 1.25\n"), "");
  EXPECT_EQ(trace_.TextsOf("prompt").back(), "Click the second point of the mirror line, or type its angle");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0]["start"][0].get<double>(), 1.0, 1e-9);
  EXPECT_NEAR(lines[0]["end"][0].get<double>(), 3.0, 1e-9);
}

// A horizontal axis angle keyed after the first point (-1, -1) mirrors the
// line across y = -1.
TEST_F(MirrorCommandTest, KeyedAngleAppliesTheMirror) {
  ASSERT_EQ(Run(std::string(kSelectedLine) + "move -1 -1\nclick -1 -1\nkeyin 1414 0\n"), "");
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0]["start"][1].get<double>(), -3.0, 1e-9);
  EXPECT_NEAR(lines[0]["end"][1].get<double>(), -4.0, 1e-9);
}

}  // namespace
