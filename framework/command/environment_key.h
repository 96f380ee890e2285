// Where the running application keeps the machine-wide options of an
// environment in the registry, shared by the commands that read them.
#pragma once

#include <string>

// The programmatic identifier of the running application; empty when it has
// none, and the per-environment options then do not apply.
std::string ApplicationProgId();

// The environment's key under HKEY_LOCAL_MACHINE.
std::string EnvironmentKeyPath(const std::string& application, const std::string& environment);
