// IZSheets: the working sheets of a drawing, in their order.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/variant.h"

struct IZSheets : IUnknown {
  static constexpr IID iid = MakeGuid("{89424ECD-3865-4B59-803E-EB949C3755AF}");
  virtual HRESULT Count(LONG* count) = 0;
  // By 1-based position (a whole number) or by name; DISP_E_BADINDEX for none.
  virtual HRESULT Item(VARIANT index, IUnknown** sheet) = 0;
  // A new active sheet "SheetN" (the smallest N free) after the sheet named
  // by `after` (last when it is missing or names none), with that sheet's
  // setup. The first three arguments are not read.
  virtual HRESULT Add(VARIANT unused1, VARIANT unused2, VARIANT unused3, VARIANT after, IUnknown** sheet) = 0;
  // E_INVALIDARG for no sheet of the old name, an empty new name, or one
  // another sheet has.
  virtual HRESULT Rename(BSTR oldName, BSTR newName) = 0;

 protected:
  ~IZSheets() = default;
};
