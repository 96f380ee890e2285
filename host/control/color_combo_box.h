// ZColorComboBox: a combo box of colours. A colour that is not listed is
// added as an entry of its own when it is set.
#pragma once

#include <vector>

#include "host/control/listed_combo_box.h"

class ZColorComboBox : public ZListedComboBox {
  DECLARE_DYNAMIC(ZColorComboBox)

 public:
  // The selected entry's colour; kNoColor when none is selected.
  COLORREF GetCurrentColor();
  // kNoColor selects none (the selection's colours differ).
  void SetCurrentColor(COLORREF color);
  static constexpr COLORREF kNoColor = 0xFFFFFFFF;

 protected:
  void FillList() override;

 private:
  std::vector<COLORREF> colors_;  // one per entry
};
