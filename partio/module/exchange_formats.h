// The clipboard formats of the library, registered by name once per process
// when the library is loaded. All eight names the host's translators know
// are registered; the converter acts on three of them.
#pragma once

#include "platform/win32/types.h"

namespace partio {

struct ExchangeFormats {
  UINT partDocument;  // the host's part document
  UINT acisBodies;    // ACIS bodies in SAT files
  UINT stl;           // triangle meshes in STL files
};

const ExchangeFormats& Formats();

}  // namespace partio
