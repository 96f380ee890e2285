// The names of the result codes automation and COM answer, for logs that a
// person reads: "DISP_E_BADINDEX" rather than its number.
#pragma once

#include <string>

#include "platform/com/hresult.h"

// The code's name, else its "0x" text (ResultText).
std::string ResultName(HRESULT result);
