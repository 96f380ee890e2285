// Fan-out of trace events to the sinks that listen.
#include "platform/trace.h"

#include <map>

namespace platform {
namespace {
struct Sinks {
  std::map<int, TraceSink> byToken;
  int next = 1;
};
Sinks& AllSinks() {
  static Sinks sinks;
  return sinks;
}
}  // namespace

int AddTraceSink(TraceSink sink) {
  Sinks& sinks = AllSinks();
  const int token = sinks.next++;
  sinks.byToken.emplace(token, std::move(sink));
  return token;
}

void RemoveTraceSink(int token) { AllSinks().byToken.erase(token); }

void Trace(std::string_view kind, std::string_view text) {
  const TraceEvent event{std::string(kind), std::string(text)};
  // A sink may remove itself while being called: iterate over a copy.
  const auto sinks = AllSinks().byToken;
  for (const auto& [token, sink] : sinks) sink(event);
}

TraceRecorder::TraceRecorder() : token_(AddTraceSink([this](const TraceEvent& event) { events_.push_back(event); })) {}

TraceRecorder::~TraceRecorder() { RemoveTraceSink(token_); }

std::vector<std::string> TraceRecorder::TextsOf(std::string_view kind) const {
  std::vector<std::string> texts;
  for (const TraceEvent& event : events_) {
    if (event.kind == kind) texts.push_back(event.text);
  }
  return texts;
}

}  // namespace platform
