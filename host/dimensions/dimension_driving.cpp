// The driving state of a dimension: the value it holds, and its changes
// checked with the relationship solve it is given.
#include "host/dimensions/dimension_driving.h"

#include <cmath>
#include <numbers>

#include "host/dimensions/dimension_element.h"

namespace host {
namespace {

DrivingDimensionSolver& Solver() {
  static DrivingDimensionSolver solver{};
  return solver;
}

}  // namespace

void SetDrivingDimensionSolver(const DrivingDimensionSolver& solver) { Solver() = solver; }

void HoldDrivingDimension(DimensionElement& dimension) {
  if (Solver().hold != nullptr) Solver().hold(dimension);
}

std::optional<double> DimensionElement::HeldValueResidual() const {
  if (!driving_ || elements_.empty()) return std::nullopt;
  std::string why;
  const std::optional<Measurement> now = Measure(measurement_.kind, MeasuredOperands(), &why);
  if (!now) return std::nullopt;
  const double off = MeasuredValue(*now) - heldValue_;
  // An angle a full turn away is the same angle.
  return IsAngular(measurement_.kind) ? std::remainder(off, 2.0 * std::numbers::pi) : off;
}

HRESULT DimensionElement::SetDriving(BOOL driving) {
  if (driving == 0 || driving_) {
    driving_ = driving != 0;
    return S_OK;
  }
  driving_ = true;
  heldValue_ = MeasuredValue(measurement_);
  // One the relationships already there cannot meet is refused.
  if (Solver().holds != nullptr && Solver().holds(*this) && !Solver().meet(*this, false)) {
    driving_ = false;
    return E_FAIL;
  }
  return S_OK;
}

HRESULT DimensionElement::SetValue(double value) {
  if (!std::isfinite(value) || value <= 0.0) return E_INVALIDARG;
  if (!driving_) return E_FAIL;
  const double before = heldValue_;
  heldValue_ = value;
  if (Solver().meet == nullptr || !Solver().meet(*this, true)) {
    heldValue_ = before;
    return E_FAIL;
  }
  Remeasure();
  return S_OK;
}

}  // namespace host
