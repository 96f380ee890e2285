// The attached locale library is kept for the library this is built into;
// every command of that library answers its resource instance with it.
#include "framework/module/locale_module.h"

#include "framework/module/locale_instance.h"
#include "host/localekit/localekit.h"
#include "platform/win32/module.h"

namespace {

HINSTANCE g_localeInstance = nullptr;

}  // namespace

BOOL LocaleModule::InitInstance() {
  const BOOL result = COleControlModule::InitInstance();
  if (result != FALSE) {
    // The three options select the host's language handling; passed as they stand.
    g_localeInstance = AttachLocaleResDLL(m_hInstance, localeFile_, 3, 0, 1);
  }
  return g_localeInstance != nullptr ? result : FALSE;
}

int LocaleModule::ExitInstance() {
  if (g_localeInstance != nullptr) {
    FreeLibrary(g_localeInstance);
    g_localeInstance = nullptr;
  }
  return COleControlModule::ExitInstance();
}

int GetLocaleResourceInstance(HINSTANCE* instance) {
  if (instance == nullptr || g_localeInstance == nullptr) return 0;
  *instance = g_localeInstance;
  return 1;
}
