// The candidate statement: a person points at a button of the candidate bar
// that came up over several elements, then clicks it.
#include <charconv>
#include <string>

#include "app/sketch_host/script_runner.h"
#include "host/control/select_cntl.h"

namespace sketch_host {

std::string ScriptRunner::Candidate(const Statement& statement) {
  ZSelectCntl* bar = ZSelectCntl::Floating();
  if (bar == nullptr) return "no candidate bar is shown";
  const std::string& word = statement.words[0];
  int button = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), button);
  if (error != std::errc() || stop != word.data() + word.size() || button < 1 || button > bar->GetButtonCount()) {
    return "the candidate bar has buttons 1 to " + std::to_string(bar->GetButtonCount());
  }
  bar->PointAtButton(button);
  bar->ChooseButton(button);
  return {};
}

}  // namespace sketch_host
