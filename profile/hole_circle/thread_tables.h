// The thread tables of the hole circle command, data of the profile
// commands' locale resources: a threaded hole is drawn at the pitch diameter
// of the thread of its nominal size.
#pragma once

#include "host/partdoc/iz_hole_parameters.h"
#include "platform/win32/resources.h"

inline constexpr LONG kUnifiedCoarseSeries = 0;
inline constexpr LONG kUnifiedExtraFineSeries = 2;
inline constexpr LONG kMetricCoarseSeries = 3;
inline constexpr LONG kMetricFineSeries = 4;
inline constexpr double kMillimetresPerInch = 25.4;

// Rows of seven: nominal diameter, then threads per inch and pitch diameter
// of the coarse, fine and extra-fine series, in inches. Null when missing.
const platform::TableResource* UnifiedThreadTable();
// Rows of three: nominal diameter, coarse and fine pitch diameter, in
// millimetres. Null when missing.
const platform::TableResource* MetricThreadTable();

// The pitch diameter in millimetres of the thread of nominal size holeSize
// (millimetres) in the thread's series; -1.0 when the tables hold no such
// thread (a size neither table has, a series without that size, an unknown
// series).
double LookupThreadDiameter(double holeSize, const ThreadSpec& thread);
