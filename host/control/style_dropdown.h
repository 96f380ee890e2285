// ZStyleDropdown: the line-style (dash) drop-down over the standard dash
// styles. A pick reaches the parent as ZM_LINESTYLE_PICKED.
#pragma once

#include "host/control/dash_style.h"
#include "host/control/dropdown.h"

class ZStyleDropdown : public ZDropdown {
  DECLARE_DYNAMIC(ZStyleDropdown)

 public:
  BOOL Create(CWnd* parent);

  // Shows the listed style equal to style (index -1 when none is).
  void SetDashStyle(tagDashStyleStr style);
  // The style at the index; the solid style's record for index -1.
  void GetDashStyle(tagDashStyleStr* style) const;
  // -1: none shown (the selection's styles differ).
  int GetIndex() const { return index_; }
  // An index outside the list shows none.
  void SetIndex(int index);

  // The user picks the entry at index in the open drop-down. FALSE, nothing
  // sent, while it is closed or for an index outside the list.
  BOOL PickIndex(int index);

 private:
  int index_ = 0;
};
