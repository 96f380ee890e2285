// The double-byte table of the ANSI page, empty while the page is UTF-8.
#include "platform/win32/double_byte_page.h"

namespace {

std::map<std::pair<BYTE, BYTE>, WCHAR>& Table() {
  static std::map<std::pair<BYTE, BYTE>, WCHAR> table;
  return table;
}

}  // namespace

BOOL IsDBCSLeadByte(BYTE character) {
  const auto& table = Table();
  const auto found = table.lower_bound({character, 0});
  return found != table.end() && found->first.first == character ? TRUE : FALSE;
}

namespace platform {

void SetDoubleByteTable(std::map<std::pair<BYTE, BYTE>, WCHAR> table) { Table() = std::move(table); }

WCHAR DoubleByteCharacter(BYTE lead, BYTE trail) {
  const auto found = Table().find({lead, trail});
  return found != Table().end() ? found->second : WCHAR{0};
}

}  // namespace platform
