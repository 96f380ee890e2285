// ZDialogBar: a bar window that shows dialog sections side by side, as the
// main frame's ribbon bar shows the running command's ribbons.
#pragma once

#include <vector>

#include "host/control/section_dlg.h"

class ZDialogBar : public CWnd {
  DECLARE_DYNAMIC(ZDialogBar)

 public:
  ZDialogBar() = default;
  // Lets go of its sections (they keep their windows) and destroys its own.
  ~ZDialogBar() override;

  // The bar's window, a visible child of parent with the given id.
  BOOL Create(HWND parent, UINT id);
  BOOL DestroyWindow();

  // Shows section in the bar at position (-1: after the others). A section
  // without a window is first created in the bar from its template in
  // `resources`; show nonzero makes it visible. FALSE for a null section, one
  // that cannot be created, or one already in a bar.
  BOOL InsertDialog(ZSectionDlg* section, HINSTANCE resources, int position, int show);
  // Takes section out of the bar; hide nonzero also hides its window. FALSE
  // for a section that is not in the bar.
  BOOL RemoveDialog(ZSectionDlg* section, int hide);

  // Sections in bar order.
  const std::vector<ZSectionDlg*>& Sections() const { return sections_; }

 private:
  void Layout();

  std::vector<ZSectionDlg*> sections_;  // not owned
};
