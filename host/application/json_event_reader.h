// A reader of JSON text from a stream that hands each value to a handler as
// it is met, in a few bytes per byte of text: a large document file is
// mostly indentation. It takes and refuses exactly what the JSON library's
// own parser does, so that either may read a file.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What the reader hands on, value by value, with the types the JSON
// library gives them. A text or key is a view of the reader's own room,
// good only during the call: most are read in place, with no copy made.
// Each answers false to stop the reading.
class JsonEvents {
 public:
  virtual bool Null() = 0;
  virtual bool Boolean(bool value) = 0;
  virtual bool Integer(std::int64_t value) = 0;
  virtual bool Unsigned(std::uint64_t value) = 0;
  virtual bool Real(double value) = 0;
  virtual bool Text(std::string_view text) = 0;
  virtual bool Key(std::string_view key) = 0;
  virtual bool StartObject() = 0;
  virtual bool EndObject() = 0;
  virtual bool StartArray() = 0;
  virtual bool EndArray() = 0;

 protected:
  ~JsonEvents() = default;
};

class JsonEventReader {
 public:
  explicit JsonEventReader(std::istream& text) : text_(text) {}

  // Reads the text to its end; false when it is not one JSON value (then
  // the handler may have had part of it) or the handler stopped.
  bool Read(JsonEvents& handler);

 private:
  static constexpr int kEnd = -1;

  int Peek() { return at_ != end_ || Fill() ? static_cast<unsigned char>(*at_) : kEnd; }
  int Take() {
    const int c = Peek();
    if (c != kEnd) ++at_;
    return c;
  }
  bool Fill();
  // One shift and test for the four blanks, all below the space's code.
  static bool IsBlank(char c) {
    constexpr std::uint64_t kBlanks = 1ULL << ' ' | 1ULL << '\n' | 1ULL << '\r' | 1ULL << '\t';
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((kBlanks >> byte) & 1) != 0;
  }
  // Most calls meet no blank at all, and that costs no call.
  void SkipBlanks() {
    if (at_ == end_ || IsBlank(*at_)) SkipBlankRun();
  }
  void SkipBlankRun();
  // The rest of a run near the end of the buffer, or past it.
  void SkipBlankBytes();
  bool SkipByteOrderMark();
  bool ReadWord(const char* rest);
  // After the opening quote, to the closing one.
  bool ReadString(std::string_view& out);
  bool ReadStringOn(std::string& out);
  bool ReadEscape(std::string& out);
  bool ReadHex(unsigned& value);
  bool ReadNumber(JsonEvents& handler);
  bool ReadDigits(std::string& number);
  bool ReadValueStart(int c, JsonEvents& handler);
  // After the comma or opening brace and blanks: a key, its colon and the
  // blanks after it.
  bool ReadKey(std::string_view& key, JsonEvents& handler);

  std::istream& text_;
  std::vector<char> buffer_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  // The open containers, innermost last, true for an object: a byte each,
  // which is quicker to reach than a bit.
  std::vector<std::uint8_t> inObject_;
  std::string scratch_;
  std::string textRoom_;  // a text that is not read in place
};

}  // namespace host
