// Reading typed attribute values from text and writing them back as text.
#include "host/attributes/attribute_values.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace host {

bool IsAttributeType(USHORT type) {
  return type == kAttributeText || type == kAttributeInteger || type == kAttributeReal;
}

// The name is stored as given, even when empty, so callers that need one must check it themselves.
// Numbers are read by from_chars, which ignores the locale and takes no leading blank or plus
// sign.
std::optional<StoredAttribute> ReadAttributeValue(USHORT type, const char* name, const char* text) {
  const char* end = text + std::strlen(text);
  switch (type) {
    case kAttributeText:
      return StoredAttribute{name, std::string(text)};
    case kAttributeInteger: {
      LONG value = 0;
      const auto [at, error] = std::from_chars(text, end, value);
      // The whole text must be used up: "12x" stops before the x and is refused, as are an empty
      // text and a number too large for LONG.
      if (error != std::errc() || at != end) return std::nullopt;
      return StoredAttribute{name, value};
    }
    case kAttributeReal: {
      double value = 0.0;
      const auto [at, error] = std::from_chars(text, end, value);
      // from_chars accepts "inf" and "nan", so finiteness needs its own test.
      if (error != std::errc() || at != end || !std::isfinite(value)) return std::nullopt;
      return StoredAttribute{name, value};
    }
    default:
      return std::nullopt;
  }
}

std::string AttributeValueText(const ZAttribute& attribute, int significantDigits) {
  char buffer[64];
  std::to_chars_result written{};
  switch (attribute.type) {
    case kAttributeInteger:
      written = std::to_chars(buffer, buffer + sizeof buffer, attribute.integer);
      break;
    case kAttributeReal:
      // With 3 digits 3.14159 gives "3.14"; with 0 or fewer, 0.1 gives "0.1", the shortest text
      // that reads back exactly.
      written = significantDigits > 0
                    ? std::to_chars(buffer, buffer + sizeof buffer, attribute.real, std::chars_format::general,
                                    significantDigits)
                    : std::to_chars(buffer, buffer + sizeof buffer, attribute.real);
      break;
    default:
      return attribute.text != nullptr ? attribute.text : "";
  }
  // A number that does not fit in the 64 characters gives an empty text.
  return written.ec == std::errc() ? std::string(buffer, written.ptr) : std::string();
}

}  // namespace host
