// ZListedComboBox: what the colour and line-style combo boxes share. Each
// lists fixed entries that it fills in the first time the box is used, so a
// box subclassed from a template's combo box needs no set-up call.
#pragma once

#include "platform/mfc/wnd.h"

class ZListedComboBox : public CWnd {
  DECLARE_DYNAMIC(ZListedComboBox)

 protected:
  // The entries' texts, in list order; called once, with the window there.
  virtual void FillList() = 0;
  // Lists the entries unless they are listed.
  void EnsureListed();
  // The selected entry, or -1.
  int Selected() const;
  void Select(int index);
  // Adds an entry; answers its index.
  int AddEntry(const char* text);

  // Messages through which the user or the page uses the list: it must be
  // filled before they run.
  LRESULT OnListMessage(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  bool listed_ = false;
};
