// Splitting script text into statements.
#include "app/sketch_host/script.h"

#include <sstream>

namespace sketch_host {
namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<Statement> ParseScript(const std::string& text) {
  std::vector<Statement> statements;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    Statement statement;
    statement.line = number;
    std::istringstream words(trimmed);
    words >> statement.verb;
    const auto afterVerb = trimmed.find_first_of(" \t", 0);
    statement.rest = afterVerb == std::string::npos ? std::string() : Trim(trimmed.substr(afterVerb));
    for (std::string word; words >> word;) statement.words.push_back(word);
    if (!statement.words.empty() && statement.words.back() == "px") {
      statement.pixels = true;
      statement.words.pop_back();
    }
    statements.push_back(std::move(statement));
  }
  return statements;
}

}  // namespace sketch_host
