// The module object of a component library whose commands take their texts,
// dialogs and cursors from a locale resource library: start-up attaches it,
// and a library without it refuses to load.
#pragma once

#include "platform/mfc/win_app.h"

class LocaleModule : public COleControlModule {
 public:
  explicit LocaleModule(const char* localeFile) : localeFile_(localeFile) {}
  BOOL InitInstance() override;
  int ExitInstance() override;

 private:
  const char* localeFile_;
};
