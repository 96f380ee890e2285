// Attribute values between their types and the text a user types and reads.
#pragma once

#include <optional>

#include "host/attributes/attribute_sets.h"

namespace host {

bool IsAttributeType(USHORT type);
// text read as a value of type: a whole number for integers, a finite
// number for reals, anything for texts; none when it does not read so.
std::optional<StoredAttribute> ReadAttributeValue(USHORT type, const char* name, const char* text);
// The shortest text that reads back to the same value (significantDigits 0),
// or the value to that many digits.
std::string AttributeValueText(const ZAttribute& attribute, int significantDigits);

}  // namespace host
