// The profile commands' locale resource file as the thread tables, compiled
// into this test program, read it: attached from beside the program.
#include "framework/module/locale_instance.h"
#include "host/localekit/localekit.h"
#include "platform/win32/module.h"

int GetLocaleResourceInstance(HINSTANCE* instance) {
  static const HINSTANCE attached = AttachLocaleResDLL(GetModuleHandle(nullptr), "PROFCMD.RSL", 3, 0, 1);
  if (instance == nullptr || attached == nullptr) return 0;
  *instance = attached;
  return 1;
}
