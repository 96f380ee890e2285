// Reading a switch of the active environment from the registry.
#include "placement/environment_switch.h"

#include <string>

#include "framework/command/environment_key.h"
#include "framework/command/interface_holder.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/win32/registry.h"

namespace {

// Answers whether a named value exists for the active environment by joining the running
// application's ProgID and that environment's name into a registry path and probing it. An empty
// string from either lookup stands for failure and ends the query before the registry is touched.
// The environment name arrives as a BSTR that has to be freed here once its text is copied.
std::string ActiveEnvironmentName() {
  InterfaceHolder<IZApplication> application;
  if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) || !application) return {};
  BSTR name = nullptr;
  if (FAILED(application->GetActiveEnvironmentName(&name))) return {};
  std::string text = platform::BstrToUtf8(name);
  SysFreeString(name);
  return text;
}

}  // namespace

bool EnvironmentCmdInfoHasValue(const char* name) {
  const std::string application = ApplicationProgId();
  const std::string environment = ActiveEnvironmentName();
  if (application.empty() || environment.empty()) return false;
  const std::string path = EnvironmentKeyPath(application, environment) + "\\CmdInfo";
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  // Any value counts, however long: a longer one only answers "more data".
  DWORD buffer = 0;
  DWORD size = sizeof buffer;
  const LONG read = RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer), &size);
  // Closed before the result is judged, so a found and a missing value both release the key.
  RegCloseKey(key);
  return read == ERROR_SUCCESS || read == ERROR_MORE_DATA;
}
