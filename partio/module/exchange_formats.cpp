// Registering the formats while the library's static data is initialised.
#include "partio/module/exchange_formats.h"

#include "host/partdoc/exchange_formats.h"

namespace partio {
namespace {

// Registers the exchange formats during static initialisation and keeps the three ids the
// converter compares against; these other names are registered without keeping their ids.
constexpr const char* kOtherFormats[] = {"AcisGeom",    "VTRLGType2d",      "VTRLGType3d",
                                         "AutoCADVTRL", "MicrostationVTRL"};

ExchangeFormats RegisterFormats() {
  const ExchangeFormats formats{host::ExchangeFormat(host::kPartDocumentFormat),
                                host::ExchangeFormat(host::kAcisBodyFormat), host::ExchangeFormat(host::kStlFormat)};
  for (const char* name : kOtherFormats) host::ExchangeFormat(name);
  return formats;
}

// Initialised before the library's functions are called from outside; static initialisers in other
// files must not rely on Formats().
const ExchangeFormats registered = RegisterFormats();

}  // namespace

const ExchangeFormats& Formats() { return registered; }

}  // namespace partio
