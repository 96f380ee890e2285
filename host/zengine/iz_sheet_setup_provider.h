// IZSheetSetupProvider: what gives a sheet's setup to those that only print
// or measure it.
#pragma once

#include "platform/com/unknown.h"

struct IZSheetSetupProvider : IUnknown {
  static constexpr IID iid = MakeGuid("{586AD4E4-ECDE-4533-806D-643F45512630}");
  // Counted; answers IZSheetSetup.
  virtual HRESULT GetSetup(IUnknown** setup) = 0;

 protected:
  ~IZSheetSetupProvider() = default;
};
