// What the user would see or hear, as a stream of events: message boxes,
// beeps, cursor changes, prompts, command starts and stops. The host program
// writes them to its log; tests read them to check what a command showed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TraceEvent {
  std::string kind;  // "messagebox", "beep", "cursor", "prompt", "command", ...
  std::string text;
  friend bool operator==(const TraceEvent&, const TraceEvent&) = default;
};

using TraceSink = std::function<void(const TraceEvent&)>;

// Returns a token for RemoveTraceSink.
int AddTraceSink(TraceSink sink);
void RemoveTraceSink(int token);
void Trace(std::string_view kind, std::string_view text);

// Collects every event while it lives; the usual way for a test to watch.
class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  const std::vector<TraceEvent>& events() const { return events_; }
  std::vector<std::string> TextsOf(std::string_view kind) const;
  void Clear() { events_.clear(); }

 private:
  std::vector<TraceEvent> events_;
  int token_;
};

}  // namespace platform
