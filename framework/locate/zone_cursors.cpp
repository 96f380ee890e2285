// The cursor ids by tolerance zone and sheet colour.
#include "framework/locate/zone_cursors.h"

#include <algorithm>

namespace {

constexpr int kFirstZone = 3;
constexpr int kLastZone = 12;
constexpr COLORREF kGreySheet = 0x808080;

struct ZoneRow {
  int select[2];  // white sheet, grey sheet
  int candidates[2];
  int point[2];
};

// clang-format off
constexpr ZoneRow kZoneRows[] = {
  // select        candidates     point
  {{1021, 1010}, {1037, 1038}, {131, 141}},  // zone 3
  {{1022, 1011}, {1039, 1040}, {132, 142}},
  {{1023, 1012}, {1041, 1042}, {133, 143}},
  {{1024, 1013}, {1043, 1044}, {134, 144}},
  {{1025, 1014}, {1045, 1046}, {135, 145}},
  {{1026, 1015}, {1047, 1048}, {136, 146}},
  {{1027, 1016}, {1049, 1050}, {137, 147}},
  {{1028, 1017}, {1031, 1032}, {138, 148}},
  {{1029, 1018}, {1033, 1034}, {139, 149}},
  {{1030, 1019}, {1035, 1036}, {140, 150}},  // zone 12
};
// clang-format on

}  // namespace

ZoneCursorIds ZoneCursorsFor(int zone, COLORREF sheet) {
  const ZoneRow& row = kZoneRows[std::clamp(zone, kFirstZone, kLastZone) - kFirstZone];
  const int column = sheet == kGreySheet ? 1 : 0;
  return ZoneCursorIds{row.select[column], row.candidates[column], row.point[column]};
}
