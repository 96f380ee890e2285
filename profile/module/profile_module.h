// The module object of the profile command library: start-up attaches the
// profile commands' locale resource library "PROFCMD.RSL".
#pragma once

#include "framework/module/locale_module.h"

class ProfileModule : public LocaleModule {
 public:
  ProfileModule() : LocaleModule("PROFCMD.RSL") {}
};
