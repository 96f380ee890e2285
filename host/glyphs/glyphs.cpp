// Opening the glyph module, once, from the host's own library folder.
#include "host/glyphs/glyphs.h"

#include <filesystem>

#include "host/comkit/create_instance.h"
#include "platform/win32/module.h"

HMODULE GetConstraintBitmapModule() {
  // Not a static initialiser: a failed open is tried again on the next call.
  static HMODULE module = nullptr;
  if (module == nullptr) {
    const std::filesystem::path path = std::filesystem::path(host::LibraryFolder()) / kConstraintBitmapFile;
    module = LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  return module;
}
