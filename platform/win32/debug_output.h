// Text a library writes for a debugger attached to the process. There is no
// debugger here, so each line becomes a trace event of kind "debug" that a
// test or the host program's log can read.
#pragma once

void OutputDebugStringA(const char* text);
