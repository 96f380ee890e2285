// CWinApp, the application object of a module, and COleControlModule, the
// application object of an in-process server library. The object installs
// the module's entry point: loading the module runs InitInstance under the
// module's state (FALSE refuses the load), unloading runs ExitInstance.
#pragma once

#include <string>

#include "platform/mfc/cmd_target.h"
#include "platform/mfc/module_state.h"

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Without a name the application takes its module's file name, without
  // the extension.
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  virtual int ExitInstance();

  // The dialog colours of the module, kept in its state.
  void SetDialogBkColor(COLORREF background, COLORREF text);

  // The state of the module this object belongs to, whatever is current.
  AFX_MODULE_STATE* ModuleState() const { return state_; }

  const char* m_pszAppName;
  HINSTANCE m_hInstance;

 private:
  static BOOL EntryPoint(HINSTANCE module, DWORD reason, void* context);

  AFX_MODULE_STATE* state_;
  std::string appName_;
};

class COleControlModule : public CWinApp {
  DECLARE_DYNAMIC(COleControlModule)

 public:
  using CWinApp::CWinApp;
  // Makes the module's class factories available; TRUE.
  BOOL InitInstance() override;
};

// The current module state's application object, or null.
CWinApp* AfxGetApp();
