// ZStyleComboBox: a combo box of the standard dash styles.
#pragma once

#include "host/control/dash_style.h"
#include "host/control/listed_combo_box.h"

class ZStyleComboBox : public ZListedComboBox {
  DECLARE_DYNAMIC(ZStyleComboBox)

 public:
  // The selected entry's style; the solid style's record when none is.
  void GetDashStyle(tagDashStyleStr* style);
  // Selects the listed style equal to {type, count, lengths} (none when no
  // listed style is); lengths holds count values, at most 6 are read.
  void SetDashStyle(int type, int count, const double* lengths);

 protected:
  void FillList() override;
};
