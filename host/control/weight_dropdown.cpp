// The line-weight drop-down: the weight it shows and the user's pick,
// reported to the parent.
#include "host/control/weight_dropdown.h"

#include "host/control/control_messages.h"

DEFINE_RUNTIME_CLASS(ZWeightDropdown, ZDropdown, nullptr)

namespace {

// The usual pen widths of drawings, in millimetres.
constexpr double kListedWeights[] = {0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};

}  // namespace

std::span<const double> ZWeightDropdown::ListedWeights() { return kListedWeights; }

BOOL ZWeightDropdown::PickIndex(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= std::size(kListedWeights)) return FALSE;
  return PickWeight(kListedWeights[static_cast<std::size_t>(index)]);
}

BOOL ZWeightDropdown::Create(CWnd* parent) { return CreatePopup(parent, WS_BORDER, 0); }

BOOL ZWeightDropdown::PickWeight(double weight) {
  if (!IsDroppedDown()) return FALSE;
  weight_ = weight;
  ClosePicked(ZM_WEIGHT_PICKED, 0);
  return TRUE;
}
