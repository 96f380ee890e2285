// The fill and area symbologies as document styles: their values, the
// colour they give, and the users they count.
#include "host/styles/fill_style.h"

#include "host/basekit/failure_injection.h"
#include "host/styles/fill_style_ids.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/style_user.h"

namespace host {

// Gives elements a fill colour from a shared style object. AddUser hands the style to the element,
// Inside() answers the colour and UserJoined moves the user count that IsInUse reports. A fill
// symbology holds its own colour, while an area symbology keeps a reference to one and reads the
// colour through it.
template <class Specific>
HRESULT FillStyleBase<Specific>::IsInUse(LONG* inUse) {
  if (inUse == nullptr) return E_POINTER;
  *inUse = users_ > 0 ? 1 : 0;
  return S_OK;
}

template <class Specific>
HRESULT FillStyleBase<Specific>::AddUser(IUnknown* element) {
  if (const HRESULT injected = InjectedFailure("IZStyleUsers::AddUser"); FAILED(injected)) return injected;
  StyleUser* user = StyleUserOf(element);
  if (user == nullptr) return E_INVALIDARG;
  user->UseFill(this);
  return S_OK;
}

// The member templates are defined in this source file, so both bases must be instantiated here
// for other sources to link.
template class FillStyleBase<IZFillSymbology>;
template class FillStyleBase<IZAreaSymbology>;

HRESULT FillSymbologyStyle::SetColour(COLORREF colour) {
  // Only the low 24 bits are kept: 0xFF0000FF is stored as 0x0000FF, not refused.
  colour_ = colour & 0xFFFFFF;
  return S_OK;
}

HRESULT FillSymbologyStyle::SetValueKind(LONG kind) { return kind == kLineStyleValueKind ? S_OK : E_INVALIDARG; }

HRESULT FillSymbologyStyle::Set(const FillValues* values) {
  if (const HRESULT injected = InjectedFailure("IZFillSymbology::Set"); FAILED(injected)) return injected;
  return values != nullptr ? SetColour(values->colour) : E_POINTER;
}

HRESULT FillSymbologyStyle::Get(IUnknown** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  return S_FALSE;
}

HRESULT FillSymbologyStyle::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = kFillSymbologyClass;
  return S_OK;
}

HRESULT AreaSymbologyStyle::SetFillKind(LONG kind) {
  if (kind != kSolidAreaFill) return E_INVALIDARG;
  kind_ = kind;
  return S_OK;
}

HRESULT AreaSymbologyStyle::SetFrom(IUnknown* symbology) {
  if (const HRESULT injected = InjectedFailure("IZSymbology::SetFrom"); FAILED(injected)) return injected;
  ComPtr<IZHostFillStyle> fill = QueryPtr<IZHostFillStyle>(symbology);
  // An area style also answers IZHostFillStyle, so the second query is what keeps an area from
  // standing on another area or on itself.
  if (!fill || !QueryPtr<IZFillSymbology>(symbology)) return E_INVALIDARG;
  source_ = std::move(fill);
  return S_OK;
}

HRESULT AreaSymbologyStyle::Get(IUnknown** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = source_ ? ComPtr<IZHostFillStyle>(source_).Detach() : nullptr;
  return *parent != nullptr ? S_OK : S_FALSE;
}

HRESULT AreaSymbologyStyle::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = kAreaSymbologyClass;
  return S_OK;
}

std::optional<COLORREF> AreaSymbologyStyle::Inside() {
  // The kind starts at 0, so both SetFillKind and SetFrom must have succeeded before there is a
  // colour. It is read from the source at each call, so a later SetColour there shows here.
  return kind_ == kSolidAreaFill && source_ ? source_->Inside() : std::nullopt;
}

}  // namespace host
