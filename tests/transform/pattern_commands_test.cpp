// The rectangular and circular patterns driven as a user does: where the
// circular copies stand for each sweep, the counts a field refuses, and a
// rebuild that fails half way.
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "host/basekit/failure_injection.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using Places = std::set<std::pair<double, double>>;

class PatternCommandsTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    // The unit square, four lines; the first runs from (0, 0) to (1, 0).
    nlohmann::json elements = nlohmann::json::array();
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      elements.push_back({{"id", i + 1},
                          {"kind", "line"},
                          {"owner", 0},
                          {"geometry",
                           {{"start", {corners[i][0], corners[i][1]}}, {"end", {corners[i + 1][0], corners[i + 1][1]}}}},
                          {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}}});
    }
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", 5}}, &error))
        << error;
  }
  void TearDown() override {
    host::ClearInjectedFailures();
    PlacementScriptTest::TearDown();
  }

  // Where each copy of the square stands: the start of its first line, rounded
  // to 1e-9, in member order.
  std::vector<std::pair<double, double>> CopyPlaces() {
    const nlohmann::json saved = host::SaveDocument(application_->document());
    int pattern = -1;
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == "group" && element["owner"] == 0) pattern = element["id"];
    }
    std::vector<int> copies;
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == "group" && element["owner"] == pattern) copies.push_back(element["id"]);
    }
    std::vector<std::pair<double, double>> places;
    for (std::size_t i = 1; i < copies.size(); ++i) {
      for (const nlohmann::json& element : saved["elements"]) {
        if (element["owner"] != copies[i]) continue;
        const double x = element["geometry"]["start"][0], y = element["geometry"]["start"][1];
        places.emplace_back(std::round(x * 1e9) / 1e9 + 0.0, std::round(y * 1e9) / 1e9 + 0.0);
        break;
      }
    }
    return places;
  }
};

constexpr const char* kSquareSelected = "view 800 600 0.05 -20 -25\nselect 1 2 3 4\n";
// Reference point (0, 0) on a circle of radius 10 about (0, -10): the
// reference direction points up.
constexpr const char* kCircleGiven = "run Cir_Matrix_Command\nmove 0 0\nclick 0 0\nmove 0 -10\nclick 0 -10\n";

// The sweep is divided by the count over a full turn, else by the count
// less one, so the last copy ends the sweep.
TEST_F(PatternCommandsTest, CircularCopiesSpreadOverTheSweep) {
  struct Case {
    const char* name;
    const char* copies;
    const char* sweep;
    std::vector<double> degrees;  // from the reference direction
  };
  const Case cases[] = {
      {"four over a full turn", "4", "360", {90, 180, 270}},
      {"two over a half turn", "2", "180", {180}},
      {"three over 240 degrees", "3", "240", {120, 240}},
      {"three over a quarter turn", "3", "90", {45, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(std::string(kSquareSelected) + kCircleGiven + "keyin 1201 " + c.copies + "\nkeyin 1244 " + c.sweep +
                  "\n"),
              "");
    Places expected;
    for (double degrees : c.degrees) {
      const double angle = std::numbers::pi / 2 + degrees * std::numbers::pi / 180;
      expected.emplace(std::round(10 * std::cos(angle) * 1e9) / 1e9 + 0.0,
                       std::round((-10 + 10 * std::sin(angle)) * 1e9) / 1e9 + 0.0);
    }
    const auto places = CopyPlaces();
    EXPECT_EQ(Places(places.begin(), places.end()), expected);
    EXPECT_EQ(places.size(), expected.size());
  }
}

// The default counts (one copy, one ring) make nothing until one is raised.
TEST_F(PatternCommandsTest, CircularDefaultsMakeNoCopy) {
  ASSERT_EQ(Run(std::string(kSquareSelected) + kCircleGiven + "keyin 1244 90\n"), "");
  EXPECT_TRUE(CopyPlaces().empty());
}

// A count is taken as it is typed: of "5000" the "5" and "50" stand, "500"
// would make 15,000 copies with 30 columns and "5000" is past 1000, so the
// rows stay 50 and the field shows them again when the entry ends.
TEST_F(PatternCommandsTest, ACountPastTheLimitsIsRefused) {
  ASSERT_EQ(Run(std::string(kSquareSelected) + "run Rec_Matrix_Command\nkeyin 1287 30\nkeyin 1294 5000\n"), "");
  EXPECT_EQ(FieldText(1294), "50");
  EXPECT_EQ(CopyPlaces().size(), 30u * 50u - 1u);
}

// A copy that cannot be made takes back the whole rebuild: the copies of the
// values before stand where they stood, and the next value works again.
TEST_F(PatternCommandsTest, AFailedRebuildLeavesThePreviousCopies) {
  ASSERT_EQ(Run(std::string(kSquareSelected) + "run Rec_Matrix_Command\n"), "");
  const auto before = CopyPlaces();
  ASSERT_EQ(before.size(), 5u);
  // The five groups there move, then the first new copy fails.
  host::FailCall("IZElement2d::CopyMoved", E_OUTOFMEMORY);
  ASSERT_EQ(Run("keyin 1287 4\n"), "");
  EXPECT_EQ(CopyPlaces(), before);
  ASSERT_EQ(Run("keyin 1287 5\n"), "");
  EXPECT_EQ(CopyPlaces().size(), 9u);
}

// A pattern angle of a quarter turn lays the columns upwards and the rows
// to the left.
TEST_F(PatternCommandsTest, AQuarterTurnLaysColumnsUpAndRowsLeft) {
  ASSERT_EQ(Run(std::string(kSquareSelected) + "run Rec_Matrix_Command\nkeyin 1287 2\nkeyin 1306 90\n"), "");
  const Places expected = {{0.0, 1.5}, {-1.5, 0.0}, {-1.5, 1.5}};
  const auto places = CopyPlaces();
  EXPECT_EQ(Places(places.begin(), places.end()), expected);
}

// A fit of one row or one column turns the pattern at the pointer: the last
// copy stands where the second click is from the first, whatever way the
// line runs (here between a half and three quarters of a turn).
TEST_F(PatternCommandsTest, AOneLineFitEndsAtThePointer) {
  struct Case {
    const char* name;
    const char* counts;
  };
  const Case cases[] = {
      {"one row", "keyin 1294 1\nkeyin 1287 3\n"},
      {"one column", "keyin 1287 1\nkeyin 1294 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Run(std::string(kSquareSelected) + "run Rec_Matrix_Command\n" + c.counts +
                  "dialog set 1304 1\ndialog press OK\npress 1279\nmove 0.5 0.5\nclick 0.5 0.5\n"
                  "move -9.5 -4.5\nclick -9.5 -4.5\n"),
              "");
    EXPECT_EQ(CopyPlaces(), (std::vector<std::pair<double, double>>{{-5.0, -2.5}, {-10.0, -5.0}}));
  }
}

// One row and one column: no copies.
TEST_F(PatternCommandsTest, OneByOneMakesNoCopy) {
  ASSERT_EQ(Run(std::string(kSquareSelected) + "run Rec_Matrix_Command\nkeyin 1287 1\nkeyin 1294 1\n"), "");
  EXPECT_TRUE(CopyPlaces().empty());
}

}  // namespace
