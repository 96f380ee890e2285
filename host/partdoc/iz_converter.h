// IZConverter: converts data between two clipboard formats, as the host asks
// for an import or an export.
#pragma once

#include "platform/com/storage_medium.h"
#include "platform/com/unknown.h"

struct IZConverter : IUnknown {
  static constexpr IID iid = MakeGuid("{2481E22F-E530-4BCC-BE4F-C41BC294CFE7}");
  // Formats are compared by cfFormat. A file format's medium carries the
  // file's wide path, the part document format's medium the document object.
  // *count (when given) receives the number of elements transferred.
  virtual HRESULT Convert(STGMEDIUM* sourceMedium, FORMATETC* sourceFormat, FORMATETC* destinationFormat,
                          STGMEDIUM* destinationMedium, void* reserved, LONG* count, LONG flag) = 0;

 protected:
  ~IZConverter() = default;
};
