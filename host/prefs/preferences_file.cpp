// Reading and writing the preferences file. Every value is written with its
// type, so that a value read back has the type it was stored with.
#include "host/prefs/preferences_file.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "host/prefs/ordered_json_reader.h"
#include "platform/file_replace.h"

namespace host {
namespace {
using Json = nlohmann::ordered_json;

// Carries the preference stores to JSON and back through three levels: stores, their sections, and
// the typed values under each key. Saving walks the stores down to PreferenceValueToJson and hands
// the finished text to ReplaceFileWith; loading parses the text, clears the stores and fills them
// through PreferenceValueFromJson. Failures inside a load travel up as strings, an empty one
// meaning success, and the callers add the section, key and store to them. The type names serve
// both directions, so renaming one makes values in existing files unreadable.
struct TypeName {
  VARTYPE type;
  const char* name;
};
// A type added here also needs its own case in both switches below, because their default branches
// treat the value as a BSTR.
constexpr TypeName kTypeNames[] = {
    {VT_BOOL, "BOOL"}, {VT_I2, "I2"}, {VT_I4, "I4"}, {VT_R4, "R4"}, {VT_R8, "R8"}, {VT_BSTR, "BSTR"},
};

const char* NameOfType(VARTYPE type) {
  for (const TypeName& each : kTypeNames) {
    if (each.type == type) return each.name;
  }
  return nullptr;
}

std::optional<VARTYPE> TypeOfName(const std::string& name) {
  for (const TypeName& each : kTypeNames) {
    if (name == each.name) return each.type;
  }
  return std::nullopt;
}

// JSON has no infinities or NaN; they are written as words.
nlohmann::json RealToJson(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

// Whole numbers are accepted too, so 3 reads as 3.0. Comparing JSON of another kind with a word is
// simply false, so a bool, an object or an unknown text ends as nullopt.
std::optional<double> RealFromJson(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (value == "inf") return std::numeric_limits<double>::infinity();
  if (value == "-inf") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

// Goes by how the number is written: 3.0 is held as a float and refused, although it is whole.
bool IsIntegerIn(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
  return value.is_number_integer() && value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
}

}  // namespace

nlohmann::json PreferenceValueToJson(const VARIANT& value) {
  nlohmann::json out = {{"type", NameOfType(value.vt)}};
  switch (value.vt) {
    case VT_BOOL:
      // The system stores true as 1, automation as -1: the number is kept.
      if (value.boolVal == VARIANT_TRUE || value.boolVal == VARIANT_FALSE) {
        out["value"] = value.boolVal == VARIANT_TRUE;
      } else {
        out["value"] = value.boolVal;
      }
      break;
    case VT_I2: out["value"] = value.iVal; break;
    case VT_I4: out["value"] = value.lVal; break;
    // Widening a float to double is exact, so the cast back on reading restores the same float:
    // 0.1f is written as 0.10000000149011612, not 0.1.
    case VT_R4: out["value"] = RealToJson(value.fltVal); break;
    case VT_R8: out["value"] = RealToJson(value.dblVal); break;
    default: out["value"] = platform::BstrToUtf8(value.bstrVal); break;
  }
  return out;
}

std::string PreferenceValueFromJson(const nlohmann::json& entry, VARIANT* out) {
  // The members must be known to exist before they are indexed, since operator[] on a const JSON
  // object does not allow for a missing key.
  if (!entry.is_object() || !entry.contains("type") || !entry.contains("value") || !entry["type"].is_string()) {
    return "each value needs a \"type\" and a \"value\"";
  }
  const auto type = TypeOfName(entry["type"].get<std::string>());
  if (!type) return "the type must be BOOL, I2, I4, R4, R8 or BSTR";
  const nlohmann::json& value = entry["value"];
  // Set before the value is checked, so a refused entry leaves the type in place with the payload
  // the caller passed in. The caller should therefore start from a zeroed VARIANT, so that
  // clearing a refused BSTR meets a null pointer.
  out->vt = *type;
  switch (*type) {
    case VT_BOOL:
      if (value.is_boolean()) {
        // true becomes -1, while a stored 1 takes the number branch and stays 1. A -1 written as a
        // number gives VARIANT_TRUE as well, and is saved as true the next time.
        out->boolVal = value.get<bool>() ? VARIANT_TRUE : VARIANT_FALSE;
      } else if (IsIntegerIn(value, -32768, 32767)) {
        out->boolVal = value.get<VARIANT_BOOL>();
      } else {
        return "a BOOL value must be true, false or a whole number from -32768 to 32767";
      }
      return {};
    case VT_I2:
      if (!IsIntegerIn(value, -32768, 32767)) return "an I2 value must be a whole number from -32768 to 32767";
      out->iVal = value.get<SHORT>();
      return {};
    case VT_I4:
      if (!IsIntegerIn(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max())) {
        return "an I4 value must be a whole number that fits 32 bits";
      }
      out->lVal = value.get<LONG>();
      return {};
    case VT_R4:
    case VT_R8: {
      const auto real = RealFromJson(value);
      if (!real) return "a real value must be a number";
      if (*type == VT_R8) {
        out->dblVal = *real;
      } else {
        out->fltVal = static_cast<float>(*real);
      }
      return {};
    }
    default:
      if (!value.is_string()) return "a BSTR value must be a text";
      out->bstrVal = platform::BstrFromUtf8(value.get<std::string>());
      return out->bstrVal != nullptr ? std::string() : std::string("out of memory");
  }
}

namespace {

// Stops at the first bad entry and leaves what it had already filled in the store; LoadPreferences
// clears that away.
std::string LoadStore(const Json& sections, PreferenceStore& store) {
  if (!sections.is_object()) return "a store must be an object of sections";
  for (const auto& [name, values] : sections.items()) {
    if (name.empty()) return "a section needs a name";
    if (!values.is_object()) return "section '" + name + "' must be an object of values";
    PreferenceSection* section = store.Open(platform::Utf8ToUtf16(name));
    for (const auto& [key, entry] : values.items()) {
      VARIANT value{};
      // The entry is converted because the file is parsed as ordered JSON, while the value
      // functions take the plain kind.
      std::string reason = PreferenceValueFromJson(nlohmann::json(entry), &value);
      if (reason.empty() && (key.empty() || FAILED(section->values().Set(platform::Utf8ToUtf16(key), value)))) {
        reason = "a value needs a key";
      }
      // Comes before the return so that a BSTR allocated for this entry is released on both
      // success and failure.
      VariantClear(&value);
      if (!reason.empty()) return "section '" + name + "', key '" + key + "': " + reason;
    }
  }
  return {};
}

// Moves a damaged file aside, so that the defaults written at exit do not
// take the user's settings with it; says where it went.
std::string KeepDamagedFile(const std::string& path) {
  std::string kept = path + ".damaged";
  std::error_code failure;
  // An error from exists answers false and so ends the search; rename then sets the error code
  // afresh, and only its own outcome is reported.
  for (int copy = 2; std::filesystem::exists(kept, failure); ++copy) kept = path + ".damaged-" + std::to_string(copy);
  std::filesystem::rename(path, kept, failure);
  if (failure) return "; the damaged file could not be kept aside (" + failure.message() + ")";
  return "; the damaged file is kept as " + kept;
}

}  // namespace

std::string PreferencesFilePath() {
  // An empty variable counts as unset. The path is taken as it stands, without the absolute-path
  // test the two folders below must pass.
  if (const char* chosen = std::getenv("SKETCH_HOST_PREFERENCES"); chosen != nullptr && *chosen != '\0') return chosen;
  std::filesystem::path folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    folder = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    folder = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return (folder / "sketch-host" / "preferences.json").string();
}

nlohmann::ordered_json SavePreferences(const PreferenceStores& stores) {
  // A store is known only by its position in this list, so the order must stay the same between
  // saving and loading.
  Json list = Json::array();
  for (const auto& store : stores.stores) {
    Json sections = Json::object();
    for (const PreferenceStore::Section& each : store->sections()) {
      Json values = Json::object();
      for (const PreferenceValues::Entry& entry : each.section->values().entries()) {
        // Keys are unique already: appending spares the ordered object its search.
        values.get_ref<Json::object_t&>().emplace_back(platform::Utf16ToUtf8(entry.key),
                                                       Json(PreferenceValueToJson(entry.value)));
      }
      // Appended without a search as well, which relies on section names being unique within a
      // store.
      sections.get_ref<Json::object_t&>().emplace_back(platform::Utf16ToUtf8(each.name), std::move(values));
    }
    list.push_back(std::move(sections));
  }
  // The inner braces pair a string with a value, which the library reads as an object with one
  // member rather than as an array.
  return Json{{"stores", std::move(list)}};
}

bool LoadPreferences(const nlohmann::ordered_json& file, PreferenceStores& stores, std::string* error) {
  stores.Clear();
  std::string reason;
  if (!file.is_object() || !file.contains("stores") || !file["stores"].is_array() ||
      file["stores"].size() != stores.stores.size()) {
    reason = "the file must hold \"stores\", a list of three stores";
  }
  for (std::size_t i = 0; reason.empty() && i < stores.stores.size(); ++i) {
    reason = LoadStore(file["stores"][i], *stores.stores[i].Get());
    // Counted from 1 for the reader: a fault in the first store reads "store 1: section 'a', key
    // 'b': ...".
    if (!reason.empty()) reason = "store " + std::to_string(i + 1) + ": " + reason;
  }
  if (reason.empty()) return true;
  // Stores before the faulty one are already filled by now, so all are emptied again rather than
  // left half loaded.
  stores.Clear();
  if (error != nullptr) *error = reason;
  return false;
}

bool LoadPreferencesFile(const std::string& path, PreferenceStores& stores, std::string* error) {
  stores.Clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Closed before parsing, so that the file is no longer open here if it has to be renamed.
  in.close();
  const Json file = ReadOrderedJson(text);
  // Stays as the reason when parsing fails, because LoadPreferences is then not called to replace
  // it.
  std::string reason = "not a JSON file";
  if (!file.is_discarded() && LoadPreferences(file, stores, &reason)) return true;
  if (error != nullptr) *error = path + ": " + reason + KeepDamagedFile(path);
  return false;
}

bool SavePreferencesFile(const std::string& path, const PreferenceStores& stores, std::string* error) {
  std::error_code ignored;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A failure here is not reported by itself; the write that follows decides the result.
  if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
  std::string reason;
  // The whole text is built before ReplaceFileWith is called, so the stores are fully converted
  // before the existing file is touched.
  if (platform::ReplaceFileWith(path, SavePreferences(stores).dump(2) + "\n", &reason)) return true;
  if (error != nullptr) *error = "cannot write the preferences file " + path + ": " + reason;
  return false;
}

}  // namespace host
