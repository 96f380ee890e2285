// The outside SAT writer translator that the host installs beside the part
// exchange: the bodies of the SAT file it is handed, saved to its destination.
#pragma once

#include "host/partdoc/file_writer_translator.h"
#include "host/partdoc/translator_ids.h"

namespace host {

class SatFileWriter final : public FileWriterTranslator {
 public:
  static ComPtr<SatFileWriter> Create() { return ComPtr<SatFileWriter>::Adopt(new SatFileWriter); }

 private:
  SatFileWriter() = default;
  bool Render(std::string satText, std::string* output, std::string* error) override;
};

}  // namespace host
