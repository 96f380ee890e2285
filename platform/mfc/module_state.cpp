// The table of module states and the current-state rule, the resource handle
// search across modules, and the object count behind a module's unloading.
#include "platform/mfc/module_state.h"

#include <map>
#include <memory>

#include "platform/win32/module.h"
#include "platform/win32/resources.h"

namespace {

// States outlive their modules: a library's static destruction still reaches
// its state after the module record is gone.
std::map<HMODULE, std::unique_ptr<AFX_MODULE_STATE>>& States() {
  static auto* states = new std::map<HMODULE, std::unique_ptr<AFX_MODULE_STATE>>;
  return *states;
}

AFX_MODULE_STATE* StateOf(HMODULE module) {
  auto& slot = States()[module];
  if (slot == nullptr) {
    slot = std::make_unique<AFX_MODULE_STATE>();
    slot->m_hCurrentInstanceHandle = module;
  }
  return slot.get();
}

thread_local AfxModuleStateScope* t_innermostScope = nullptr;

bool Holds(HINSTANCE module, const char* name, const char* type) {
  return module != nullptr && FindResource(module, name, type) != nullptr;
}

}  // namespace

AfxModuleStateScope::AfxModuleStateScope(AFX_MODULE_STATE* state)
    : state_(state), loadingAtEntry_(platform::LoadingModule()), outer_(t_innermostScope) {
  if (state_ != nullptr) t_innermostScope = this;
}

AfxModuleStateScope::~AfxModuleStateScope() {
  if (state_ != nullptr) t_innermostScope = outer_;
}

AFX_MODULE_STATE* AfxGetModuleState() {
  const HMODULE loading = platform::LoadingModule();
  // A scope entered before the running load began belongs to the code that
  // started the load, not to the library being loaded.
  if (t_innermostScope != nullptr && t_innermostScope->loadingAtEntry_ == loading) return t_innermostScope->state_;
  return StateOf(loading);
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() {
  const AFX_MODULE_STATE* state = AfxGetModuleState();
  return state->m_hCurrentResourceHandle != nullptr ? state->m_hCurrentResourceHandle
                                                     : state->m_hCurrentInstanceHandle;
}

void AfxSetResourceHandle(HINSTANCE resources) { AfxGetModuleState()->m_hCurrentResourceHandle = resources; }

HINSTANCE AfxFindResourceHandle(const char* name, const char* type) {
  const HINSTANCE resources = AfxGetResourceHandle();
  if (Holds(resources, name, type)) return resources;
  const HINSTANCE instance = AfxGetInstanceHandle();
  if (Holds(instance, name, type)) return instance;
  for (const HMODULE module : platform::LoadedModules()) {
    if (module != resources && module != instance && Holds(module, name, type)) return module;
  }
  return nullptr;
}

void AfxOleLockApp() { ++AfxGetModuleState()->m_nObjectCount; }

void AfxOleUnlockApp() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_nObjectCount > 0) --state->m_nObjectCount;
}
