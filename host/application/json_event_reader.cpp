// The JSON grammar as the library's parser reads it: a byte order mark may
// open the text, a zero byte after the value ends it, numbers without a fraction or exponent are whole when they
// fit, strings must be well-formed UTF-8, and only blanks may follow the
// value. Iterative, so that deep nesting cannot exhaust the stack.
#include "host/application/json_event_reader.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <locale.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

void AppendUtf8(unsigned codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// A real the fast conversion finds out of range: the C library's reading,
// whatever the program's locale, gives what the library's parser takes
// (zero or a tiny value when too small, infinity when too large).
double OutOfRangeReal(const std::string& number) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return strtod_l(number.c_str(), nullptr, c);
}

// The bytes a text takes as they are: printable ASCII but the quote and the
// backslash: one look-up a byte of every key and text.
constexpr auto kPlainInText = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x80; ++byte) plain[static_cast<std::size_t>(byte)] = byte != '"' && byte != '\\';
  return plain;
}();

// Past the run of spaces that starts at `at`, eight bytes at a time where
// the bytes' order allows: a large file is mostly indentation.
const char* SkipSpaces(const char* at, const char* end) {
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
  if constexpr (std::endian::native == std::endian::little) {
    while (end - at >= 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, at, sizeof word);
      if (const std::uint64_t other = word ^ kEightSpaces; other != 0) return at + std::countr_zero(other) / 8;
      at += 8;
    }
  }
  while (at != end && *at == ' ') ++at;
  return at;
}

#if defined(__SSE2__)
// Where the machine compares sixteen bytes at once, a run of blanks or of
// plain text shorter than that, as most are, is found in one step.
constexpr std::ptrdiff_t kBlockBytes = 16;

__m128i BlockAt(const char* at) {
  __m128i block;
  std::memcpy(&block, at, sizeof block);
  return block;
}

unsigned Mask(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

__m128i Bytes(__m128i block, char byte) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(byte)); }

// Past the spaces and newlines from `at`, while a whole block is left
// before `end`: the blanks of a file written with indents, and the caller
// goes on past any other.
const char* SkipBlankBlocks(const char* at, const char* end) {
  for (; end - at >= kBlockBytes; at += kBlockBytes) {
    const __m128i block = BlockAt(at);
    const unsigned blank = Mask(_mm_or_si128(Bytes(block, ' '), Bytes(block, '\n')));
    if (blank != 0xFFFF) return at + std::countr_one(blank);
  }
  return at;
}

// The bytes of a block a text does not take as they are.
unsigned NotPlain(__m128i block) {
  // Signed, a byte from 0x80 is below a space as a control byte is.
  const __m128i below = _mm_cmplt_epi8(block, _mm_set1_epi8(' '));
  return Mask(_mm_or_si128(below, _mm_or_si128(Bytes(block, '"'), Bytes(block, '\\'))));
}

// Past the plain bytes of a text from `at`, while a whole block is left.
const char* SkipPlainBlocks(const char* at, const char* end) {
  for (; end - at >= kBlockBytes; at += kBlockBytes) {
    if (const unsigned other = NotPlain(BlockAt(at)); other != 0) return at + std::countr_zero(other);
  }
  return at;
}

// The closing quote of a text of plain bytes shorter than a block, as most
// keys and texts are, found in one step; else nullptr.
const char* ShortTextEnd(const char* at, const char* end) {
  if (end - at < kBlockBytes) return nullptr;
  const unsigned other = NotPlain(BlockAt(at));
  if (other == 0) return nullptr;
  const char* first = at + std::countr_zero(other);
  return *first == '"' ? first : nullptr;
}
#else
const char* SkipBlankBlocks(const char* at, const char*) { return at; }
const char* SkipPlainBlocks(const char* at, const char*) { return at; }
const char* ShortTextEnd(const char*, const char*) { return nullptr; }
#endif

// A number's text as one pass over it finds it: where it ends, and what
// it is made of when that fits in a machine word, as most numbers do.
struct ScannedNumber {
  const char* end = nullptr;  // nullptr when it is not a number; `last` when it may go on past it
  bool whole = true;          // without a fraction or exponent
  bool negative = false;
  bool fits = true;           // at most 19 digits and an exponent of at most four
  std::uint64_t digits = 0;   // the digits read as one whole number
  int exponent = 0;           // the power of ten that scales `digits`
};

