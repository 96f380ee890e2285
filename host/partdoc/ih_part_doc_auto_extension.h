// _IHPartDocAutoExtension: the automation extension of a part document,
// through which its models (parts) are reached.
#pragma once

#include "platform/com/unknown.h"

struct _IHPartDocAutoExtension : IUnknown {
  static constexpr IID iid = MakeGuid("{ADFD9142-2240-4B7A-BD75-F04F3DC47AD7}");
  // The models collection (counted; answers IHModels).
  virtual HRESULT GetModels(IUnknown** models) = 0;

 protected:
  ~_IHPartDocAutoExtension() = default;
};
