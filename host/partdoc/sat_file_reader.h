// The outside SAT reader translator that the host installs beside the part
// exchange: it hands out the SAT file it is attached to as one element.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_translator_reader.h"
#include "host/partdoc/translator_ids.h"

namespace host {

class SatFileReader final : public ComObject<IZTranslatorReader> {
 public:
  static ComPtr<SatFileReader> Create() { return ComPtr<SatFileReader>::Adopt(new SatFileReader); }

  // 1 when the option file can be read, else 0.
  HRESULT SetOptionFile(const char* path) override;
  // 0 when the file can be read; E_FAIL otherwise.
  HRESULT AttachSource(void* source) override;
  HRESULT Detach() override;
  HRESULT GetElementCount(LONG elementType, LONG* count) override;
  HRESULT GetCapabilities(USHORT* flags) override;
  HRESULT GetElements(LONG elementType, LONG* count, TranslatorElement*** elements) override;
  HRESULT FreeElements(LONG elementType, LONG count, TranslatorElement** elements) override;
  HRESULT FreeArray(TranslatorElement** elements) override;

 private:
  SatFileReader() = default;
  std::string source_;
};

}  // namespace host
