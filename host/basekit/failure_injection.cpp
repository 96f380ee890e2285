// The table of injected failures.
#include "host/basekit/failure_injection.h"

#include <map>

namespace host {
namespace {

struct Failure {
  HRESULT result;
  int times;
};

// std::less<> lets InjectedFailure search with a string_view without building a string.
std::map<std::string, Failure, std::less<>>& Failures() {
  static std::map<std::string, Failure, std::less<>> failures;
  return failures;
}

}  // namespace

void FailCall(std::string call, HRESULT result, int times) {
  // Zero times changes nothing: a failure already set for the call stays.
  if (times == 0) return;
  Failures()[std::move(call)] = Failure{result, times};
}

void ClearInjectedFailures() { Failures().clear(); }

HRESULT InjectedFailure(std::string_view call) {
  auto& failures = Failures();
  const auto found = failures.find(call);
  if (found == failures.end()) return S_OK;
  const HRESULT result = found->second.result;
  // With times 2 the first call leaves 1 and the second reaches 0 and removes the entry. A
  // negative count is never lowered, so it lasts until ClearInjectedFailures or a new FailCall.
  if (found->second.times > 0 && --found->second.times == 0) failures.erase(found);
  return result;
}

}  // namespace host
