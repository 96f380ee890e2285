// The running application's identifier and its environments' registry keys.
#include "framework/command/environment_key.h"

#include "host/zengine/app_object.h"
#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/com/task_memory.h"

// Turns the active environment's class identifier into its programmatic identifier and builds
// environment key paths from such names. Failed lookups give an empty string.
std::string ApplicationProgId() {
  CLSID id{};
  if (FAILED(GetActiveEnvironmentId(&id))) return {};
  OLECHAR* progId = nullptr;
  if (FAILED(ProgIDFromCLSID(id, &progId)) || progId == nullptr) return {};
  std::string text = platform::Utf16ToUtf8(progId);
  CoTaskMemFree(progId);
  return text;
}

// Joins both names unchecked, so callers should rule out an empty application first.
std::string EnvironmentKeyPath(const std::string& application, const std::string& environment) {
  return "Software\\Vantrel\\Applications\\" + application + "\\Environments\\" + environment;
}
