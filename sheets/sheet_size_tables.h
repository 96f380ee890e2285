// The size and scale page's tables: the standard sheet sizes, the standard
// scales and the printer paper sizes of paper codes 1 to 41, each entry
// with its values, its name's string id and its kind.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/win32/types.h"

struct SheetSizeEntry {
  double first;   // width, or the sheet side of a scale
  double second;  // height, or the drawing side of a scale
  UINT stringId;  // its name in the list (none for paper)
  int kind;
};

// Sizes: kind 1 millimetres, 2 or 3 inches. Scales: kind 4 mm : mm, 3
// in : in, 5 in : ft. Paper: 1 millimetres, 0 inches.
inline constexpr int kMillimetreSize = 1;
inline constexpr int kMillimetreScale = 4;
inline constexpr int kInchFootScale = 5;
inline constexpr int kMetricPaper = 1;

std::span<const SheetSizeEntry> StandardSizes();
std::span<const SheetSizeEntry> StandardScales();
// Entry i-1 is paper code i.
std::span<const SheetSizeEntry> PaperSizes();

// The size list's fallback entry (8.5 x 11 in) and the scale list's full scale.
inline constexpr int kFallbackSizeEntry = 12;
inline constexpr int kFullScaleEntry = 24;

// An entry's two values in database units (millimetres).
struct SizeInDbu {
  double first;
  double second;
};
SizeInDbu SizeEntryInDbu(const SheetSizeEntry& entry);
SizeInDbu ScaleEntryInDbu(const SheetSizeEntry& entry);
SizeInDbu PaperEntryInDbu(const SheetSizeEntry& entry);

// The first entry within a millionth of a millimetre of both values.
std::optional<int> FindStandardSize(double width, double height);
std::optional<int> FindStandardScale(double sheetValue, double drawingValue);
