// Start-up of the 2D command library and the module state its exports enter.
#include "framework/module/sketch_module.h"

namespace {

SketchModule g_module;

}  // namespace

AFX_MODULE_STATE* SketchModuleState() { return g_module.ModuleState(); }

BOOL SketchModule::InitInstance() {
  const BOOL result = LocaleModule::InitInstance();
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  return result;
}
