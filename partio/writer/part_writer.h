// The part writer: the writer translator of the host's part document. Each
// SAT file it is handed becomes parts of the destination document, rescaled
// first when the option file names the unit of the file's lengths.
#pragma once

#include <string>

#include "host/partdoc/iz_translator_writer.h"
#include "partio/module/aggregatable.h"

namespace partio {

class PartWriter final : public Aggregatable<IZTranslatorWriter> {
 public:
  static IUnknown* Make(IUnknown* outer);

  // 1 and the path kept when the file can be read, else 0 and nothing kept.
  HRESULT SetOptionFile(const char* path) override;
  // Holds the destination and reads the unit setting; answers 0.
  HRESULT AttachDestination(void* destination, LONG reserved1, LONG reserved2) override;
  // Releases the destination; answers 1.
  HRESULT Detach() override;
  // 0x5000; answers 1.
  HRESULT GetCapabilities(USHORT* flags) override;
  HRESULT SetElementCount(LONG elementType, LONG count, LONG reserved) override;
  // 0, or 10 for an element kind it does not know; every other failure is
  // written to the debugger output only.
  HRESULT PutElements(LONG elementType, LONG count, TranslatorElement** elements, LONG reserved, LONG flag) override;

 private:
  explicit PartWriter(IUnknown* outer) : Aggregatable(outer) {}
  ~PartWriter() override;

  IUnknown* destination_ = nullptr;
  std::string optionFilePath_;
  double unitScale_ = 1.0;
  int defaultUnitCode_ = 0;
};

}  // namespace partio
