// The host's fatal-error reporter: a component that cannot get a host object
// it needs reports the class, the result and where in its source it failed.
// The report is recorded and shown in the log; the program goes on.
#pragma once

#include <string>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

struct FatalErrorReport {
  CLSID clsid;
  int severity;
  HRESULT result;
  std::string unit;
  int line;
};

void RCfatalerr(const CLSID& clsid, int severity, HRESULT result, const char* unit, int line);

namespace host {

// Every report since the start or the last clear, oldest first.
const std::vector<FatalErrorReport>& FatalErrorReports();
void ClearFatalErrorReports();

}  // namespace host
