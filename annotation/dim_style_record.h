// DimStyleRecord: the block of dimension parameters exchanged with the host
// (a style's whole block, a dimension's fields one by one), with its fields
// named over the host's one field table of the block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/styles/dim_style_layout.h"

// Each named field, valued by its row in the field table.
enum class DimField : std::uint8_t {
  kUnitMode = 1,
  kPrimaryMode = 2,
  kUnitsNumber = 3,
  kSecondaryOption3 = 4,
  kTerminatorChoice3 = 5,
  kLinearFormat = 7,
  kLinearPrecision1 = 9,
  kLinearPrecision2 = 10,
  kPrimaryOption1 = 11,
  kPrimaryOption2 = 12,
  kPrimaryText1 = 13,
  kPrimaryText2 = 14,
  kSecondaryFormat = 15,
  kSecondaryPrecision1 = 17,
  kSecondaryPrecision2 = 18,
  kSecondaryOption1 = 19,
  kSecondaryOption2 = 20,
  kSecondaryText1 = 21,
  kSecondaryText2 = 22,
  kAngularFormat = 23,
  kAngularPrecision = 24,
  kAngularPrecision1 = 25,
  kAngularPrecision2 = 26,
  kTextValue1 = 27,
  kTextValue2 = 28,
  kTextValue3 = 29,
  kTextValue4 = 30,
  kTextValue5 = 31,
  kTextName = 32,
  kTextChoice1 = 34,
  kTextChoice2 = 35,
  kTextChoice3 = 36,
  kTerminator1 = 38,
  kTerminatorStyle = 39,
  kTerminator2 = 40,
  kTerminator3 = 41,
  kTerminatorChoice1 = 42,
  kTerminatorValue1 = 44,
  kTerminatorValue2 = 45,
  kLineValue1 = 47,
  kLineValue2 = 48,
  kLineValue3 = 49,
  kLineValue4 = 50,
  kLineValue5 = 51,
  kLineValue6 = 52,
  kLineOption1 = 53,
  kLineOption2 = 54,
  kLineOption3 = 56,
  kLineOption4 = 57,
  kLineChoice1 = 58,
  kLineValue7 = 60,
  kLineOption5 = 61,
  kLineChoice3 = 62,
  kLineChoice2 = 63,
  kTerminatorOption = 65,
  kTerminatorChoice2 = 66,
  kGeneralValue = 68,
  kGeneralMode = 69,
  kErrorColor = 71,
  kDrivingColor = 72,
  kDrivenColor = 73,
  kGap1 = 74,
  kGap2 = 75,
  kGap3 = 76,
  kGap4 = 77,
  kGap5 = 78,
  kGap6 = 79,
  kGap7 = 80,
  kGap8 = 81,
  kGap9 = 82,
  kGap10 = 83,
  kGap11 = 84,
  kGap12 = 85,
  kAnnotOption = 87,
  kAnnotChoice1 = 88,
  kAnnotValue1 = 90,
  kAnnotValue2 = 91,
  kAnnotValue3 = 92,
  kAnnotChoice4 = 93,
  kAnnotChoice2 = 94,
  kAnnotChoice3 = 95,
};

class DimStyleRecord {
 public:
  static constexpr std::size_t kSize = host::kDimStyleBlockSize;

  DimStyleRecord() : bytes_{} {}

  // The whole block, reserved bytes included.
  void Assign(DimStyleRecord other) { bytes_ = other.bytes_; }
  void CopyTo(DimStyleRecord& destination) const { destination.bytes_ = bytes_; }

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  const host::DimStyleBlock& bytes() const { return bytes_; }

  static const host::DimFieldLayout& Layout(DimField field) {
    return host::kDimStyleFields[static_cast<std::size_t>(field)];
  }
  double Number(DimField field) const { return host::ReadDimNumber(bytes_, Layout(field)); }
  // False, changing nothing, for a value the field cannot hold.
  bool SetNumber(DimField field, double value) { return host::WriteDimNumber(bytes_, Layout(field), value); }
  std::u16string Text(DimField field) const { return host::ReadDimText(bytes_, Layout(field)); }
  void SetText(DimField field, std::u16string_view text) { host::WriteDimText(bytes_, Layout(field), text); }

  // UnitMode 1 chooses the first field of a precision pair; every other
  // value the second.
  DimField LinearPrecisionField() const { return Pick(DimField::kLinearPrecision1, DimField::kLinearPrecision2); }
  DimField SecondaryPrecisionField() const {
    return Pick(DimField::kSecondaryPrecision1, DimField::kSecondaryPrecision2);
  }
  DimField AngularPrecisionField() const { return Pick(DimField::kAngularPrecision1, DimField::kAngularPrecision2); }

 private:
  DimField Pick(DimField first, DimField second) const { return Number(DimField::kUnitMode) == 1 ? first : second; }
  host::DimStyleBlock bytes_;
};

static_assert(sizeof(host::DimStyleBlock) == DimStyleRecord::kSize);
