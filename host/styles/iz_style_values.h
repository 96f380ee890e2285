// IZStyleValues: the values a derived style changes, as one record, and the
// object it was derived for.
#pragma once

#include <cstdint>

#include "host/styles/iz_pattern_value.h"

// Which fields of StyleValues hold a value.
inline constexpr ULONG kStyleColourSet = 0x01;
inline constexpr ULONG kStyleWeightSet = 0x02;
inline constexpr ULONG kStyleDouble04Set = 0x04;
inline constexpr ULONG kStyleDouble08Set = 0x08;
inline constexpr ULONG kStyleLong10Set = 0x10;
inline constexpr ULONG kStyleDouble20Set = 0x20;
inline constexpr ULONG kStyleShorts40Set = 0x40;
inline constexpr ULONG kStylePatternSet = 0x80;

// The fields marked "held" belong to style kinds other than line styles: a
// line style keeps and hands them back without reading them.
struct StyleValues {
  LONG reserved;
  LONG kind;  // kLineStyleValueKind, or 0 for none yet
  ULONG mask;
  COLORREF colour;
  double weight;  // millimetres
  double double04;  // held
  double double08;  // held
  LONG long10;      // held
  LONG reserved44;
  double double20;    // held
  SHORT shorts40[2];  // held
  IZPatternValue* pattern;  // null: solid
  std::int64_t reserved64;
};

struct IZStyleValues : IUnknown {
  static constexpr IID iid = MakeGuid("{0A758985-4F42-4364-B5C0-8EBC3517CA21}");
  // The pattern comes with a reference, which the caller releases.
  virtual HRESULT GetValues(StyleValues* values) = 0;
  // E_INVALIDARG for a kind other than kLineStyleValueKind or 0, or a weight
  // outside 0 to 1000 mm; the style keeps its own reference to the pattern.
  virtual HRESULT SetValues(const StyleValues* values) = 0;
  // S_FALSE and null when the style has no source.
  virtual HRESULT GetSource(IUnknown** source) = 0;
  virtual HRESULT SetSource(IUnknown* source) = 0;

 protected:
  ~IZStyleValues() = default;
};
