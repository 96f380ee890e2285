// The locale resource instance of the framework as linked into this test
// program: the library's own resource file, attached from beside the program.
#include "framework/module/locale_instance.h"
#include "host/localekit/localekit.h"
#include "platform/win32/module.h"
#include "tests/framework/test_locale.h"

namespace {
HINSTANCE g_instance = nullptr;
bool g_attached = true;
}  // namespace

HINSTANCE TestLocaleInstance() {
  if (g_instance == nullptr) g_instance = AttachLocaleResDLL(GetModuleHandle(nullptr), "2D.RSL", 3, 0, 1);
  return g_instance;
}

void SetTestLocaleAttached(bool attached) { g_attached = attached; }

int GetLocaleResourceInstance(HINSTANCE* instance) {
  if (instance == nullptr || !g_attached || TestLocaleInstance() == nullptr) return 0;
  *instance = TestLocaleInstance();
  return 1;
}
