// The converter: pairs a reader translator for the source format with a
// writer translator for the destination format and passes the reader's
// elements to the writer.
#pragma once

#include "host/partdoc/iz_converter.h"

namespace partio {

class PartConverter final : public IZConverter {
 public:
  // The converter does not aggregate: an outer object is not taken.
  static IUnknown* Make(IUnknown* outer);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;
  // E_FAIL for a format outside the part document, ACIS bodies and STL (as
  // source: the first two), a missing option file, a refused attach, a
  // translator without ACIS bodies, and a transfer that handed over nothing
  // or that the writer refused.
  HRESULT Convert(STGMEDIUM* sourceMedium, FORMATETC* sourceFormat, FORMATETC* destinationFormat,
                  STGMEDIUM* destinationMedium, void* reserved, LONG* count, LONG flag) override;

 private:
  PartConverter() = default;
  virtual ~PartConverter() = default;
  ULONG references_ = 0;
};

}  // namespace partio
