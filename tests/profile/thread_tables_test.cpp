// The thread tables as the profile commands' resources hold them, and the
// lookup of a threaded hole's drawn diameter.
#include <gtest/gtest.h>

#include <cmath>

#include "profile/hole_circle/thread_tables.h"

namespace {

// Each row holds the nominal size in column 0 and then one pair of columns per series: threads per
// inch at 1 + 2 * series and pitch diameter at 2 + 2 * series, so series 1 reads columns 3 and 4.
// The stored pitch is recomputed from the other two values, which catches a mistyped entry.
TEST(ThreadTables, EveryUnifiedPitchDiameterFollowsFromItsThreadsPerInch) {
  const platform::TableResource* table = UnifiedThreadTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 44u);
  for (std::size_t row = 0; row < table->rowCount(); ++row) {
    const double nominal = table->At(row, 0);
    for (int series = 0; series < 3; ++series) {
      SCOPED_TRACE(testing::Message() << "nominal " << nominal << " series " << series);
      const double perInch = table->At(row, 1 + 2 * series);
      const double pitch = table->At(row, 2 + 2 * series);
      // Zero threads per inch marks a size that the series does not have. Its pitch must then be
      // zero too, and the row is left before the formula would divide by zero.
      if (perInch == 0.0) {
        EXPECT_EQ(pitch, 0.0);
        continue;
      }
      // Basic pitch diameter, to four places.
      EXPECT_NEAR(pitch, std::round((nominal - 0.649519 / perInch) * 1e4) / 1e4, 1e-9);
    }
  }
  ASSERT_NE(MetricThreadTable(), nullptr);
  EXPECT_EQ(MetricThreadTable()->rowCount(), 26u);
}

struct Lookup {
  const char* meaning;
  double holeSize;  // millimetres
  LONG series;
  double diameter;  // millimetres, -1 for none
};

TEST(ThreadTables, TheSeriesPicksTheTableAndColumnAndSizesAreMillimetres) {
  // Half an inch coarse has 13 threads per inch: 0.5 - 0.649519 / 13 rounds to 0.4500 inch, which
  // the lookup must answer as 11.43 mm.
  const Lookup lookups[] = {
      {"metric coarse", 10.0, kMetricCoarseSeries, 9.026},
      {"metric fine", 10.0, kMetricFineSeries, 9.188},
      {"metric without a fine thread", 8.0, kMetricFineSeries, -1.0},
      {"metric size not in the table", 11.0, kMetricCoarseSeries, -1.0},
      {"half inch coarse", 12.7, kUnifiedCoarseSeries, 0.45 * 25.4},
      {"half inch fine", 12.7, 1, 0.4675 * 25.4},
      {"half inch extra-fine", 12.7, kUnifiedExtraFineSeries, 0.4768 * 25.4},
      {"number 0 has no coarse thread", 0.06 * 25.4, kUnifiedCoarseSeries, -1.0},
      {"an inch size in the metric table", 12.7, kMetricCoarseSeries, -1.0},
      {"a metric size in the inch table", 10.0, kUnifiedCoarseSeries, -1.0},
      {"four inches coarse", 101.6, kUnifiedCoarseSeries, (4.0 - 0.1624) * 25.4},
      {"an unknown series", 10.0, 5, -1.0},
      {"a negative series", 10.0, -1, -1.0},
  };
  for (const Lookup& each : lookups) {
    SCOPED_TRACE(each.meaning);
    // The other two thread values are the same for each case, so only the size and the series
    // decide the answer.
    EXPECT_NEAR(LookupThreadDiameter(each.holeSize, ThreadSpec{each.series, 0, 2.0}), each.diameter, 1e-9);
  }
}

}  // namespace
