// Splitting script text into statements.
#include "app/sketch_host/script.h"

#include <sstream>

namespace sketch_host {
namespace {

// Turns script text into statements line by line: ParseScript trims a line, takes its verb, and
// keeps the remainder both as blank-separated words and as one text. SplitQuotedWords is for a
// handler that needs quoted or bracketed words, and works on that text.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string SplitQuotedWords(const std::string& text, std::vector<std::string>* words) {
  std::size_t position = 0;
  while ((position = text.find_first_not_of(" \t", position)) != std::string::npos) {
    const char opening = text[position];
    std::size_t end = 0;
    if (opening == '"' || opening == '[') {
      end = text.find(opening == '"' ? '"' : ']', position + 1);
      if (end == std::string::npos) return std::string("a ") + (opening == '"' ? "text has no closing quote" : "list has no closing ']'");
      // The closing mark belongs to the word. A word may follow it without a blank: "a b"c gives
      // "a b" and then c.
      ++end;
    } else {
      end = text.find_first_of(" \t", position);
      if (end == std::string::npos) end = text.size();
    }
    words->push_back(text.substr(position, end - position));
    position = end;
  }
  return {};
}

std::vector<Statement> ParseScript(const std::string& text) {
  std::vector<Statement> statements;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string trimmed = Trim(line);
    // Skipped lines were already counted, so a statement's line number matches the text.
    if (trimmed.empty() || trimmed.front() == '#') continue;
    Statement statement;
    statement.line = number;
    std::istringstream words(trimmed);
    words >> statement.verb;
    const auto afterVerb = trimmed.find_first_of(" \t", 0);
    statement.rest = afterVerb == std::string::npos ? std::string() : Trim(trimmed.substr(afterVerb));
    for (std::string word; words >> word;) statement.words.push_back(word);
    // Only words loses the px; rest still has it.
    if (!statement.words.empty() && statement.words.back() == "px") {
      statement.pixels = true;
      statement.words.pop_back();
    }
    statements.push_back(std::move(statement));
  }
  return statements;
}

}  // namespace sketch_host
