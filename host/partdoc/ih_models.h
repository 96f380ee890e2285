// IHModels: the models (parts) of a part document, 1-based.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"
#include "platform/com/variant.h"

struct IHModels : IUnknown {
  static constexpr IID iid = MakeGuid("{366A2226-49EB-4F06-A20A-56E363139CA9}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // index: VT_I4 from 1; the model answers IZMMpartOwner. DISP_E_BADINDEX
  // outside the collection.
  virtual HRESULT Item(VARIANT index, IUnknown** model) = 0;
  // Adds a part for each body of the SAT file at path; *part is the first.
  virtual HRESULT AddFromSatFile(BSTR path, IUnknown** part) = 0;

 protected:
  ~IHModels() = default;
};
