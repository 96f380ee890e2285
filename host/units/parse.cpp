// The reader of typed values. It scans the number itself, so that nothing the
// standard conversions would also take ("nan", "inf", hexadecimal, a locale's
// decimal comma) slips through, and hands only checked digits to from_chars.
#include "host/units/parse.h"

#include <charconv>
#include <initializer_list>
#include <optional>

#include "host/units/conversion.h"
#include "host/units/unit_table.h"

namespace units {
namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";
constexpr std::string_view kDegreeSign = "\u00B0";
constexpr std::string_view kSquared = "\u00B2";
constexpr std::string_view kSquaredAscii = "^2";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of a unit word; bytes of UTF-8 sequences count, so "µm" is named
// as an unknown unit rather than as stray text.
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }
  std::string_view Rest() const { return rest_; }
  // What was read between `earlier`, a copy of this reader, and now.
  std::string_view ReadSince(const Reader& earlier) const {
    return earlier.rest_.substr(0, earlier.rest_.size() - rest_.size());
  }

  bool Take(std::string_view prefix) {
    if (!rest_.starts_with(prefix)) return false;
    rest_.remove_prefix(prefix.size());
    return true;
  }
  bool TakeBlanks() { return TakeWhile([](char c) { return kBlanks.find(c) != std::string_view::npos; }).size() > 0; }
  std::string_view TakeDigits() { return TakeWhile(IsDigit); }

  // A unit symbol, or a word that stops before a degree or squared sign.
  std::string_view TakeUnitWord() {
    for (const std::string_view symbol : {std::string_view("\""), std::string_view("'"), kDegreeSign}) {
      if (Take(symbol)) return symbol;
    }
    std::size_t length = 0;
    while (length < rest_.size() && IsWordByte(rest_[length]) && !rest_.substr(length).starts_with(kDegreeSign) &&
           !rest_.substr(length).starts_with(kSquared)) {
      ++length;
    }
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return word;
  }

 private:
  template <typename Predicate>
  std::string_view TakeWhile(Predicate accepts) {
    std::size_t length = 0;
    while (length < rest_.size() && accepts(rest_[length])) ++length;
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

  std::string_view rest_;
};

// Checked digits (with point and exponent) to a double; false when out of range.
bool ToDouble(std::string_view digits, double& value) {
  const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return read.ec == std::errc() && read.ptr == digits.data() + digits.size();
}

struct Fraction {
  std::string_view whole;  // empty in "3/8"
  std::string_view numerator;
  std::string_view denominator;
};

// After the digits of a whole number: "/8" (those digits were the numerator)
// or " 3/8". Nullopt, the reader unmoved, when no fraction follows.
std::optional<Fraction> TakeFraction(Reader& reader, std::string_view digitsRead) {
  Reader probe = reader;
  Fraction fraction;
  if (probe.TakeBlanks()) {
    fraction.whole = digitsRead;
    fraction.numerator = probe.TakeDigits();
  } else {
    fraction.numerator = digitsRead;
  }
  if (fraction.numerator.empty() || !probe.Take("/")) return std::nullopt;
  fraction.denominator = probe.TakeDigits();
  if (fraction.denominator.empty()) return std::nullopt;
  reader = probe;
  return fraction;
}

std::optional<double> FractionValue(const Fraction& fraction, std::string& reason) {
  double whole = 0.0, numerator = 0.0, denominator = 0.0;
  if ((!fraction.whole.empty() && !ToDouble(fraction.whole, whole)) || !ToDouble(fraction.numerator, numerator) ||
      !ToDouble(fraction.denominator, denominator)) {
    reason = "the number is out of range";
    return std::nullopt;
  }
  if (denominator == 0.0) {
    reason = "a fraction cannot have 0 below the line";
    return std::nullopt;
  }
  return whole + numerator / denominator;
}

