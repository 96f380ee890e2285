// What the scripted commands of the command base tests share: the log of
// the hooks called, in order, and the failures a test tells hooks to answer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/com/hresult.h"

using CallLog = std::vector<std::string>;

class ScriptedHooks {
 public:
  explicit ScriptedHooks(CallLog* log) : log_(log) {}

  std::map<std::string, HRESULT> failures;

 protected:
  // Notes the call; answers the failure set for the hook, else S_OK.
  HRESULT Note(const std::string& hook) {
    log_->push_back(hook);
    const auto failure = failures.find(hook);
    return failure != failures.end() ? failure->second : S_OK;
  }

  CallLog* log_;
};
