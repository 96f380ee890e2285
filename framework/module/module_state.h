// The module state of the component library this code is built into,
// captured while the library loaded: every export enters it.
#pragma once

#include "platform/mfc/module_state.h"

AFX_MODULE_STATE* SketchModuleState();
