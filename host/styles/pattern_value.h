// PatternValue: the style manager's dash pattern object, which a derived
// style holds for the dashes it changes.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/styles/iz_color.h"
#include "host/styles/iz_pattern_value.h"

namespace host {

class PatternValue final : public ComObject<IZColor, IZPatternValue> {
 public:
  // A solid pattern until Set gives it dashes.
  static ComPtr<PatternValue> Create() { return ComPtr<PatternValue>::Adopt(new PatternValue); }
  // The lengths are checked by the caller.
  static ComPtr<PatternValue> Create(LONG type, std::vector<double> lengths);

  HRESULT Set(const DashPatternRecord* pattern) override;
  HRESULT GetPattern(LONG* count, double* lengths, LONG* type) override;

 private:
  PatternValue() = default;
  LONG type_ = 0;
  std::vector<double> lengths_;  // scaled
};

}  // namespace host
