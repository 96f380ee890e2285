// ZWeightDropdown: the line-weight drop-down. Weights are in millimetres, the
// database unit, as line styles keep them; a pick reaches the parent as
// ZM_WEIGHT_PICKED.
#pragma once

#include <span>

#include "host/control/dropdown.h"

class ZWeightDropdown : public ZDropdown {
  DECLARE_DYNAMIC(ZWeightDropdown)

 public:
  BOOL Create(CWnd* parent);

  // 0: none shown (the selection's weights differ).
  double GetWeight() const { return weight_; }
  void SetWeight(double weight) { weight_ = weight; }

  // The user picks (or types) a weight in the open drop-down. FALSE, nothing
  // sent, while it is closed.
  BOOL PickWeight(double weight);
  // The weights the drop-down lists, thinnest first.
  static std::span<const double> ListedWeights();
  // The user picks the listed weight at index. FALSE, nothing sent, while it
  // is closed or for an index outside the list.
  BOOL PickIndex(int index);

 private:
  double weight_ = 0.35;
};
