// IZPatternValue: a dash pattern as a derived style holds it, and the record
// a pattern is given in.
#pragma once

#include "platform/com/unknown.h"

// A dash pattern never has more lengths than the style ribbon shows.
inline constexpr LONG kMaxDashLengths = 6;

struct DashPatternRecord {
  LONG kind;              // kLineStyleValueKind
  LONG count;             // lengths in lengths, at most kMaxDashLengths
  const double* lengths;  // read while the record is handed over
  LONG type;
  double scale;           // the lengths are multiplied by it
};

struct IZPatternValue : IUnknown {
  static constexpr IID iid = MakeGuid("{585598D3-3C19-4072-8796-689339A9A69B}");
  // The scaled lengths into room for kMaxDashLengths, their count and type.
  virtual HRESULT GetPattern(LONG* count, double* lengths, LONG* type) = 0;

 protected:
  ~IZPatternValue() = default;
};
