// The module object of the library: start-up attaches the locale resource
// library, and a library without it refuses to load.
#pragma once

#include "platform/mfc/module_state.h"
#include "platform/mfc/win_app.h"

class SketchModule : public COleControlModule {
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;
};

// The library's own module state, captured while the library loaded.
AFX_MODULE_STATE* SketchModuleState();
