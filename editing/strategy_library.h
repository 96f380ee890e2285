// EnvStrategyLibrary: the active environment's strategy library, found by the
// path the registry gives for the environment and loaded only from the
// host's own library folder; it stays loaded while its holder lives.
#pragma once

#include "host/zengine/iz_command.h"
#include "platform/win32/module.h"

class EnvStrategyLibrary {
 public:
  using HandleObjectOf = HRESULT (*)(IUnknown* view, const CLSID* elementClass, CLSID* hsoClass);
  using HandleStrategyOf = LONG (*)(IUnknown* selectSet, const CLSID* hsoClass);
  using ModifyCommandOf = HRESULT (*)(IUnknown* selectSet, IUnknown* view, CLSID* commandClass, IZCommand** command);

  EnvStrategyLibrary() = default;
  ~EnvStrategyLibrary();
  EnvStrategyLibrary(const EnvStrategyLibrary&) = delete;
  EnvStrategyLibrary& operator=(const EnvStrategyLibrary&) = delete;

  // A missing application, key, value or library is no failure: the entry
  // points stay null. A library outside the host's folder, or an
  // environment name that would reach another key, is refused with a trace.
  HRESULT Load();

  HandleObjectOf handleObjectOf() const { return handleObjectOf_; }
  HandleStrategyOf handleStrategyOf() const { return handleStrategyOf_; }
  ModifyCommandOf modifyCommandOf() const { return modifyCommandOf_; }

 private:
  HRESULT ReadLibraryPath(std::string* path);

  HMODULE module_ = nullptr;
  HandleObjectOf handleObjectOf_ = nullptr;
  HandleStrategyOf handleStrategyOf_ = nullptr;
  ModifyCommandOf modifyCommandOf_ = nullptr;
};
