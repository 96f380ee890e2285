// The file that keeps the application's preference stores between runs:
// where it lives, and its JSON form with every value's type.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "host/prefs/preference_store.h"

namespace host {

// SKETCH_HOST_PREFERENCES when set, else preferences.json in the
// "sketch-host" folder of the user's configuration folder (XDG_CONFIG_HOME
// when it is an absolute path, else ~/.config); empty when no home is known.
std::string PreferencesFilePath();

// One value as preference files keep it, {"type": "I4", "value": 3}: the
// type is kept so that a value read back has the type it was stored with.
nlohmann::json PreferenceValueToJson(const VARIANT& value);
// The value of such an entry, or the reason it is not one (empty when it
// is). A BSTR comes back allocated; the caller clears the VARIANT.
std::string PreferenceValueFromJson(const nlohmann::json& entry, VARIANT* out);

nlohmann::ordered_json SavePreferences(const PreferenceStores& stores);
// Replaces what the stores hold with the file's content. A damaged content
// leaves the stores empty and answers false with the reason.
bool LoadPreferences(const nlohmann::ordered_json& file, PreferenceStores& stores, std::string* error);

// A missing file is no error: the stores start empty. A damaged one is moved
// aside to PATH.damaged (PATH.damaged-2 ... when taken), as the reason says.
bool LoadPreferencesFile(const std::string& path, PreferenceStores& stores, std::string* error);
// Creates the file's folder when needed.
bool SavePreferencesFile(const std::string& path, const PreferenceStores& stores, std::string* error);

}  // namespace host
