// Inside the platform only: the record behind a module handle and the table
// of live modules, shared by the loader and the resource API.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/win32/module.h"
#include "platform/win32/resource_set.h"

// What a resource handle (HRSRC) points to: one resource of one module.
struct ResourceRecord {
  HMODULE module = nullptr;
  WORD type = 0;
  std::string key;
};

struct ModuleRecord {
  std::string path;      // absolute, with links resolved
  std::string fileName;  // the last part of the path
  void* library = nullptr;  // the dlopen handle; null for a data module
  bool isData = false;
  int loadCount = 1;
  ModuleEntryPoint entry = nullptr;
  void* entryContext = nullptr;
  platform::ResourceSet resources;  // empty for code modules
  // Handles handed out for this module, so that asking twice gives the same one.
  std::map<std::pair<WORD, std::string>, std::unique_ptr<ResourceRecord>> resourceHandles;
  std::map<std::string, HCURSOR> cursors;
};

namespace platform {

// The record of a live module (the executable for null), or null for a handle
// that is not, or no longer, a module: callers never follow a stale handle.
ModuleRecord* FindLiveModule(HMODULE module);

}  // namespace platform
