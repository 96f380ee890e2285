// The host program's input script: one statement a line, `#` starts a
// comment, words separated by blanks; a trailing `px` marks view pixels.
#pragma once

#include <string>
#include <vector>

namespace sketch_host {

struct Statement {
  int line = 0;
  std::string verb;
  std::vector<std::string> words;  // after the verb, `px` removed
  bool pixels = false;             // the statement ended in `px`
  std::string rest;                // the text after the verb, as typed
};

// The words of a statement's text, a quoted text (quotes kept) or a
// bracketed list each one word; an error text when a quote or bracket is
// left open.
std::string SplitQuotedWords(const std::string& text, std::vector<std::string>* words);

// Splits the text into statements; blank and comment lines are skipped.
std::vector<Statement> ParseScript(const std::string& text);

}  // namespace sketch_host
