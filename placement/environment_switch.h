// Machine-wide switches of the running application's active environment:
// values under its "CmdInfo" key in the registry.
#pragma once

// Whether the environment's "CmdInfo" key holds a value of that name (of any
// type and size). A missing application, environment, key or value: false.
bool EnvironmentCmdInfoHasValue(const char* name);
