// IZSheet: one sheet of a drawing.
#pragma once

#include "platform/com/bstr.h"

struct IZSheet : IUnknown {
  static constexpr IID iid = MakeGuid("{337BA406-0519-4B77-B8DC-68D43CC68885}");
  virtual HRESULT GetName(BSTR* name) = 0;
  // Deletes the sheet with its elements; the last working sheet is refused (E_FAIL).
  virtual HRESULT Delete() = 0;
  // The sheet's setup object (counted; answers IZSheetSetup).
  virtual HRESULT GetSetup(IUnknown** setup) = 0;

 protected:
  ~IZSheet() = default;
};
