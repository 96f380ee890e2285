// Attaching locale resource files beside their owner module. The file name
// is checked before any path is built from it, so a caller's text can never
// reach outside the owner's folder.
#include "host/localekit/localekit.h"

#include <filesystem>
#include <string_view>

#include "platform/win32/module.h"

namespace {

std::string lastError;

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos;
}

HINSTANCE Refuse(std::string reason) {
  lastError = std::move(reason);
  return nullptr;
}

}  // namespace

HINSTANCE AttachLocaleResDLL(HINSTANCE owner, const char* fileName, int /*languageOption1*/, int /*languageOption2*/,
                             int /*languageOption3*/) {
  if (fileName == nullptr || !IsPlainFileName(fileName)) {
    return Refuse(std::string("locale resource file '") + (fileName != nullptr ? fileName : "") +
                  "' must be a plain file name, without folders");
  }
  const std::string ownerPath = platform::ModulePath(owner);
  if (ownerPath.empty()) return Refuse(std::string("no owner module to find locale resource file '") + fileName + "' beside");
  const std::filesystem::path path = std::filesystem::path(ownerPath).parent_path() / fileName;
  HINSTANCE resources = LoadLibraryEx(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (resources == nullptr) return Refuse("locale resource file not attached: " + platform::LastModuleError());
  lastError.clear();
  return resources;
}

namespace localekit {

std::string LastAttachError() { return lastError; }

}  // namespace localekit
