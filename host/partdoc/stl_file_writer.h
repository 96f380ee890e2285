// The outside STL writer translator that the host installs beside the part
// exchange: the bodies of the SAT file it is handed, as one text STL solid
// of triangles. Only flat-faced bodies can be written; others are refused.
#pragma once

#include "host/partdoc/file_writer_translator.h"
#include "host/partdoc/translator_ids.h"

namespace host {

class StlFileWriter final : public FileWriterTranslator {
 public:
  static ComPtr<StlFileWriter> Create() { return ComPtr<StlFileWriter>::Adopt(new StlFileWriter); }

 private:
  StlFileWriter() = default;
  bool Render(std::string satText, std::string* output, std::string* error) override;
};

}  // namespace host
