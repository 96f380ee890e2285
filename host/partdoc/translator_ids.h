// Class identifiers of the outside translators the host installs beside the
// part exchange, which the exchange creates by identifier.
#pragma once

#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID CLSID_SatFileReader = MakeGuid("{12142C85-BEF1-484E-9DA6-388CEA1245E5}");
inline constexpr CLSID CLSID_SatFileWriter = MakeGuid("{3187DCD4-7E85-4F88-AA1A-531C538A9F3E}");
inline constexpr CLSID CLSID_StlFileWriter = MakeGuid("{A3E2B774-7594-4E43-B468-296A69CF3570}");

}  // namespace host
