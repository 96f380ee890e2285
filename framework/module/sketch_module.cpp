// Start-up and shut-down of the library, and the locale resource instance
// that every command of the library answers with.
#include "framework/module/sketch_module.h"

#include "framework/module/locale_instance.h"
#include "host/localekit/localekit.h"
#include "platform/win32/module.h"

namespace {

HINSTANCE g_localeInstance = nullptr;

SketchModule g_module;

}  // namespace

AFX_MODULE_STATE* SketchModuleState() { return g_module.ModuleState(); }

BOOL SketchModule::InitInstance() {
  const BOOL result = COleControlModule::InitInstance();
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  if (result != FALSE) {
    // The three options select the host's language handling; passed as they stand.
    g_localeInstance = AttachLocaleResDLL(m_hInstance, "2D.RSL", 3, 0, 1);
  }
  return g_localeInstance != nullptr ? result : FALSE;
}

int SketchModule::ExitInstance() {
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
