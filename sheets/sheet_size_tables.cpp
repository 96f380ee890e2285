// The tables of sheet sizes, scales and printer papers, and the lookups
// that match a size or a scale against them in database units.
#include "sheets/sheet_size_tables.h"

#include <cmath>

#include "host/control/field_units.h"
#include "host/units/conversion.h"

namespace {

// Sizes of the list in display order: entries 0-11 inches (kind 3), 12-25
// inches (kind 2), 26-47 millimetres.
constexpr SheetSizeEntry kStandardSizes[] = {
    {8.5, 13, 12181, 3},
    {13, 8.5, 12180, 3},
    {8.5, 14, 12179, 3},
    {14, 8.5, 12178, 3},
    {7.5, 10.5, 12177, 3},
    {10.5, 7.5, 12176, 3},
    {5.5, 8.5, 12175, 3},
    {8.5, 5.5, 12174, 3},
    {4.125, 9.5, 12173, 3},
    {9.5, 4.125, 12015, 3},
    {3.875, 7.5, 12016, 3},
    {7.5, 3.875, 12017, 3},
    {8.5, 11, 12018, 2},
    {11, 8.5, 12019, 2},
    {11, 17, 12020, 2},
    {17, 11, 12021, 2},
    {17, 22, 12172, 2},
    {22, 17, 12171, 2},
    {22, 34, 12170, 2},
    {34, 22, 12169, 2},
    {34, 44, 12166, 2},
    {44, 34, 12165, 2},
    {36, 48, 12162, 2},
    {48, 36, 12161, 2},
    {24, 36, 12164, 2},
    {36, 24, 12163, 2},
    {148, 210, 12160, 1},
    {210, 148, 12158, 1},
    {210, 297, 12034, 1},
    {297, 210, 12035, 1},
    {297, 420, 12036, 1},
    {420, 297, 12037, 1},
    {420, 594, 12038, 1},
    {594, 420, 12039, 1},
    {594, 841, 12040, 1},
    {841, 594, 12041, 1},
    {841, 1189, 12042, 1},
    {1189, 841, 12043, 1},
    {182, 257, 12044, 1},
    {257, 182, 12045, 1},
    {250, 354, 12046, 1},
    {354, 250, 12047, 1},
    {162, 229, 12048, 1},
    {229, 162, 12049, 1},
    {110, 220, 12050, 1},
    {220, 110, 12051, 1},
    {215, 275, 12052, 1},
    {275, 215, 12053, 1},
};

// Sheet length : drawing length; entry 24 (1 in : 1 in) is full scale.
constexpr SheetSizeEntry kStandardScales[] = {
    {50, 1, 12054, 4},
    {20, 1, 12055, 4},
    {10, 1, 12056, 4},
    {5, 1, 12057, 4},
    {2, 1, 12058, 4},
    {1, 1, 12059, 4},
    {1, 2, 12060, 4},
    {1, 5, 12061, 4},
    {1, 10, 12062, 4},
    {1, 20, 12063, 4},
    {1, 50, 12064, 4},
    {1, 100, 12065, 4},
    {1, 200, 12066, 4},
    {1, 500, 12067, 4},
    {1, 1000, 12068, 4},
    {1, 2000, 12069, 4},
    {1, 5000, 12070, 4},
    {1, 10000, 12071, 4},
    {40, 1, 12072, 3},
    {20, 1, 12073, 3},
    {10, 1, 12074, 3},
    {8, 1, 12075, 3},
    {4, 1, 12076, 3},
    {2, 1, 12077, 3},
    {1, 1, 12078, 3},
    {1, 2, 12079, 3},
    {1, 4, 12080, 3},
    {1, 8, 12081, 3},
    {1, 10, 12082, 3},
    {1, 20, 12083, 3},
    {1, 40, 12084, 3},
    {1, 80, 12085, 3},
    {1, 100, 12086, 3},
    {0.015625, 1, 12087, 5},
    {0.09375, 1, 12088, 5},
    {0.125, 1, 12089, 5},
    {0.1875, 1, 12090, 5},
    {0.25, 1, 12091, 5},
    {0.375, 1, 12092, 5},
    {0.5, 1, 12093, 5},
    {1, 1, 12094, 5},
    {1.5, 1, 12095, 5},
    {2, 1, 12096, 5},
    {3, 1, 12097, 5},
};

// The paper a printer's paper code stands for.
constexpr SheetSizeEntry kPaperSizes[] = {
    {8.5, 11, 0, 0},  // code 1
    {8.5, 11, 0, 0},  // code 2
    {11, 17, 0, 0},  // code 3
    {17, 11, 0, 0},  // code 4
    {8.5, 14, 0, 0},  // code 5
    {5.5, 8.5, 0, 0},  // code 6
    {7.25, 10.5, 0, 0},  // code 7
    {297, 420, 0, 1},  // code 8
    {210, 297, 0, 1},  // code 9
    {210, 297, 0, 1},  // code 10
    {148, 210, 0, 1},  // code 11
    {250, 354, 0, 1},  // code 12
    {182, 257, 0, 1},  // code 13
    {8.5, 13, 0, 0},  // code 14
    {215, 275, 0, 1},  // code 15
    {10, 14, 0, 0},  // code 16
    {11, 17, 0, 0},  // code 17
    {8.5, 11, 0, 0},  // code 18
    {3.875, 8.875, 0, 0},  // code 19
    {4.125, 9.5, 0, 0},  // code 20
    {4.5, 10.375, 0, 0},  // code 21
    {4.75, 11, 0, 0},  // code 22
    {5, 11.5, 0, 0},  // code 23
    {17, 22, 0, 0},  // code 24
    {22, 34, 0, 0},  // code 25
    {34, 44, 0, 0},  // code 26
    {110, 220, 0, 1},  // code 27
    {162, 229, 0, 1},  // code 28
    {324, 458, 0, 1},  // code 29
    {229, 324, 0, 1},  // code 30
    {114, 162, 0, 1},  // code 31
    {114, 229, 0, 1},  // code 32
    {250, 353, 0, 1},  // code 33
    {176, 250, 0, 1},  // code 34
    {176, 125, 0, 1},  // code 35
    {110, 230, 0, 1},  // code 36
    {3.875, 7.5, 0, 0},  // code 37
    {3.625, 6.5, 0, 0},  // code 38
    {14.875, 11, 0, 0},  // code 39
    {8.5, 12, 0, 0},  // code 40
    {8.5, 13, 0, 0},  // code 41
};

// Sizes and scales are matched to a millionth of a millimetre: an entry
// converted from inches is never exactly what was typed in millimetres.
constexpr double kMatchTolerance = 1e-6;

double InDbu(double value, int unit) {
  double converted = value;
  units::ConvertUnitToDbu(FieldUnits(), units::kDistance, value, &converted, unit);
  return converted;
}

bool Matches(const SizeInDbu& size, double first, double second) {
  return std::fabs(size.first - first) <= kMatchTolerance && std::fabs(size.second - second) <= kMatchTolerance;
}

}  // namespace

