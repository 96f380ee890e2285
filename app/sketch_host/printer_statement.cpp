// The printer statement: the default printer becomes a file printer with
// the paper and resolution given, as a person sets up a printer before
// printing.
#include <string>

#include "app/sketch_host/script_runner.h"
#include "platform/win32/print_dialog.h"

namespace sketch_host {
namespace {

constexpr long long kLastPaperCode = 41;
constexpr long long kLongestPaper = 32767;  // tenths of a millimetre a paper field holds

// "9", or "0/2159/2794" for a paper of that width and length.
std::string ParsePaper(const std::string& text, platform::FilePrinter* printer) {
  const std::size_t first = text.find('/');
  long long code = 0;
  if (first == std::string::npos) {
    if (!ParseWholeNumber(text, &code) || code < 1 || code > kLastPaperCode) {
      return "the paper must be a code from 1 to 41, or 0/WIDTH/LENGTH in tenths of a millimetre";
    }
    printer->paperSize = static_cast<SHORT>(code);
    return {};
  }
  const std::size_t second = text.find('/', first + 1);
  long long width = 0;
  long long length = 0;
  if (second == std::string::npos || !ParseWholeNumber(text.substr(0, first), &code) || code != 0 ||
      !ParseWholeNumber(text.substr(first + 1, second - first - 1), &width) ||
      !ParseWholeNumber(text.substr(second + 1), &length) || width < 1 || length < 1 || width > kLongestPaper ||
      length > kLongestPaper) {
    return "a paper by size is 0/WIDTH/LENGTH, each from 1 to 32767 tenths of a millimetre";
  }
  printer->paperSize = 0;
  printer->paperWidth = static_cast<SHORT>(width);
  printer->paperLength = static_cast<SHORT>(length);
  return {};
}

}  // namespace

std::string ScriptRunner::Printer(const Statement& statement) {
  platform::FilePrinter printer;
  printer.path = statement.words[0];
  const bool pdf = printer.path.size() > 4 && printer.path.ends_with(".pdf");
  const bool png = printer.path.size() > 4 && printer.path.ends_with(".png");
  if (!pdf && !png) return "the printer's file must end in .pdf or .png";
  if (statement.words.size() > 1) {
    if (std::string error = ParsePaper(statement.words[1], &printer); !error.empty()) return error;
  }
  if (statement.words.size() > 2) {
    long long dpi = 0;
    if (!ParseWholeNumber(statement.words[2], &dpi) || dpi < 1 || dpi > 4800) {
      return "the resolution must be a whole number of dots per inch from 1 to 4800";
    }
    printer.dotsPerInch = static_cast<int>(dpi);
  }
  platform::SetDefaultPrinter(std::move(printer));
  return {};
}

}  // namespace sketch_host
