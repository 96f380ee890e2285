// What the host's outside writer translators share: a destination file, the
// option file, and the check that the elements name SAT files. Each format
// writes the named SAT file its own way.
#pragma once

#include <string>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_translator_writer.h"

namespace host {

class FileWriterTranslator : public ComObject<IZTranslatorWriter> {
 public:
  // 1 when the option file can be read, else 0.
  HRESULT SetOptionFile(const char* path) override;
  // 0 for a non-empty path; E_FAIL otherwise.
  HRESULT AttachDestination(void* destination, LONG reserved1, LONG reserved2) override;
  HRESULT Detach() override;
  HRESULT GetCapabilities(USHORT* flags) override;
  HRESULT SetElementCount(LONG elementType, LONG count, LONG reserved) override;
  // 0 when every body of the first element's SAT file was written; E_FAIL
  // with the reason kept for LastWriterTranslatorError otherwise.
  HRESULT PutElements(LONG elementType, LONG count, TranslatorElement** elements, LONG reserved, LONG flag) override;

 protected:
  FileWriterTranslator() = default;
  // The destination file's text for the bodies of satText; false with the
  // reason when they cannot be written in this format.
  virtual bool Render(std::string satText, std::string* output, std::string* error) = 0;

 private:
  std::string destination_;
};

// Why the last PutElements of a host writer translator failed (the
// translator itself is gone by then), for the host program to show; empty
// after a success.
const std::string& LastWriterTranslatorError();

}  // namespace host
