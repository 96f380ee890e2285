// A named line style's name and the name of the style it was based on: kept
// apart from its look, which its users copy, so that renaming touches
// nothing they hold.
#include "host/basekit/failure_injection.h"
#include "host/styles/line_style.h"
#include "host/styles/style_table.h"

namespace host {

HRESULT LineStyle::SetName(const OLECHAR* name) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::SetName"); FAILED(injected)) return injected;
  if (name == nullptr) return E_POINTER;
  if (!IsNamed()) return E_FAIL;
  const std::string text = platform::Utf16ToUtf8(name);
  if (!IsStyleName(text)) return E_INVALIDARG;
  look_.name = text;
  return S_OK;
}

HRESULT LineStyle::SetBasedOn(const OLECHAR* basedOn) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::SetBasedOn"); FAILED(injected)) return injected;
  if (!IsNamed()) return E_FAIL;
  const std::string text = basedOn != nullptr ? platform::Utf16ToUtf8(basedOn) : std::string();
  if (!text.empty() && !IsStyleName(text)) return E_INVALIDARG;
  basedOn_ = text;
  return S_OK;
}

HRESULT LineStyle::GetBasedOn(BSTR* basedOn) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::GetBasedOn"); FAILED(injected)) return injected;
  if (basedOn == nullptr) return E_POINTER;
  *basedOn = platform::BstrFromUtf8(this->basedOn());
  return *basedOn != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace host
