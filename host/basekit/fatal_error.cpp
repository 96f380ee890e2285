// Recording of fatal-error reports.
#include "host/basekit/fatal_error.h"

#include "platform/trace.h"

namespace host {
namespace {
// Keeps one process-wide list, created on first use; reporting appends to it and traces the same
// details, and readers get a reference to the live list, which a clear empties under them.
std::vector<FatalErrorReport>& Reports() {
  static std::vector<FatalErrorReport> reports;
  return reports;
}
}  // namespace

const std::vector<FatalErrorReport>& FatalErrorReports() { return Reports(); }

void ClearFatalErrorReports() { Reports().clear(); }

}  // namespace host

void RCfatalerr(const CLSID& clsid, int severity, HRESULT result, const char* unit, int line) {
  // A null unit becomes empty text, because a std::string cannot be built from a null pointer.
  const std::string where = unit != nullptr ? unit : "";
  host::Reports().push_back({clsid, severity, result, where, line});
  platform::Trace("fatal", where + ":" + std::to_string(line) + " " + GuidToString(clsid) + " " + ResultText(result));
}
