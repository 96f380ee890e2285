// The hole options dialog: edit 100 + k shows property k of a hole's
// parameters; OK takes them back, refusing a negative or malformed value.
#pragma once

#include "host/partdoc/hole_parameters.h"
#include "platform/mfc/dialog.h"

namespace host {

class HoleOptionsDialog final : public CDialog {
 public:
  explicit HoleOptionsDialog(HoleParameterValues& values);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;

 private:
  HoleParameterValues& values_;
};

}  // namespace host
