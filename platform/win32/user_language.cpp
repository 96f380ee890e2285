// The headless desktop's user language.
#include "platform/win32/user_language.h"

LANGID GetUserDefaultLangID() { return MAKELANGID(0x09, 0x01); }
