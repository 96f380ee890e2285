// The module object of the 2D command library: start-up attaches its locale
// resource library "2D.RSL" and sets the dialogs' colours.
#pragma once

#include "framework/module/locale_module.h"
#include "framework/module/module_state.h"

class SketchModule : public LocaleModule {
 public:
  SketchModule() : LocaleModule("2D.RSL") {}
  BOOL InitInstance() override;
};
