// Application objects: registration with the module state, the module entry
// point that runs start-up and shut-down, and the server module's start-up.
#include "platform/mfc/win_app.h"

#include <filesystem>

#include "platform/mfc/ole_factory.h"
#include "platform/win32/module.h"

DEFINE_RUNTIME_CLASS(CWinApp, CCmdTarget, nullptr)
DEFINE_RUNTIME_CLASS(COleControlModule, CWinApp, nullptr)

CWinApp::CWinApp(const char* appName) : state_(AfxGetModuleState()) {
  m_hInstance = state_->m_hCurrentInstanceHandle;
  appName_ = appName != nullptr ? std::string(appName)
                                : std::filesystem::path(platform::ModulePath(m_hInstance)).stem().string();
  m_pszAppName = appName_.c_str();
  // A module loaded again may find the state its earlier copy left behind.
  state_->m_hCurrentResourceHandle = nullptr;
  state_->m_pCurrentWinApp = this;
  platform::SetModuleEntryPoint(m_hInstance, &CWinApp::EntryPoint, this);
}

CWinApp::~CWinApp() {
  if (state_->m_pCurrentWinApp != this) return;
  state_->m_pCurrentWinApp = nullptr;
  platform::SetModuleEntryPoint(m_hInstance, nullptr, nullptr);
}

BOOL CWinApp::EntryPoint(HINSTANCE, DWORD reason, void* context) {
  auto* application = static_cast<CWinApp*>(context);
  AfxModuleStateScope scope(application->state_);
  if (reason == DLL_PROCESS_ATTACH) return application->InitInstance();
  if (reason == DLL_PROCESS_DETACH) application->ExitInstance();
  return TRUE;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text) {
  state_->m_dialogBackground = background;
  state_->m_dialogText = text;
}

BOOL COleControlModule::InitInstance() {
  COleObjectFactory::RegisterAll();
  return TRUE;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
