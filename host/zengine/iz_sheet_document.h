// IZSheetDocument: a drawing document's sheets, as its commands reach them.
#pragma once

#include "platform/com/unknown.h"

struct IZSheetDocument : IUnknown {
  static constexpr IID iid = MakeGuid("{6A1696E4-483E-4F0D-ADE8-D525AB95983E}");
  // The working sheets (counted; answers IZSheets).
  virtual HRESULT GetSheets(IUnknown** sheets) = 0;
  // The sheet new elements are filed on (counted; answers IZSheet).
  virtual HRESULT GetActiveSheet(IUnknown** sheet) = 0;

 protected:
  ~IZSheetDocument() = default;
};
