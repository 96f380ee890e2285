// The line-weight drop-down: the weight it shows and the user's pick,
// reported to the parent.
#include "host/control/weight_dropdown.h"

#include "host/control/control_messages.h"

DEFINE_RUNTIME_CLASS(ZWeightDropdown, ZDropdown, nullptr)

BOOL ZWeightDropdown::Create(CWnd* parent) { return CreatePopup(parent, WS_BORDER, 0); }

BOOL ZWeightDropdown::PickWeight(double weight) {
  if (!IsDroppedDown()) return FALSE;
  weight_ = weight;
  ClosePicked(ZM_WEIGHT_PICKED, 0);
  return TRUE;
}