// The number at the start of the text, sign included; nullopt and a reason
// when there is none.
std::optional<double> ReadNumber(Reader& reader, std::string& reason) {
  const bool negative = reader.Take("-");
  if (!negative) reader.Take("+");
  const Reader start = reader;
  const std::string_view whole = reader.TakeDigits();
  const bool point = reader.Take(".");
  const std::string_view decimals = point ? reader.TakeDigits() : std::string_view();
  if (whole.empty() && decimals.empty()) {
    const std::string_view word = start.Rest().substr(0, 3);
    const bool notFinite = SameUnitWord(word, "nan") || SameUnitWord(word, "inf");
    reason = notFinite ? "it is not a finite number" : "it does not start with a number";
    return std::nullopt;
  }
  if (!point) {
    if (const std::optional<Fraction> fraction = TakeFraction(reader, whole)) {
      const std::optional<double> value = FractionValue(*fraction, reason);
      if (!value) return std::nullopt;
      return negative ? -*value : *value;
    }
  }
  Reader exponent = reader;
  if (exponent.Take("e") || exponent.Take("E")) {
    if (!exponent.Take("-")) exponent.Take("+");
    if (!exponent.TakeDigits().empty()) reader = exponent;
  }
  double value = 0.0;
  if (!ToDouble(reader.ReadSince(start), value)) {
    reason = "the number is out of range";
    return std::nullopt;
  }
  return negative ? -value : value;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string Refusal(std::string_view text, int kind, std::string_view reason) {
  const std::string_view noun = KindNoun(kind);
  const std::string_view article = noun.front() == 'a' ? "an " : "a ";
  return Quoted(text) + " is not " + std::string(article) + std::string(noun) + ": " + std::string(reason);
}

}  // namespace

ParsedQuantity ParseQuantity(const UnitsSettings& settings, int kind, std::string_view text, int unit) {
  const std::string_view shown = Trim(text);
  const auto refuse = [&](std::string_view reason) { return ParsedQuantity{false, 0.0, Refusal(shown, kind, reason)}; };
  const UnitDefinition* typedIn = DisplayUnit(settings, kind, unit);
  if (typedIn == nullptr) return refuse("there is no such kind of value or unit to read it in");
  if (shown.empty()) return refuse("nothing was typed");

  Reader reader(shown);
  std::string reason;
  const std::optional<double> number = ReadNumber(reader, reason);
  if (!number) return refuse(reason);
  reader.TakeBlanks();
  if (!reader.AtEnd()) {
    if (reader.Rest().starts_with(',')) return refuse("write the decimal point as '.'; ',' is not read");
    const Reader beforeUnit = reader;
    const std::string_view word = reader.TakeUnitWord();
    if (word.empty()) return refuse("unexpected " + Quoted(reader.Rest()) + " after the number");
    const bool squared = reader.Take(kSquaredAscii) || reader.Take(kSquared);
    const std::string_view spelled = reader.ReadSince(beforeUnit);
    const UnitDefinition* named = FindUnitByName(word);
    if (named == nullptr || (squared && named->kind != kDistance)) return refuse("unknown unit " + Quoted(spelled));
    reader.TakeBlanks();
    if (!reader.AtEnd()) {
      Reader next = reader;
      const std::string_view second = next.TakeUnitWord();
      if (FindUnitByName(second) != nullptr) {
        return refuse("two units, " + Quoted(spelled) + " and " + Quoted(second) + "; type one");
      }
      return refuse("unexpected " + Quoted(reader.Rest()) + " after the unit");
    }
    const int namedKind = squared ? kArea : named->kind;
    if (namedKind != kind) {
      std::string mismatch = Quoted(spelled) + " is a unit of " + std::string(KindNoun(namedKind));
      if (kind == kArea && namedKind == kDistance) mismatch += "; write " + Quoted(std::string(word) + "^2");
      return refuse(mismatch);
    }
    typedIn = named;
  }
  const std::optional<double> value = ToDatabase(*typedIn, kind, *number);
  if (!value) return refuse("the value is too large");
  // -0 reads as 0: no caller should ever see a negative zero it did not make.
  return ParsedQuantity{true, *value == 0.0 ? 0.0 : *value, {}};
}

}  // namespace units
