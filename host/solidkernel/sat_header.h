// The three header lines of a save file: save version and counts, the
// writing product's strings, and the units and tolerances. Kept as written,
// so that a file saved back carries the header its writer gave it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/solidkernel/outcome.h"

struct SatHeader {
  int version = 700;        // save version times 100: 400 for 4.0, 700 for 7.0
  int recordCount = 0;      // many writers give 0: the count is not known when the header is written
  int entityCount = 0;      // the top-level entities saved
  int historyFlag = 0;
  std::string productId;
  std::string kernelVersion;
  std::string date;
  bool countedWithAt = false;  // the strings are written "@N text" rather than "N text"
  std::string units;           // millimetres per model unit, as written
  std::string absoluteResolution;
  std::string normalResolution;
  bool linesEndWithBlank = true;  // the writer put a blank before each line break
};

// The line after the last record.
inline constexpr std::string_view kSatEndMark = "End-of-ACIS-data";

// Versions read: the first releases' text up to today's.
inline constexpr int kOldestSatVersion = 100;
inline constexpr int kNewestSatVersion = 99999;

// Reads the header at the start of text into header; end is where the
// records begin.
outcome ParseSatHeader(std::string_view text, SatHeader& header, size_t& end);

// The header as text, with the counts given.
std::string FormatSatHeader(const SatHeader& header, int recordCount, int entityCount);

// The header of a file that starts from no restored one: a 7.0 text file in
// millimetres, dated now.
SatHeader DefaultSatHeader();