constexpr int kMostDigits = 19;  // any 19 digits fit in 64 bits
constexpr int kMostExponent = 9999;
constexpr std::uint64_t kMostExact = std::uint64_t{1} << 53;  // every whole number to here is a double
// The powers of ten that are doubles exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = static_cast<int>(std::size(kExactPowers)) - 1;

// The run of digits from `at`, added to `number`'s; `counted` digits are in
// it so far. A fraction's digits lower the exponent.
const char* TakeDigits(const char* at, const char* last, bool fraction, int& counted, ScannedNumber& number) {
  const char* first = at;
  // Added up as they are found; past 19 digits the sum wraps, and is not used.
  std::uint64_t digits = number.digits;
  for (; at != last; ++at) {
    const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  const int count = static_cast<int>(at - first);
  if (count > kMostDigits - counted) {
    number.fits = false;
    return at;
  }
  number.digits = digits;
  counted += count;
  if (fraction) number.exponent -= count;
  return at;
}

ScannedNumber ScanNumber(const char* at, const char* last) {
  ScannedNumber number;
  int counted = 0;
  if (at != last && *at == '-') {
    number.negative = true;
    ++at;
  }
  if (at == last) {
    number.end = last;
    return number;
  }
  if (*at == '0') {
    ++at;
  } else if (IsDigit(*at)) {
    at = TakeDigits(at, last, false, counted, number);
  } else {
    return number;
  }
  if (at != last && *at == '.') {
    number.whole = false;
    const char* digits = ++at;
    at = TakeDigits(at, last, true, counted, number);
    if (at == digits && at != last) return number;
  }
  if (at != last && (*at == 'e' || *at == 'E')) {
    number.whole = false;
    ++at;
    const bool below = at != last && *at == '-';
    if (at != last && (*at == '+' || *at == '-')) ++at;
    const char* digits = at;
    int exponent = 0;
    for (; at != last && IsDigit(*at); ++at) {
      if (exponent > kMostExponent) {
        number.fits = false;
      } else {
        exponent = exponent * 10 + (*at - '0');
      }
    }
    if (at == digits && at != last) return number;
    number.exponent += below ? -exponent : exponent;
  }
  number.end = at;
  return number;
}

// The number's text, read by the C++ library.
bool HandNumber(const char* first, const char* last, bool whole, JsonEvents& handler) {
  if (whole && *first == '-') {
    std::int64_t value = 0;
    if (std::from_chars(first, last, value).ec == std::errc()) return handler.Integer(value);
  } else if (whole) {
    std::uint64_t value = 0;
    if (std::from_chars(first, last, value).ec == std::errc()) return handler.Unsigned(value);
  }
  double value = 0.0;
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    value = OutOfRangeReal(std::string(first, last));
  }
  if (!std::isfinite(value)) return false;
  return handler.Real(value);
}

// The number whose text starts at `first`, from its digits where they tell
// it exactly: a real whose digits and power of ten are both doubles exactly
// is their product or quotient, rounded once as the library would round it.
bool HandScanned(const ScannedNumber& number, const char* first, JsonEvents& handler) {
  if (number.fits && number.whole) {
    if (!number.negative) return handler.Unsigned(number.digits);
    if (number.digits <= std::uint64_t{1} << 63) return handler.Integer(static_cast<std::int64_t>(0 - number.digits));
  } else if (number.fits && number.digits <= kMostExact && number.exponent >= -kMostExactPower &&
             number.exponent <= kMostExactPower) {
    const double digits = static_cast<double>(number.digits);
    const double value = number.exponent < 0 ? digits / kExactPowers[-number.exponent]
                                             : digits * kExactPowers[number.exponent];
    return handler.Real(number.negative ? -value : value);
  }
  return HandNumber(first, number.end, number.whole, handler);
}

}  // namespace

bool JsonEventReader::Fill() {
  if (buffer_.empty()) buffer_.resize(kChunkBytes);
  text_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  at_ = buffer_.data();
  end_ = at_ + text_.gcount();
  return at_ != end_;
}

