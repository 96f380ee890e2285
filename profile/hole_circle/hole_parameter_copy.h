// Copying a hole's parameters from one holder to another, property 1 to 16
// in order, as the hole circle command hands them to the options and back.
#pragma once

#include "host/partdoc/iz_hole_parameters.h"

// The first failure of a read or a write is answered; what went before stays copied.
HRESULT CopyHoleParameters(IZHoleParameters* from, IZHoleParameters* to);
