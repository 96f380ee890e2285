// Globally unique identifiers: class and interface identifiers, their
// registry text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and parsing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Holds a 16-byte identifier and converts its text form into that value, at run time or while
// compiling. ParseGuid checks the length and the dash positions, gathers the hex digits as bytes
// and assembles the fields from them. MakeGuid runs the same parser at compile time, so a source
// literal and a registry string with the same digits give equal values.
struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};
  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16, "a GUID is compared and copied as 16 bytes");

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr const IID& IID_NULL = GUID_NULL;

namespace guid_detail {
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // -1 lies outside the digit values 0 to 15, so ParseGuid can tell a failure by its sign.
  return -1;
}
}  // namespace guid_detail

// Parses "{8-4-4-4-12}" (braces optional, hex digits of either case).
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  constexpr int kDashes[] = {8, 13, 18, 23};
  for (int dash : kDashes) {
    if (text[static_cast<std::size_t>(dash)] != '-') return std::nullopt;
  }
  std::array<std::uint8_t, 16> bytes{};
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '-') {
      ++i;
      continue;
    }
    const int high = guid_detail::HexValue(text[i]);
    // A digit left without a partner at the end counts as invalid, so nothing is read past the
    // text.
    const int low = i + 1 < text.size() ? guid_detail::HexValue(text[i + 1]) : -1;
    if (high < 0 || low < 0 || out >= bytes.size()) return std::nullopt;
    bytes[out++] = static_cast<std::uint8_t>(high * 16 + low);
    i += 2;
  }
  GUID guid;
  // The text gives the most significant digits first, and the shifts keep that order on any
  // machine: bytes 00 02 04 01 become Data1 0x00020401.
  guid.Data1 = (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
               (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  for (std::size_t i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return guid;
}

// For identifiers written in the source: a malformed literal fails to compile.
consteval GUID MakeGuid(std::string_view text) {
  const auto guid = ParseGuid(text);
  if (!guid) throw "malformed GUID literal";
  return *guid;
}

// Upper-case registry form with braces.
std::string GuidToString(const GUID& guid);
