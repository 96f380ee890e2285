// IZStyleTable: the document's named line styles, reached as a document
// extension.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/enum_variant.h"

struct IZStyleTable : IUnknown {
  static constexpr IID iid = MakeGuid("{CB25F7B2-7AAD-4400-9618-A98D2BF5A56C}");
  // The named styles in the order they were made, each as VT_DISPATCH.
  virtual HRESULT Enumerate(IEnumVARIANT** styles) = 0;
  // A new named style (counted) with the look of basedOn, or the default look
  // when basedOn is null; E_INVALIDARG for an empty, too long or taken name
  // or an unknown basedOn.
  virtual HRESULT Create(const OLECHAR* name, const OLECHAR* basedOn, IUnknown** style) = 0;
  // The named style leaves the table; its elements and the active style
  // take "Normal", which cannot be deleted (E_INVALIDARG, as for an unknown name).
  virtual HRESULT Delete(const OLECHAR* name) = 0;

 protected:
  ~IZStyleTable() = default;
};
