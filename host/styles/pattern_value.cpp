// The dash pattern object of derived styles.
#include "host/styles/pattern_value.h"

#include <algorithm>
#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/line_style.h"

namespace host {

ComPtr<PatternValue> PatternValue::Create(LONG type, std::vector<double> lengths) {
  ComPtr<PatternValue> value = Create();
  value->type_ = type;
  value->lengths_ = std::move(lengths);
  return value;
}

// Works on a copy of the lengths and stores type and lengths only once every one has passed, so a
// refused pattern leaves the old one in place. With a scale of 2, the lengths 3, -1, 1.5 are kept
// as 6, -1, 3. A scale that is NaN fails the test for being above zero too.
HRESULT PatternValue::Set(const DashPatternRecord* pattern) {
  if (const HRESULT injected = InjectedFailure("IZColor::Set"); FAILED(injected)) return injected;
  if (pattern == nullptr) return E_POINTER;
  // A length of -1.0 stands for the line width and is kept as it is.
  if (pattern->kind != kLineStyleValueKind || !(pattern->scale > 0.0) ||
      !IsDashPattern(pattern->count, pattern->lengths, pattern->type)) {
    return E_INVALIDARG;
  }
  std::vector<double> lengths(pattern->lengths, pattern->lengths + pattern->count);
  for (double& length : lengths) {
    if (length == -1.0) continue;
    length *= pattern->scale;
    // An infinite scale passes the test above and is caught here, as is a product too large for a
    // double.
    if (!std::isfinite(length)) return E_INVALIDARG;
  }
  type_ = pattern->type;
  lengths_ = std::move(lengths);
  return S_OK;
}

HRESULT PatternValue::GetPattern(LONG* count, double* lengths, LONG* type) {
  if (count == nullptr || lengths == nullptr || type == nullptr) return E_POINTER;
  *count = static_cast<LONG>(lengths_.size());
  std::copy(lengths_.begin(), lengths_.end(), lengths);
  *type = type_;
  return S_OK;
}

}  // namespace host
