// What the main frame's look asks of pictures on ribbons: large buttons and
// coloured buttons, each a flag.
#pragma once

#include "platform/win32/types.h"

// Both flags are 0 in this host: small, plain pictures.
void GetCustomFrame(BOOL* largeButtons, BOOL* colorButtons);
