// Per-module state of the class library: each loaded library (and the
// executable) has its own instance and resource handles, application object,
// class factories, runtime classes, and object and lock counts.
//
// How a library gets its own state: during its static initialisation the current state is its module's own, so its
// factories, classes and application object register there; later, CWinApp::ModuleState + AfxModuleStateScope.
#pragma once

#include <vector>

#include "platform/win32/types.h"

class CWinApp;
class COleObjectFactory;
struct CRuntimeClass;

struct AFX_MODULE_STATE {
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;  // null: the instance itself
  CWinApp* m_pCurrentWinApp = nullptr;
  std::vector<COleObjectFactory*> m_factoryList;       // in construction order
  std::vector<const CRuntimeClass*> m_classList;       // in registration order
  LONG m_nObjectCount = 0;  // live objects (AfxOleLockApp)
  LONG m_nLockCount = 0;    // class-factory locks (IClassFactory::LockServer)
  COLORREF m_dialogBackground = RGB(192, 192, 192);
  COLORREF m_dialogText = RGB(0, 0, 0);
};

// The current state: the innermost AfxModuleStateScope's, unless a library
// began loading after that scope was entered (then the loading library's);
// with neither, the executable's.
AFX_MODULE_STATE* AfxGetModuleState();

// Makes a state current for its lifetime (a null state changes nothing).
class AfxModuleStateScope {
 public:
  explicit AfxModuleStateScope(AFX_MODULE_STATE* state);
  ~AfxModuleStateScope();
  AfxModuleStateScope(const AfxModuleStateScope&) = delete;
  AfxModuleStateScope& operator=(const AfxModuleStateScope&) = delete;

 private:
  friend AFX_MODULE_STATE* AfxGetModuleState();
  AFX_MODULE_STATE* state_;
  HMODULE loadingAtEntry_;
  AfxModuleStateScope* outer_;
};

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resources);
// The module that holds the resource: the current resource handle, then the
// current module's instance, then every other loaded module in load order.
// Null when none holds it.
HINSTANCE AfxFindResourceHandle(const char* name, const char* type);

// Live objects of the current module: a module with live objects cannot unload.
void AfxOleLockApp();
void AfxOleUnlockApp();
