// The classes the host serves for part exchange: the part-data list and the
// three outside translators (SAT reader, SAT writer, STL writer). Serving
// them also installs each translator's registration, under which the
// exchange finds the translator's folder and its option file.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

namespace host {

// The registry key of an installed translator, below HKEY_LOCAL_MACHINE,
// for a class identifier in its braced text form.
std::string TranslatorRegistryKey(const std::string& clsidText);

// Registers the class objects and the translators' keys; the cookies are
// for RevokePartExchangeClasses.
std::vector<DWORD> ServePartExchangeClasses();
void RevokePartExchangeClasses(const std::vector<DWORD>& cookies);

}  // namespace host
