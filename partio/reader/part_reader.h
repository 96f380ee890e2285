// The part reader: the reader translator of the host's part document. It
// saves the bodies of all the document's parts into one temporary SAT file
// and hands that file out as one element; freeing the element deletes it.
#pragma once

#include "host/partdoc/iz_translator_reader.h"
#include "partio/module/aggregatable.h"

namespace partio {

class PartReader final : public Aggregatable<IZTranslatorReader> {
 public:
  static IUnknown* Make(IUnknown* outer);

  // Answers 1; the option file is not used.
  HRESULT SetOptionFile(const char* path) override;
  // Keeps the source without a reference (the caller keeps it alive); 0.
  HRESULT AttachSource(void* source) override;
  // Forgets the source; 1.
  HRESULT Detach() override;
  // Answers 0 and leaves the count as it is.
  HRESULT GetElementCount(LONG elementType, LONG* count) override;
  // 0x4000; answers 1.
  HRESULT GetCapabilities(USHORT* flags) override;
  // Always answers 0; *count is 0 when nothing could be handed out.
  HRESULT GetElements(LONG elementType, LONG* count, TranslatorElement*** elements) override;
  // Deletes the temporary files of the elements and frees them; 1.
  HRESULT FreeElements(LONG elementType, LONG count, TranslatorElement** elements) override;
  HRESULT FreeArray(TranslatorElement** elements) override;

 private:
  explicit PartReader(IUnknown* outer) : Aggregatable(outer) {}
  ~PartReader() override = default;

  IUnknown* source_ = nullptr;
};

}  // namespace partio
