// IZObjectCopier: the host object that copies elements, into the document
// and under the owner each source document and owner is mapped to.
#pragma once

#include "platform/com/unknown.h"

struct IZObjectCopier : IUnknown {
  static constexpr IID iid = MakeGuid("{B57E0A2C-3D18-4C6F-8F42-91A6D3C07E5B}");
  // A new element like `element` (its kind, geometry and style; a group
  // with copies of its members), filed into the document its document is
  // mapped to and owned by what its owner is mapped to; unmapped, the same
  // document and owner. Counted. E_INVALIDARG for an element that is not
  // filed in a document, or outside the set the copier was connected to.
  virtual HRESULT Copy(IUnknown* element, IUnknown** copy) = 0;
  // Copies of what lies in (or is owned by) source go to target; flags 0.
  virtual HRESULT Map(IUnknown* source, IUnknown* target, LONG flags) = 0;

 protected:
  ~IZObjectCopier() = default;
};