std::span<const SheetSizeEntry> StandardSizes() { return kStandardSizes; }
std::span<const SheetSizeEntry> StandardScales() { return kStandardScales; }
std::span<const SheetSizeEntry> PaperSizes() { return kPaperSizes; }

SizeInDbu SizeEntryInDbu(const SheetSizeEntry& entry) {
  const int unit = entry.kind == kMillimetreSize ? units::kMillimetre : units::kInch;
  return {InDbu(entry.first, unit), InDbu(entry.second, unit)};
}

SizeInDbu ScaleEntryInDbu(const SheetSizeEntry& entry) {
  if (entry.kind == kMillimetreScale) {
    return {InDbu(entry.first, units::kMillimetre), InDbu(entry.second, units::kMillimetre)};
  }
  if (entry.kind == kInchFootScale) return {InDbu(entry.first, units::kInch), InDbu(entry.second, units::kFoot)};
  return {InDbu(entry.first, units::kInch), InDbu(entry.second, units::kInch)};
}

SizeInDbu PaperEntryInDbu(const SheetSizeEntry& entry) {
  const int unit = entry.kind == kMetricPaper ? units::kMillimetre : units::kInch;
  return {InDbu(entry.first, unit), InDbu(entry.second, unit)};
}

std::optional<int> FindStandardSize(double width, double height) {
  for (std::size_t i = 0; i < std::size(kStandardSizes); ++i) {
    if (Matches(SizeEntryInDbu(kStandardSizes[i]), width, height)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> FindStandardScale(double sheetValue, double drawingValue) {
  for (std::size_t i = 0; i < std::size(kStandardScales); ++i) {
    if (Matches(ScaleEntryInDbu(kStandardScales[i]), sheetValue, drawingValue)) return static_cast<int>(i);
  }
  return std::nullopt;
}
