// A reader of JSON text from a stream that hands each value to a handler as
// it is met, in a few bytes per byte of text: a large document file is
// mostly indentation. It takes and refuses exactly what the JSON library's
// own parser does, so that either may read a file.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class JsonEventReader {
 public:
  explicit JsonEventReader(std::istream& text) : text_(text) {}

  // Reads the text to its end; false when it is not one JSON value (then
  // the handler may have had part of it) or the handler stopped.
  bool Read(nlohmann::json_sax<nlohmann::json>& handler);

 private:
  static constexpr int kEnd = -1;

  int Peek() { return at_ != end_ || Fill() ? static_cast<unsigned char>(*at_) : kEnd; }
  int Take() {
    const int c = Peek();
    if (c != kEnd) ++at_;
    return c;
  }
  bool Fill();
  static bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
  // Most calls meet no blank at all, and that costs no call.
  void SkipBlanks() {
    if (at_ == end_ || IsBlank(*at_)) SkipBlankRun();
  }
  void SkipBlankRun();
  bool SkipByteOrderMark();
  bool ReadWord(const char* rest);
  bool ReadString(std::string& out);
  bool ReadEscape(std::string& out);
  bool ReadHex(unsigned& value);
  bool ReadNumber(nlohmann::json_sax<nlohmann::json>& handler);
  bool ReadDigits(std::string& number);
  bool ReadValueStart(int c, nlohmann::json_sax<nlohmann::json>& handler);

  std::istream& text_;
  std::vector<char> buffer_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  // The open containers, innermost last, true for an object: a byte each,
  // which is quicker to reach than a bit.
  std::vector<std::uint8_t> inObject_;
  std::string scratch_;
};

}  // namespace host
