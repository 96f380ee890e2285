// IZMGetPartData: a part's kernel body and the part-data object that the
// part-data list holds.
#pragma once

#include "platform/com/unknown.h"

class ENTITY;

struct IZMGetPartData : IUnknown {
  static constexpr IID iid = MakeGuid("{D26DD528-51BE-4D36-B297-88729CA26D58}");
  // The part's body, lent: it stays the part's and lives as long as it does.
  virtual HRESULT GetBody(ENTITY** body, LONG reserved) = 0;
  // Gives a lent body back; *body is cleared.
  virtual HRESULT ReturnBody(ENTITY** body) = 0;
  // The part's data object for a part-data list (counted).
  virtual HRESULT GetPartData(IUnknown** data) = 0;

 protected:
  ~IZMGetPartData() = default;
};
