// IZCmdDriverSite: what a child command reports to the command driving it
// (an element finished, its ribbon built, a restart, a keyed value).
#pragma once

#include "platform/com/unknown.h"

class ZRibbon;

struct IZCmdDriverSite : IUnknown {
  static constexpr IID iid = MakeGuid("{D56A915E-F3A3-46D5-97D6-FAF6A4B07B7F}");
  virtual HRESULT OnChildElementPlaced(IUnknown* element) = 0;
  virtual HRESULT OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) = 0;
  virtual HRESULT OnChildRestart() = 0;
  // A negative answer drops the key-in.
  virtual HRESULT OnChildNotify(int controlId, double value) = 0;

 protected:
  ~IZCmdDriverSite() = default;
};
