// Splits save-file text into tokens without copying: a token is a span of
// the text. Kept apart from the reader so that the header and the records
// share one definition of what a number, a reference or a string is.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/solidkernel/outcome.h"
#include "host/solidkernel/sat_token.h"

class SatLexer {
 public:
  enum class Step { kToken, kEnd, kError };

  // text must stay alive while the lexer and its tokens are used; position
  // is where reading starts.
  SatLexer(std::string_view text, size_t position) : text_(text), position_(position) {}

  // The next token into token; kEnd at the end of the text, kError with the
  // reason in error.
  Step Next(SatToken& token, outcome& error);

  size_t position() const { return position_; }
  std::string_view TextOf(const SatToken& token) const { return text_.substr(token.offset, token.length); }

  // "line N" of the text at offset, for messages.
  std::string LineOf(size_t offset) const;

 private:
  Step Fail(size_t offset, KernelError error, const std::string& reason, outcome& out) const;
  Step ReadCountedString(size_t start, SatToken& token, outcome& error);
  Step RefuseReference(size_t start, size_t end, outcome& error) const;
  // The fields Next does not read at once: numbers in other forms, words
  // that start like numbers, fields with bytes that are not printable.
  // printable: every byte of the field is printable text.
  Step Classify(size_t start, size_t end, bool printable, SatToken& token, outcome& error);

  std::string_view text_;
  size_t position_;
};

// Save files break lines with \n or \r\n and separate fields by blanks.
constexpr bool IsSatBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// What a byte is to the lexer, by table: it looks at every byte of a file.
enum class SatByte : uint8_t { kPrintable, kBlank, kOther };
inline constexpr std::array<SatByte, 256> kSatBytes = [] {
  std::array<SatByte, 256> bytes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    bytes[static_cast<size_t>(byte)] = IsSatBlank(c)                  ? SatByte::kBlank
                                       : byte < 0x21 || byte > 0x7e ? SatByte::kOther
                                                                    : SatByte::kPrintable;
  }
  return bytes;
}();
inline SatByte SatByteOf(char c) { return kSatBytes[static_cast<unsigned char>(c)]; }
