// The SAT reader translator: the file is handed on as it is; the writer
// translator reads it. Elements name the user's own file, so they are never
// temporary and freeing them leaves the file alone.
#include "host/partdoc/sat_file_reader.h"

#include <unistd.h>

namespace host {

HRESULT SatFileReader::SetOptionFile(const char* path) {
  return path != nullptr && access(path, R_OK) == 0 ? 1 : 0;
}

HRESULT SatFileReader::AttachSource(void* source) {
  const auto* path = static_cast<const char*>(source);
  if (path == nullptr || path[0] == '\0' || access(path, R_OK) != 0) return E_FAIL;
  source_ = path;
  return 0;
}

HRESULT SatFileReader::Detach() {
  source_.clear();
  return 1;
}

HRESULT SatFileReader::GetElementCount(LONG elementType, LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = elementType == kAcisBodyElements && !source_.empty() ? 1 : 0;
  return 0;
}

HRESULT SatFileReader::GetCapabilities(USHORT* flags) {
  if (flags == nullptr) return E_POINTER;
  *flags = kAcisBodyElements;
  return 1;
}

HRESULT SatFileReader::GetElements(LONG elementType, LONG* count, TranslatorElement*** elements) {
  if (count == nullptr || elements == nullptr) return E_POINTER;
  *count = 0;
  *elements = nullptr;
  if (elementType != kAcisBodyElements || source_.empty()) return E_FAIL;
  auto* element = new TranslatorElement{kElementSatFile, 0, platform::BstrFromUtf8(source_)};
  if (element->path == nullptr) {
    delete element;
    return E_OUTOFMEMORY;
  }
  *elements = new TranslatorElement*[1]{element};
  *count = 1;
  return 0;
}

HRESULT SatFileReader::FreeElements(LONG elementType, LONG count, TranslatorElement** elements) {
  if (elements == nullptr || elementType != kAcisBodyElements) return 1;
  for (LONG i = 0; i < count; ++i) FreeTranslatorElement(elements[i]);
  return 1;
}

HRESULT SatFileReader::FreeArray(TranslatorElement** elements) {
  delete[] elements;
  return 1;
}

}  // namespace host
