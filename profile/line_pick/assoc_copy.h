// AssocCopy: copies a picked line into the profile as a new line held
// collinear with it, so the copy follows the line; it stays for more copies.
#pragma once

#include "profile/line_pick/line_pick_command.h"

class AssocCopy : public LinePickCommand {
  DECLARE_DYNCREATE(AssocCopy)

 public:
  AssocCopy();

 protected:
  HRESULT ActOnLine() override;
};
