// Option file lookup through the translators' registration.
#include "partio/converter/translator_option_file.h"

#include <unistd.h>

#include "host/partdoc/exchange_classes.h"
#include "platform/win32/registry.h"

namespace partio {
namespace {

struct KindName {
  int kind;
  const char* name;
};

constexpr KindName kKindNames[] = {
    {11, "DGN"}, {12, "AD"}, {13, "SAT"}, {256, "GT2D"}, {512, "GT3D"}, {1024, "STEP"}, {0x4000, "ACIS"},
};

// The folder of the translator's library with its trailing separator, or
// "" when the class is not registered.
std::string GetTranslatorDirectory(const std::string& clsidText) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, host::TranslatorRegistryKey(clsidText).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return {};
  }
  constexpr DWORD kMaxPath = 260;
  char library[kMaxPath] = {};
  DWORD size = sizeof library;
  DWORD type = 0;
  if (RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(library), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    library[0] = '\0';
  }
  library[kMaxPath - 1] = '\0';
  RegCloseKey(key);
  const std::string path = library;
  // Either separator: registrations written on either platform read alike.
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

const char* TranslatorKindName(int kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "";
}

int FindTranslatorOptionFile(const std::string& clsidText, int kind, int elementType, std::string* path) {
  path->clear();
  if (clsidText.empty()) return 0;
  const std::string folder = GetTranslatorDirectory(clsidText);
  if (folder.empty()) return 0;
  const std::string candidate = folder + TranslatorKindName(kind) + TranslatorKindName(elementType) + ".INI";
  if (access(candidate.c_str(), R_OK) != 0) return 0;
  *path = candidate;
  return 1;
}

}  // namespace partio
