// Tokens of save-file text: references, numbers, counted strings, braces,
// the record end and words.
#include "host/solidkernel/sat_lexer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number starts like one; anything else that starts so is a word.
bool StartsLikeNumber(char c) { return IsDigit(c) || c == '-' || c == '.'; }

// A whole number of up to 15 digits, with or without a minus: most numbers
// of a file are such ("-1" tags, counts), and are exactly their double.
// False, leaving the number to the general reading, for anything else.
bool ReadWholeNumber(const char* first, const char* last, double& value) {
  const bool negative = *first == '-';
  const char* digits = first + (negative ? 1 : 0);
  if (digits == last || last - digits > 15) return false;
  int64_t whole = 0;
  for (const char* at = digits; at != last; ++at) {
    if (!IsDigit(*at)) return false;
    whole = whole * 10 + (*at - '0');
  }
  // -0 stays negative zero, as the general reading makes it.
  value = negative ? -static_cast<double>(whole) : static_cast<double>(whole);
  return true;
}

// The digits of a reference after its $: a record number or -1 (-0 and
// leading zeros read as from_chars reads them). False for anything else.
bool ReadReference(const char* first, const char* last, int32_t& reference) {
  const bool negative = first != last && *first == '-';
  if (negative) ++first;
  if (first == last) return false;
  constexpr uint64_t kTooLarge = uint64_t{std::numeric_limits<int32_t>::max()} + 1;
  uint64_t value = 0;
  for (const char* at = first; at != last; ++at) {
    if (!IsDigit(*at)) return false;
    value = value * 10 + static_cast<uint64_t>(*at - '0');
    if (value >= kTooLarge) return false;
  }
  if (negative && value > 1) return false;
  reference = negative ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
  return true;
}

}  // namespace

std::string SatLexer::LineOf(size_t offset) const {
  const size_t end = std::min(offset, text_.size());
  const auto breaks = std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n');
  return "line " + std::to_string(breaks + 1);
}

SatLexer::Step SatLexer::Fail(size_t offset, KernelError error, const std::string& reason, outcome& out) const {
  out = outcome(error, LineOf(offset) + ": " + reason);
  return Step::kError;
}

SatLexer::Step SatLexer::Next(SatToken& token, outcome& error) {
  const size_t size = text_.size();
  while (position_ < size && SatByteOf(text_[position_]) == SatByte::kBlank) ++position_;
  if (position_ >= size) return Step::kEnd;
  const size_t start = position_;
  if (text_[start] == '@') return ReadCountedString(start, token, error);
  size_t end = start;
  bool printable = true;
  for (; end < size; ++end) {
    const SatByte byte = SatByteOf(text_[end]);
    if (byte == SatByte::kBlank) break;
    printable = printable && byte == SatByte::kPrintable;
  }
  position_ = end;
  return Classify(start, end, printable, token, error);
}

// "@N text": N bytes of text after one blank, blanks and all.
SatLexer::Step SatLexer::ReadCountedString(size_t start, SatToken& token, outcome& error) {
  size_t digitsEnd = start + 1;
  while (digitsEnd < text_.size() && IsDigit(text_[digitsEnd])) ++digitsEnd;
  uint64_t count = 0;
  const auto parsed = std::from_chars(text_.data() + start + 1, text_.data() + digitsEnd, count);
  if (digitsEnd == start + 1 || parsed.ec != std::errc()) {
    return Fail(start, KernelError::kBadToken, "a string must start with @ and its length in bytes", error);
  }
  if (digitsEnd >= text_.size() || !IsSatBlank(text_[digitsEnd])) {
    return Fail(start, KernelError::kBadToken, "the length of a string must be followed by a blank", error);
  }
  const size_t contentStart = digitsEnd + 1;
  if (count > text_.size() - contentStart) {
    return Fail(start, KernelError::kTruncated,
                "a string of " + std::to_string(count) + " bytes runs past the end of the file", error);
  }
  if (count > kLongestSatField - (contentStart - start)) {
    return Fail(start, KernelError::kBadToken, "a string of " + std::to_string(count) + " bytes is too long to keep",
                error);
  }
  position_ = contentStart + static_cast<size_t>(count);
  token = SatToken{};
  token.kind = SatTokenKind::kString;
  token.offset = static_cast<uint32_t>(start);
  token.length = static_cast<uint32_t>(position_ - start);
  return Step::kToken;
}

SatLexer::Step SatLexer::Classify(size_t start, size_t end, bool printable, SatToken& token, outcome& error) {
  const char* first = text_.data() + start;
  const char* last = text_.data() + end;
  if (end - start > kLongestSatField) return Fail(start, KernelError::kBadToken, "a field is too long to keep", error);
  token = SatToken{};
  token.offset = static_cast<uint32_t>(start);
  token.length = static_cast<uint32_t>(end - start);
  const std::string_view text(first, end - start);
  if (text.size() == 1 && (text[0] == '#' || text[0] == '{' || text[0] == '}')) {
    token.kind = text[0] == '#'   ? SatTokenKind::kRecordEnd
                 : text[0] == '{' ? SatTokenKind::kOpenBrace
                                  : SatTokenKind::kCloseBrace;
    return Step::kToken;
  }
  if (text[0] == '$') {
    int32_t reference = -1;
    if (!ReadReference(first + 1, last, reference)) {
      return Fail(start, KernelError::kBadToken,
                  "\"" + std::string(text) + "\" is no reference: $ must be followed by a record number or -1", error);
    }
    token.kind = SatTokenKind::kReference;
    token.value = reference;
    return Step::kToken;
  }
  if (StartsLikeNumber(text[0]) && ReadWholeNumber(first, last, token.value)) {
    token.kind = SatTokenKind::kNumber;
    return Step::kToken;
  }
  if (StartsLikeNumber(text[0])) {
    double value = 0.0;
    const auto parsed = std::from_chars(first, last, value);
    if (parsed.ptr == last && parsed.ec == std::errc::result_out_of_range) {
      return Fail(start, KernelError::kBadToken, "the number " + std::string(text) + " is out of range", error);
    }
    if (parsed.ptr == last && parsed.ec == std::errc()) {
      if (!std::isfinite(value)) {
        return Fail(start, KernelError::kBadToken, "the number " + std::string(text) + " is not finite", error);
      }
      token.kind = SatTokenKind::kNumber;
      token.value = value;
      return Step::kToken;
    }
  }
  if (!printable) {
    for (const char c : text) {
      if (SatByteOf(c) == SatByte::kPrintable) continue;
      return Fail(start + static_cast<size_t>(&c - first), KernelError::kBadToken,
                  "unexpected byte " + std::to_string(static_cast<unsigned char>(c)) +
                      " in a field; fields are printable text",
                  error);
    }
  }
  token.kind = SatTokenKind::kWord;
  return Step::kToken;
}
