// The last-error value: per thread, as on the original platform, although the
// system runs on one thread; a thread_local keeps a stray worker from
// overwriting the user-interface thread's error.
#include "platform/win32/errors.h"

namespace {
thread_local DWORD lastError = 0;
}

void SetLastError(DWORD error) { lastError = error; }

DWORD GetLastError() { return lastError; }
