// Feeds arbitrary bytes to the preference file reader, and whatever it
// accepts back through the writer: a damaged file must be refused with a
// reason, never crash, hang or leak, and a saved file must read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/prefs/ordered_json_reader.h"
#include "host/prefs/preferences_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::ordered_json file = host::ReadOrderedJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (file.is_discarded()) return 0;
  host::PreferenceStores stores;
  std::string error;
  if (!host::LoadPreferences(file, stores, &error)) return 0;
  const std::string saved = host::SavePreferences(stores).dump(2);
  host::PreferenceStores again;
  if (!host::LoadPreferences(host::ReadOrderedJson(saved), again, &error)) __builtin_trap();
  if (host::SavePreferences(again).dump(2) != saved) __builtin_trap();
  return 0;
}