inline void JsonEventReader::SkipBlankRun() {
  at_ = SkipBlankBlocks(at_, end_);
  if (at_ == end_ || IsBlank(*at_)) SkipBlankBytes();
}

void JsonEventReader::SkipBlankBytes() {
  for (;;) {
    const char* at = at_;
    while (at != end_) {
      if (*at == ' ') {
        at = SkipSpaces(at, end_);
      } else if (IsBlank(*at)) {
        ++at;
      } else {
        break;
      }
    }
    at_ = at;
    if (at != end_ || !Fill()) return;
  }
}

bool JsonEventReader::SkipByteOrderMark() {
  if (Peek() != 0xEF) return true;
  Take();
  return Take() == 0xBB && Take() == 0xBF;
}

bool JsonEventReader::ReadWord(const char* rest) {
  for (; *rest != '\0'; ++rest) {
    if (Take() != static_cast<unsigned char>(*rest)) return false;
  }
  return true;
}

bool JsonEventReader::ReadHex(unsigned& value) {
  value = 0;
  for (int digit = 0; digit < 4; ++digit) {
    const int c = Take();
    value <<= 4;
    if (IsDigit(c)) {
      value += static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value += static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value += static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  return true;
}

bool JsonEventReader::ReadEscape(std::string& out) {
  switch (Take()) {
    case '"': out += '"'; return true;
    case '\\': out += '\\'; return true;
    case '/': out += '/'; return true;
    case 'b': out += '\b'; return true;
    case 'f': out += '\f'; return true;
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case 'u': break;
    default: return false;
  }
  unsigned codePoint = 0;
  if (!ReadHex(codePoint)) return false;
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return false;  // a low surrogate alone
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    unsigned low = 0;
    if (Take() != '\\' || Take() != 'u' || !ReadHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(codePoint, out);
  return true;
}

// A text of plain bytes that ends within the buffer is handed where it
// lies; any other is copied on.
bool JsonEventReader::ReadString(std::string_view& out) {
  if (const char* quote = ShortTextEnd(at_, end_); quote != nullptr) {
    out = std::string_view(at_, static_cast<std::size_t>(quote - at_));
    at_ = quote + 1;
    return true;
  }
  const char* run = SkipPlainBlocks(at_, end_);
  while (run != end_ && kPlainInText[static_cast<unsigned char>(*run)]) ++run;
  if (run != end_ && *run == '"') {
    out = std::string_view(at_, static_cast<std::size_t>(run - at_));
    at_ = run + 1;
    return true;
  }
  textRoom_.assign(at_, run);
  at_ = run;
  if (!ReadStringOn(textRoom_)) return false;
  out = textRoom_;
  return true;
}

// The rest of a text, after what `out` holds already.
bool JsonEventReader::ReadStringOn(std::string& out) {
  for (;;) {
    if (at_ == end_ && !Fill()) return false;
    const char* run = at_;
    while (run != end_ && kPlainInText[static_cast<unsigned char>(*run)]) ++run;
    out.append(at_, run);
    at_ = run;
    if (at_ == end_) continue;
    const auto byte = static_cast<unsigned char>(*at_++);
    if (byte == '"') return true;
    if (byte == '\\') {
      if (!ReadEscape(out)) return false;
      continue;
    }
    // The bytes that may follow each lead byte of well-formed UTF-8.
    int following = 0;
    int low = 0x80;
    int high = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      following = 1;
    } else if (byte == 0xE0) {
      following = 2;
      low = 0xA0;
    } else if ((byte >= 0xE1 && byte <= 0xEC) || byte == 0xEE || byte == 0xEF) {
      following = 2;
    } else if (byte == 0xED) {
      following = 2;
      high = 0x9F;
    } else if (byte == 0xF0) {
      following = 3;
      low = 0x90;
    } else if (byte >= 0xF1 && byte <= 0xF3) {
      following = 3;
    } else if (byte == 0xF4) {
      following = 3;
      high = 0x8F;
    } else {
      return false;  // a control byte, or no lead byte
    }
    out += static_cast<char>(byte);
    for (int i = 0; i < following; ++i) {
      const int next = Take();
      if (next < low || next > high) return false;
      out += static_cast<char>(next);
      low = 0x80;
      high = 0xBF;
    }
  }
}

bool JsonEventReader::ReadDigits(std::string& number) {
  if (!IsDigit(Peek())) return false;
  while (IsDigit(Peek())) number += static_cast<char>(Take());
  return true;
}

// From its first byte, which is a minus or a digit; read in place when it
// ends before the buffer does.
bool JsonEventReader::ReadNumber(JsonEvents& handler) {
  const ScannedNumber scanned = ScanNumber(at_, end_);
  if (scanned.end == nullptr) return false;
  if (scanned.end != end_) {
    const char* first = at_;
    at_ = scanned.end;
    return HandScanned(scanned, first, handler);
  }
  std::string& number = scratch_;
  number.clear();
  if (Peek() == '-') number += static_cast<char>(Take());
  if (Peek() == '0') {
    number += static_cast<char>(Take());
  } else if (!ReadDigits(number)) {
    return false;
  }
  if (Peek() == '.') {
    number += static_cast<char>(Take());
    if (!ReadDigits(number)) return false;
  }
  if (Peek() == 'e' || Peek() == 'E') {
    number += static_cast<char>(Take());
    if (Peek() == '+' || Peek() == '-') number += static_cast<char>(Take());
    if (!ReadDigits(number)) return false;
  }
  return HandScanned(ScanNumber(number.data(), number.data() + number.size()), number.data(), handler);
}

bool JsonEventReader::ReadKey(std::string_view& key, JsonEvents& handler) {
  if (Take() != '"' || !ReadString(key) || !handler.Key(key)) return false;
  SkipBlanks();
  if (Take() != ':') return false;
  // A file written with indents has one space here: stepped over without
  // the run's search.
  if (end_ - at_ >= 2 && at_[0] == ' ' && !IsBlank(at_[1])) ++at_;
  return true;
}

// A value from its first byte: a scalar whole, or the opening of a container.
bool JsonEventReader::ReadValueStart(int c, JsonEvents& handler) {
  switch (c) {
    case '{':
      inObject_.push_back(true);
      return handler.StartObject();
    case '[':
      inObject_.push_back(false);
      return handler.StartArray();
    case '"': {
      std::string_view text;
      return ReadString(text) && handler.Text(text);
    }
    case 't': return ReadWord("rue") && handler.Boolean(true);
    case 'f': return ReadWord("alse") && handler.Boolean(false);
    case 'n': return ReadWord("ull") && handler.Null();
    default:
      if (c != '-' && !IsDigit(c)) return false;
      --at_;  // the number reads its own first byte
      return ReadNumber(handler);
  }
}

bool JsonEventReader::Read(JsonEvents& handler) {
  if (!SkipByteOrderMark()) return false;
  std::string_view key;
  // Where the reading is: a value is awaited, else what follows one.
  bool awaitValue = true;
  for (;;) {
    SkipBlanks();
    const int c = Take();
    if (awaitValue) {
      const bool opens = c == '{' || c == '[';
      if (!ReadValueStart(c, handler)) return false;
      if (opens) {
        SkipBlanks();
        const int closing = inObject_.back() ? '}' : ']';
        if (Peek() == closing) {
          Take();
          inObject_.pop_back();
          if (!(closing == '}' ? handler.EndObject() : handler.EndArray())) return false;
        } else if (inObject_.back()) {
          if (!ReadKey(key, handler)) return false;
          continue;
        } else {
          continue;
        }
      }
    } else if (c == ',') {
      awaitValue = true;
      if (inObject_.back()) {
        SkipBlanks();
        if (!ReadKey(key, handler)) return false;
      }
      continue;
    } else if (c == (inObject_.back() ? '}' : ']')) {
      const bool object = inObject_.back();
      inObject_.pop_back();
      if (!(object ? handler.EndObject() : handler.EndArray())) return false;
    } else {
      return false;
    }
    // A value is complete; the library takes a zero byte where a token
    // would begin as the end of the text.
    if (inObject_.empty()) {
      SkipBlanks();
      return Peek() == kEnd || Peek() == '\0';
    }
    awaitValue = false;
  }
}

}  // namespace host
