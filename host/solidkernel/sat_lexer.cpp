// Tokens of save-file text: references, numbers, counted strings, braces,
// the record end and words.
#include "host/solidkernel/sat_lexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number starts like one; anything else that starts so is a word.
bool StartsLikeNumber(char c) { return IsDigit(c) || c == '-' || c == '.'; }

// The powers of ten a short decimal is divided by, each an exact double.
constexpr std::array<double, 16> kPowersOfTen = [] {
  std::array<double, 16> powers{};
  double power = 1.0;
  for (double& each : powers) {
    each = power;
    power *= 10.0;
  }
  return powers;
}();

// A decimal without exponent of up to 15 digits ("-0.995127", "408", "5."):
// most numbers of a file are such. Its digits and the power of ten it is
// divided by are exact doubles, so the one rounding of the division gives
// what the general reading gives. False, leaving the number to the general
// reading, for anything else.
bool ReadShortDecimal(const char* first, const char* last, double& value) {
  const bool negative = *first == '-';
  const char* const digitsStart = first + (negative ? 1 : 0);
  const char* point = nullptr;
  uint64_t digits = 0;
  for (const char* at = digitsStart; at != last; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    if (digit < 10) {
      digits = digits * 10 + digit;
    } else if (*at == '.' && point == nullptr) {
      point = at;
    } else {
      return false;
    }
  }
  const ptrdiff_t digitCount = (last - digitsStart) - (point != nullptr ? 1 : 0);
  if (digitCount == 0 || digitCount > 15) return false;
  const ptrdiff_t fractionDigits = point != nullptr ? last - point - 1 : 0;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[static_cast<size_t>(fractionDigits)];
  // -0 stays negative zero, as the general reading makes it.
  value = negative ? -magnitude : magnitude;
  return true;
}

// The digits of a reference after its $: a record number or -1 (-0 and
// leading zeros read as from_chars reads them). False for anything else.
bool ReadReference(const char* first, const char* last, int32_t& reference) {
  // Half the references of a file name no record.
  if (last - first == 2 && first[0] == '-' && first[1] == '1') {
    reference = -1;
    return true;
  }
  const bool negative = first != last && *first == '-';
  if (negative) ++first;
  if (first == last) return false;
  while (last - first > 1 && *first == '0') ++first;
  // Eleven digits without a leading zero are past any record number.
  if (last - first > 10) return false;
  uint64_t value = 0;
  for (const char* at = first; at != last; ++at) {
    const auto digit = static_cast<unsigned>(*at - '0');
    if (digit >= 10) return false;
    value = value * 10 + digit;
  }
  if (value > uint64_t{std::numeric_limits<int32_t>::max()} || (negative && value > 1)) return false;
  reference = negative ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
  return true;
}

// The bytes of eight that end a field or are not printable text (below 0x21
// or above 0x7e) have their high bit set; the lowest of them is exact, the
// ones after it may be set falsely.
uint64_t FieldStops(uint64_t bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kHigh = 0x8080808080808080;
  const uint64_t belowPrintable = (bytes - kOnes * 0x21) & ~bytes;
  const uint64_t delete7f = (bytes & ~kHigh) + kOnes;
  return (belowPrintable | bytes | delete7f) & kHigh;
}

// The first byte from start that is blank or not printable: eight at a time
// while eight remain, the first byte of eight being the lowest.
static_assert(std::endian::native == std::endian::little);
size_t FirstStop(std::string_view text, size_t start) {
  size_t at = start;
  for (; text.size() - at >= 8; at += 8) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, sizeof bytes);
    if (const uint64_t stops = FieldStops(bytes); stops != 0) {
      return at + static_cast<size_t>(std::countr_zero(stops)) / 8;
    }
  }
  while (at < text.size() && SatByteOf(text[at]) == SatByte::kPrintable) ++at;
  return at;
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
  size_t end = FirstStop(text_, start);
  bool printable = true;
  for (; end < size; ++end) {
    const SatByte byte = SatByteOf(text_[end]);
    if (byte == SatByte::kBlank) break;
    printable = printable && byte == SatByte::kPrintable;
  }
  position_ = end;
  if (end - start > kLongestSatField) return Fail(start, KernelError::kBadToken, "a field is too long to keep", error);
  // The fields most of a file is made of are read here, at once.
  const char* first = text_.data() + start;
  const char* last = text_.data() + end;
  const char lead = *first;
  SatToken read;
  read.offset = static_cast<uint32_t>(start);
  read.length = static_cast<uint32_t>(end - start);
  if (end - start == 1 && (lead == '#' || lead == '{' || lead == '}')) {
    read.kind = lead == '#'   ? SatTokenKind::kRecordEnd
                : lead == '{' ? SatTokenKind::kOpenBrace
                              : SatTokenKind::kCloseBrace;
  } else if (lead == '$') {
    int32_t reference = -1;
    if (!ReadReference(first + 1, last, reference)) return RefuseReference(start, end, error);
    read.kind = SatTokenKind::kReference;
    read.value = reference;
  } else if (StartsLikeNumber(lead) && ReadShortDecimal(first, last, read.value)) {
    read.kind = SatTokenKind::kNumber;
  } else if (!StartsLikeNumber(lead) && printable) {
    read.kind = SatTokenKind::kWord;
  } else {
    return Classify(start, end, printable, token, error);
  }
  token = read;
  return Step::kToken;
}

SatLexer::Step SatLexer::RefuseReference(size_t start, size_t end, outcome& error) const {
  return Fail(start, KernelError::kBadToken,
              "\"" + std::string(text_.substr(start, end - start)) +
                  "\" is no reference: $ must be followed by a record number or -1",
              error);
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
  token = SatToken{};
  token.offset = static_cast<uint32_t>(start);
  token.length = static_cast<uint32_t>(end - start);
  const std::string_view text(first, end - start);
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
