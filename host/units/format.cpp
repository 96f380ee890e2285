// Number formatting by the standard library's locale-free conversion, so a
// value reads the same whatever the process locale says about decimal marks.
#include "host/units/format.h"

#include <charconv>
#include <cmath>
#include <numeric>
#include <utility>

#include "host/units/conversion.h"

namespace units {
namespace {

// The longest shortest-form fixed text: the smallest subnormal has 324
// fractional digits, the largest double 309 whole ones.
constexpr std::size_t kNumberTextSize = 400;

// The shortest fixed-notation text that reads back as the same double.
std::string ShortestText(double value) {
  char buffer[kNumberTextSize];
  const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, written.ptr);
}

// Rounds the shortest decimal form of the value, half away from zero, so that
// a value shows as a person would round what was typed: 2.675 shows as 2.68
// at two places, although the nearest double lies just below 2.675.
std::string Decimal(double value, int places) {
  const std::string shortest = ShortestText(std::fabs(value));
  const std::size_t point = shortest.find('.');
  std::string digits = shortest.substr(0, point);
  std::string decimals = point == std::string::npos ? std::string() : shortest.substr(point + 1);
  const bool roundUp = decimals.size() > static_cast<std::size_t>(places) && decimals[places] >= '5';
  decimals.resize(places, '0');
  digits += decimals;
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string text = value < 0 && !zero ? "-" : "";
  text += digits.substr(0, digits.size() - places);
  if (places > 0) text += '.' + digits.substr(digits.size() - places);
  return text;
}

std::string Fraction(double value, int denominator) {
  const double magnitude = std::fabs(value);
  double whole = std::floor(magnitude);
  // Whole numbers of a double are exact, so only the remainder is rounded.
  long long steps = std::llround((magnitude - whole) * denominator);
  if (steps == denominator) {
    whole += 1.0;
    steps = 0;
  }
  std::string text;
  if (value < 0 && (whole > 0 || steps > 0)) text = "-";
  if (whole > 0 || steps == 0) text += Decimal(whole, 0);
  if (steps > 0) {
    const long long common = std::gcd(steps, static_cast<long long>(denominator));
    if (whole > 0) text += ' ';
    text += std::to_string(steps / common) + '/' + std::to_string(denominator / common);
  }
  return text;
}

}  // namespace

std::optional<std::string> FormatValue(double value, const NumberFormat& format) {
  if (!std::isfinite(value) || !IsValidFormat(format)) return std::nullopt;
  return format.style == NumberStyle::kDecimal ? Decimal(value, format.decimalPlaces)
                                               : Fraction(value, format.denominator);
}

std::string UnitLabel(const UnitDefinition& unit, int kind) {
  return kind == kArea ? std::string(unit.label) + "\u00B2" : std::string(unit.label);
}

HRESULT FormatUnit(const UnitsSettings& settings, int kind, double databaseValue, std::string* text, int unit,
                   const NumberFormat* format) {
  if (text == nullptr) return E_POINTER;
  NumberFormat chosen;
  if (format != nullptr) {
    chosen = *format;
  } else if (FAILED(GetDefaultUnitFormat(settings, kind, &chosen))) {
    return E_INVALIDARG;
  }
  double value = 0.0;
  if (const HRESULT converted = ConvertDbuToUnit(settings, kind, databaseValue, &value, unit); FAILED(converted)) {
    return converted;
  }
  std::optional<std::string> number = FormatValue(value, chosen);
  if (!number) return E_INVALIDARG;
  if (chosen.showLabel) {
    const UnitDefinition& shownIn = *DisplayUnit(settings, kind, unit);  // the conversion found it
    *number += std::string(shownIn.separator) + UnitLabel(shownIn, kind);
  }
  *text = std::move(*number);
  return S_OK;
}

}  // namespace units
