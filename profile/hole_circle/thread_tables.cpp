// Sizes are compared in the table's own unit, so an inch size typed in
// millimetres still finds its row.
#include "profile/hole_circle/thread_tables.h"

#include <cmath>

#include "framework/module/locale_instance.h"

namespace {

constexpr int kUnifiedColumns = 7;
constexpr int kMetricColumns = 3;
constexpr double kSizeTolerance = 1e-6;
constexpr double kNoThread = -1.0;

const platform::TableResource* FindThreadTable(const char* name, int columns) {
  HINSTANCE resources = nullptr;
  if (GetLocaleResourceInstance(&resources) == 0) return nullptr;
  const platform::TableResource* table = platform::FindTable(resources, name);
  return table != nullptr && table->columns == columns ? table : nullptr;
}

// The cell of the row whose nominal size is size; 0 and missing cells give no thread.
double CellAtSize(const platform::TableResource* table, double size, int column) {
  if (table == nullptr) return kNoThread;
  for (std::size_t row = 0; row < table->rowCount(); ++row) {
    if (std::fabs(table->At(row, 0) - size) > kSizeTolerance) continue;
    const double cell = table->At(row, column);
    return cell > 0.0 ? cell : kNoThread;
  }
  return kNoThread;
}

}  // namespace

const platform::TableResource* UnifiedThreadTable() {
  return FindThreadTable("UnifiedThreadTable", kUnifiedColumns);
}

const platform::TableResource* MetricThreadTable() { return FindThreadTable("MetricThreadTable", kMetricColumns); }

double LookupThreadDiameter(double holeSize, const ThreadSpec& thread) {
  if (thread.series >= kUnifiedCoarseSeries && thread.series <= kUnifiedExtraFineSeries) {
    // Each series has its threads per inch, then its pitch diameter.
    const int column = 2 + 2 * static_cast<int>(thread.series);
    const double inches = CellAtSize(UnifiedThreadTable(), holeSize / kMillimetresPerInch, column);
    return inches > 0.0 ? inches * kMillimetresPerInch : kNoThread;
  }
  if (thread.series == kMetricCoarseSeries || thread.series == kMetricFineSeries) {
    return CellAtSize(MetricThreadTable(), holeSize, thread.series == kMetricCoarseSeries ? 1 : 2);
  }
  return kNoThread;
}
