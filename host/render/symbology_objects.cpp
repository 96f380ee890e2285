// The symbology objects of temporary graphics and the look they give.
#include "host/render/symbology_objects.h"

#include <algorithm>
#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/styles/iz_line_style.h"

namespace host {

// Line and fill symbologies store what their setters are given and hand it out as one
// SymbologyLook, which LookOf reads from any reference that answers IZHostSymbology. A PixelDash
// checks its lengths once, in Set, so a LineSymbology passes them on unchecked. A setter that
// refuses a value returns before storing, so the earlier one stays.
SymbologyLook LookOf(IUnknown* symbology) {
  ComPtr<IZHostSymbology> own = QueryPtr<IZHostSymbology>(symbology);
  return own ? own->Look() : SymbologyLook{};
}

HRESULT PixelDash::Set(const DashPatternRecord* pattern) {
  if (const HRESULT injected = InjectedFailure("IZColor::Set"); FAILED(injected)) return injected;
  if (pattern == nullptr) return E_POINTER;
  // The count is tested before the span is built, because a negative LONG cast to size_t would
  // become a huge length.
  if (pattern->kind != kPixelDashKind || pattern->count < 1 || pattern->count > kMaxDashLengths ||
      pattern->lengths == nullptr) {
    return E_INVALIDARG;
  }
  const std::span<const double> given(pattern->lengths, static_cast<std::size_t>(pattern->count));
  const bool usable = std::all_of(given.begin(), given.end(), [](double length) {
    return std::isfinite(length) && length != 0.0;
  });
  // Lengths {6, -3} pass; {-6, -3} are finite and nonzero but fail here, since nothing would be
  // drawn.
  if (!usable || std::none_of(given.begin(), given.end(), [](double length) { return length > 0.0; })) {
    return E_INVALIDARG;
  }
  // The lengths are copied, so the caller's array may go after the call. Lengths() gives a span
  // over this vector, so a look read earlier must not be used after another Set.
  lengths_.assign(given.begin(), given.end());
  return S_OK;
}

template <class Specific>
HRESULT SymbologyBase<Specific>::Get(IUnknown** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  return S_FALSE;
}

template <class Specific>
HRESULT SymbologyBase<Specific>::SetColour(COLORREF colour) {
  // Only the low 24 bits stay: 0x02FF8000 is stored as 0xFF8000.
  colour_ = colour & 0xFFFFFF;
  return S_OK;
}

template <class Specific>
HRESULT SymbologyBase<Specific>::SetValueKind(LONG kind) {
  return kind == kLineStyleValueKind ? S_OK : E_INVALIDARG;
}

// The member templates are defined in this file only, so both bases are instantiated here for
// other files to link against.
template class SymbologyBase<IZLineSymbology>;
template class SymbologyBase<IZFillSymbology>;

HRESULT LineSymbology::SetWidth(double pixels) {
  if (!std::isfinite(pixels) || pixels < 0.0) return E_INVALIDARG;
  width_ = pixels;
  return S_OK;
}

HRESULT LineSymbology::SetDash(IUnknown* dash) {
  if (const HRESULT injected = InjectedFailure("IZLineSymbology::SetDash"); FAILED(injected)) return injected;
  if (dash == nullptr) {
    dash_.Reset();
    return S_OK;
  }
  ComPtr<IZHostDash> pixels = QueryPtr<IZHostDash>(dash);
  // An object without IZHostDash is refused and the former dash stays; only null clears it.
  if (!pixels) return E_INVALIDARG;
  dash_ = pixels;
  return S_OK;
}

SymbologyLook LineSymbology::Look() {
  SymbologyLook look{colour_, width_, false, {}};
  if (dash_) look.dash = dash_->Lengths();
  return look;
}

HRESULT FillSymbology::Set(const FillValues* values) {
  return values != nullptr ? SetColour(values->colour) : E_POINTER;
}

SymbologyLook FillSymbology::Look() { return SymbologyLook{colour_, 1.0, true, {}}; }

}  // namespace host
