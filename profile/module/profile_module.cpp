// The profile command library's module object and the module state its
// exports enter.
#include "profile/module/profile_module.h"

#include "framework/module/module_state.h"

namespace {

ProfileModule g_module;

}  // namespace

AFX_MODULE_STATE* SketchModuleState() { return g_module.ModuleState(); }
