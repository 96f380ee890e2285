// Reading, writing and saving the fields of the dimension parameter block,
// all driven by its one field table. Values are stored little-endian.
#include "host/styles/dim_style_layout.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "platform/com/bstr.h"

namespace host {
namespace {

// Goes from the last byte down to the first, so the byte at the lowest offset ends up least
// significant: the bytes 34 12 (hex) read as 0x1234. The countdown tests before it decrements,
// which keeps the unsigned index from wrapping inside the loop.
std::uint64_t ReadLittle(const DimStyleBlock& block, std::size_t offset, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | block[offset + i];
  return value;
}

// The inverse of ReadLittle. Bits beyond the width are dropped silently, so the value must be
// checked for range beforehand, as WriteDimNumber does.
void WriteLittle(DimStyleBlock& block, std::size_t offset, std::size_t width, std::uint64_t value) {
  for (std::size_t i = 0; i < width; ++i, value >>= 8) block[offset + i] = static_cast<std::uint8_t>(value & 0xFF);
}

const DimFieldLayout* FirstField(bool (*matches)(const DimFieldLayout&, int), int key) {
  for (const DimFieldLayout& field : kDimStyleFields) {
    if (matches(field, key)) return &field;
  }
  return nullptr;
}

// The default serves kByte; WriteDimNumber deals with doubles, text and reserved bytes before it
// asks for a limit.
double LargestValue(DimFieldKind kind) {
  switch (kind) {
    case DimFieldKind::kFlag:
      return 1;
    case DimFieldKind::kColour:
      return 0xFFFFFF;
    default:
      return 255;
  }
}

// Reserved fields have no name, so the offset tells them apart: the one at 402 is saved as
// "reserved@402".
std::string ReservedKey(const DimFieldLayout& field) { return "reserved@" + std::to_string(field.offset); }

// Writes the bytes in block order, not as one little-endian number, two digits each: a 14-byte
// field gives 28 digits.
std::string Hex(const DimStyleBlock& block, const DimFieldLayout& field) {
  std::string text;
  char pair[3];
  for (std::size_t i = 0; i < field.width; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", block[field.offset + i]);
    text += pair;
  }
  return text;
}

// Accepts just the form Hex writes: exactly two digits a byte, in lower case. Bytes are stored as
// they are read, so a bad digit further on leaves the earlier ones changed; LoadDimStyleBlock
// therefore passes its working copy.
bool ReadHex(const std::string& text, const DimFieldLayout& field, DimStyleBlock* block) {
  if (text.size() != 2u * field.width) return false;
  for (std::size_t i = 0; i < field.width; ++i) {
    unsigned byte = 0;
    for (char digit : text.substr(2 * i, 2)) {
      const int nibble = digit >= '0' && digit <= '9' ? digit - '0' : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10 : -1;
      if (nibble < 0) return false;
      byte = byte * 16 + static_cast<unsigned>(nibble);
    }
    (*block)[field.offset + i] = static_cast<std::uint8_t>(byte);
  }
  return true;
}

// Compares raw bytes, not values, so 0.0 and -0.0 count as different, as do texts that differ only
// after their terminator.
bool SameField(const DimStyleBlock& a, const DimStyleBlock& b, const DimFieldLayout& field) {
  for (std::size_t i = field.offset; i < field.offset + field.width; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

const DimFieldLayout* DimFieldNamed(std::string_view name) {
  for (const DimFieldLayout& field : kDimStyleFields) {
    // Reserved rows must be skipped before the comparison, because their name is null.
    if (field.name != nullptr && name == field.name) return &field;
  }
  return nullptr;
}

const DimFieldLayout* DimFieldReadBy(int getMethod) {
  // Zero in the table means no method, so a key of 0 is turned away; otherwise it would match the
  // first reserved row.
  return FirstField([](const DimFieldLayout& field, int key) { return key != 0 && field.getMethod == key; }, getMethod);
}

const DimFieldLayout* DimFieldWrittenBy(int putMethod) {
  return FirstField([](const DimFieldLayout& field, int key) { return key != 0 && field.putMethod == key; }, putMethod);
}

double ReadDimNumber(const DimStyleBlock& block, const DimFieldLayout& field) {
  if (field.kind == DimFieldKind::kDouble) return std::bit_cast<double>(ReadLittle(block, field.offset, 8));
  return static_cast<double>(ReadLittle(block, field.offset, field.width));
}

bool WriteDimNumber(DimStyleBlock& block, const DimFieldLayout& field, double value) {
  if (field.kind == DimFieldKind::kDouble) {
    WriteLittle(block, field.offset, 8, std::bit_cast<std::uint64_t>(value));
    return true;
  }
  if (field.kind == DimFieldKind::kReserved || field.kind == DimFieldKind::kText) return false;
  // Written as a negated range test so that NaN, which fails every comparison, is refused too. The
  // floor test refuses fractions: a byte field takes 3 but neither 2.5 nor 256.
  if (!(value >= 0 && value <= LargestValue(field.kind)) || value != std::floor(value)) return false;
  WriteLittle(block, field.offset, field.width, static_cast<std::uint64_t>(value));
  return true;
}

std::u16string ReadDimText(const DimStyleBlock& block, const DimFieldLayout& field) {
  std::u16string text;
  // The width bounds the loop, so a field with no terminator is read to its end and no further.
  for (std::size_t unit = 0; unit < field.width / 2u; ++unit) {
    const auto code = static_cast<char16_t>(ReadLittle(block, field.offset + 2 * unit, 2));
    if (code == 0) break;
    text += code;
  }
  return text;
}

void WriteDimText(DimStyleBlock& block, const DimFieldLayout& field, std::u16string_view text) {
  const std::size_t units = field.width / 2u;
  for (std::size_t unit = 0; unit < units; ++unit) {
    // A width of 18 gives 9 units: at most 8 from the text, then zeros. Filling the rest with
    // zeros clears what a longer earlier text left behind, which SameField would otherwise see as
    // a difference.
    const char16_t code = unit + 1 < units && unit < text.size() ? text[unit] : u'\0';
    WriteLittle(block, field.offset + 2 * unit, 2, code);
  }
}

namespace {

DimStyleBlock FreshDimStyleBlock() {
  DimStyleBlock block{};
  // The lookup is dereferenced without a test, so each name set here must stay in the field table.
  // Fields not set keep the zero the block starts with.
  const auto set = [&block](const char* name, double value) { WriteDimNumber(block, *DimFieldNamed(name), value); };
  set("UnitMode", 1);
  set("LinearFormat", 1);
  for (const char* precision : {"LinearPrecision1", "LinearPrecision2", "SecondaryPrecision1", "SecondaryPrecision2",
                                "AngularPrecision", "AngularPrecision1", "AngularPrecision2"}) {
    set(precision, 3);
  }
  set("AngularFormat", 1);
  set("TextValue1", 3.5);
  set("Terminator1", 6);
  set("Terminator2", 6);
  set("GeneralMode", 1);
  return block;
}

}  // namespace

// Every dimension starts from it: a copy, not the fields looked up by name again.
DimStyleBlock NewDimStyleBlock() {
  static const DimStyleBlock fresh = FreshDimStyleBlock();
  return fresh;
}

nlohmann::json SaveDimStyleBlock(const DimStyleBlock& block) {
  static const DimStyleBlock fresh = NewDimStyleBlock();
  nlohmann::json saved(nlohmann::json::value_t::object);
  if (block == fresh) return saved;  // most dimensions keep a new style's parameters
  for (const DimFieldLayout& field : kDimStyleFields) {
    // Only differences are written, so a saved record takes its other fields from whatever
    // NewDimStyleBlock returns when it is loaded; changing those starting values changes what
    // existing records mean.
    if (SameField(block, fresh, field)) continue;
    switch (field.kind) {
      case DimFieldKind::kReserved:
        saved[ReservedKey(field)] = Hex(block, field);
        break;
      case DimFieldKind::kText:
        saved[field.name] = platform::Utf16ToUtf8(ReadDimText(block, field));
        break;
      case DimFieldKind::kDouble:
        saved[field.name] = ReadDimNumber(block, field);
        break;
      default:
        // Converted to an integer so that the JSON holds 3 rather than 3.0.
        saved[field.name] = static_cast<std::int64_t>(ReadDimNumber(block, field));
        break;
    }
  }
  return saved;
}

bool LoadDimStyleBlock(const nlohmann::json& saved, DimStyleBlock* block, std::string* error) {
  if (!saved.is_object()) {
    *error = "'record' must be an object of dimension parameters by name";
    return false;
  }
  // The fields go into this copy, and the caller's block is assigned only after the last one fits,
  // so a failed load leaves it as it was.
  DimStyleBlock read = NewDimStyleBlock();
  for (const auto& [key, value] : saved.items()) {
    const DimFieldLayout* field = DimFieldNamed(key);
    if (field == nullptr) {
      for (const DimFieldLayout& reserved : kDimStyleFields) {
        // DimFieldNamed cannot find reserved fields, so their keys are rebuilt from the table and
        // compared.
        if (reserved.kind == DimFieldKind::kReserved && key == ReservedKey(reserved)) field = &reserved;
      }
    }
    if (field == nullptr) {
      *error = "'record' has no dimension parameter '" + key + "'";
      return false;
    }
    bool fits = false;
    if (field->kind == DimFieldKind::kReserved) {
      // The type is tested before the value is fetched, because the JSON library throws when a
      // string is asked of another type.
      fits = value.is_string() && ReadHex(value.get<std::string>(), *field, &read);
    } else if (field->kind == DimFieldKind::kText) {
      // Room for the terminator: a longer text is not one this block saved.
      const std::u16string text = value.is_string() ? platform::Utf8ToUtf16(value.get<std::string>()) : u"";
      fits = value.is_string() && text.size() < field->width / 2u;
      if (fits) WriteDimText(read, *field, text);
    } else {
      // JSON true and false are not numbers, so a flag must be saved as 0 or 1, which is how
      // SaveDimStyleBlock writes it.
      fits = value.is_number() && WriteDimNumber(read, *field, value.get<double>());
    }
    if (!fits) {
      *error = "'record': '" + key + "' holds a value its field cannot take";
      return false;
    }
  }
  *block = read;
  return true;
}

}  // namespace host
