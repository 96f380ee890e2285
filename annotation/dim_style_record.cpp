// The compile-time check that every named field of DimStyleRecord stands on
// a named row of the host's field table, and that none is left out.
#include "annotation/dim_style_record.h"

namespace {

consteval bool NamedFieldsFollowTheTable() {
  std::size_t named = 0;
  for (const host::DimFieldLayout& row : host::kDimStyleFields) named += row.name != nullptr ? 1 : 0;
  const DimField first = DimField::kUnitMode;
  const DimField last = DimField::kAnnotChoice3;
  std::size_t rows = 0;
  for (auto value = static_cast<std::size_t>(first); value <= static_cast<std::size_t>(last); ++value) {
    rows += host::kDimStyleFields[value].name != nullptr ? 1 : 0;
  }
  return named == rows && host::kDimStyleFields[static_cast<std::size_t>(last) + 1].name == nullptr &&
         static_cast<std::size_t>(last) + 2 == host::kDimStyleFields.size();
}
static_assert(NamedFieldsFollowTheTable(), "DimField must name every named row of the field table");

}  // namespace
