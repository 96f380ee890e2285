// Resource keys and the small lookups of the resource data.
#include "platform/win32/resource_set.h"

#include <cctype>
#include <charconv>

namespace platform {

// Turns resource names into the map keys of a ResourceSet and back, so that one resource has one
// spelling. ResourceKeyOf uses ResourceNumberOf to spot a "#n" text and ResourceKey to write the
// number again.
std::string ResourceKey(WORD number) { return "#" + std::to_string(number); }

std::optional<WORD> ResourceNumberOf(std::string_view key) {
  if (key.size() < 2 || key.front() != '#') return std::nullopt;
  unsigned value = 0;
  const char* end = key.data() + key.size();
  const auto [stop, failure] = std::from_chars(key.data() + 1, end, value);
  // The number must fill the rest of the key: "#12a" stops early and counts as a text name.
  if (failure != std::errc() || stop != end || value > 0xFFFF) return std::nullopt;
  return static_cast<WORD>(value);
}

std::optional<std::string> ResourceKeyOf(const char* name) {
  if (name == nullptr) return std::nullopt;
  if (IS_INTRESOURCE(name)) return ResourceKey(static_cast<WORD>(reinterpret_cast<UINT_PTR>(name)));
  std::string key(name);
  if (key.empty()) return std::nullopt;
  // Respelling drops leading zeros, so "#0131" finds the same resource as 131.
  if (const auto number = ResourceNumberOf(key)) return ResourceKey(*number);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

const DialogControl* DialogTemplate::FindControl(int id) const {
  for (const DialogControl& control : controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

}  // namespace platform
