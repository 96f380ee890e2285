// The import and export statements: a SAT file into the drawing's part
// document, and the part document's bodies out to a SAT or STL file, each
// through the part exchange's converter as the host's menus ask for it.
#include <filesystem>
#include <string>

#include "app/sketch_host/script_runner.h"
#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/exchange_classes.h"
#include "host/partdoc/exchange_formats.h"
#include "host/partdoc/file_writer_translator.h"
#include "host/partdoc/iz_converter.h"
#include "host/partdoc/part_document.h"

namespace sketch_host {
namespace {

// The host's translators and part-data list, served from the first exchange
// until the program ends.
class ServedExchangeClasses {
 public:
  // The cookies are kept because the destructor needs them to revoke what was registered here.
  ServedExchangeClasses() : cookies_(host::ServePartExchangeClasses()) {}
  ~ServedExchangeClasses() { host::RevokePartExchangeClasses(cookies_); }
  // Two copies would hold the same cookies and revoke them twice, so the object can be neither
  // copied nor assigned.
  ServedExchangeClasses(const ServedExchangeClasses&) = delete;
  ServedExchangeClasses& operator=(const ServedExchangeClasses&) = delete;

 private:
  std::vector<DWORD> cookies_;
};

// Only A to Z change, whatever the locale, so "PART.SAT" passes an extension check as ".sat" and
// the bytes of other characters stay as they are.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Converts between a file (by absolute path) and the part document.
HRESULT ConvertWithFile(host::PartDocument& parts, const std::string& path, const char* fileFormat, bool toFile) {
  // A local static is built on the first call, so the classes are registered before the converter
  // is created, and later calls reuse that registration.
  static const ServedExchangeClasses served;
  host::ComPtr<IZConverter> converter;
  HRESULT result = ZCoCreateInstance(catalogue::CLSID_PartConverter, nullptr, CLSCTX_INPROC_SERVER, IZConverter::iid,
                                     reinterpret_cast<void**>(converter.Out()));
  if (FAILED(result)) return result;
  const std::u16string widePath = platform::Utf8ToUtf16(path);
  STGMEDIUM fileMedium;
  fileMedium.tymed = TYMED_FILE;
  // The medium borrows the buffer of widePath, which therefore has to live until Convert returns.
  // The cast is needed because the field is not const.
  fileMedium.lpszFileName = const_cast<OLECHAR*>(widePath.c_str());
  STGMEDIUM documentMedium;
  documentMedium.pUnk = parts.Unknown();
  FORMATETC file;
  file.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(fileFormat));
  FORMATETC document;
  document.cfFormat = static_cast<CLIPFORMAT>(host::ExchangeFormat(host::kPartDocumentFormat));
  LONG count = 0;
  // Both directions use the same two pairs of medium and format, and only source and target trade
  // places: an export reads the document pair and writes the file pair.
  return toFile ? converter->Convert(&documentMedium, &document, &file, &fileMedium, nullptr, &count, 0)
                : converter->Convert(&fileMedium, &file, &document, &documentMedium, nullptr, &count, 0);
}

}  // namespace

std::string ScriptRunner::Import(const Statement& statement) {
  const std::filesystem::path path = std::filesystem::absolute(statement.words[0]);
  if (Lower(path.extension().string()) != ".sat") return "import takes a SAT file (.sat)";
  std::error_code error;
  // The overload with an error code answers false for a path that can't be examined, instead of
  // throwing.
  if (!std::filesystem::is_regular_file(path, error)) return "there is no file " + path.string() + " to import";
  host::PartDocument& parts = host::PartDocumentOf(application_.document());
  const size_t before = parts.models().parts().size();
  const HRESULT result = ConvertWithFile(parts, path.string(), host::kAcisBodyFormat, false);
  // A success code alone is not enough: with 3 parts before and still 3 after, the import counts
  // as failed.
  if (FAILED(result) || parts.models().parts().size() == before) {
    const std::string& reason = parts.models().lastError();
    return "no body was imported from " + path.string() + (reason.empty() ? std::string() : ": " + reason);
  }
  return {};
}

std::string ScriptRunner::Export(const Statement& statement) {
  const std::filesystem::path path = std::filesystem::absolute(statement.words[0]);
  const std::string extension = Lower(path.extension().string());
  // The extension alone picks the format, so any other ending is refused before the document is
  // touched.
  if (extension != ".sat" && extension != ".stl") return "export writes a SAT file (.sat) or an STL file (.stl)";
  host::PartDocument& parts = host::PartDocumentOf(application_.document());
  if (parts.models().parts().empty()) return "the part document has no bodies to export";
  const char* format = extension == ".sat" ? host::kAcisBodyFormat : host::kStlFormat;
  if (FAILED(ConvertWithFile(parts, path.string(), format, true))) {
    // An export takes its reason from the writer translator, while an import takes it from the
    // models; an empty reason leaves the message without a tail.
    const std::string& reason = host::LastWriterTranslatorError();
    return "the bodies were not exported to " + path.string() + (reason.empty() ? std::string() : ": " + reason);
  }
  return {};
}

}  // namespace sketch_host
