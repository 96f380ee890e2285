// Listing, finding and making the named line styles of a document.
#include "host/styles/style_table.h"

#include "host/basekit/failure_injection.h"
#include "host/styles/variant_enumerator.h"

namespace host {

bool IsStyleName(std::string_view name) {
  if (name.empty() || name.size() > 260) return false;
  for (const char each : name) {
    // The cast matters where char is signed: bytes of 0x80 and up, which make up every non-ASCII
    // UTF-8 character, would be negative there, fall below 0x20 and be refused as control
    // characters.
    if (static_cast<unsigned char>(each) < 0x20 || each == 0x7F) return false;
  }
  return true;
}

HRESULT StyleTable::Enumerate(IEnumVARIANT** styles) {
  if (const HRESULT injected = InjectedFailure("IZStyleTable::Enumerate"); FAILED(injected)) return injected;
  if (styles == nullptr) return E_POINTER;
  std::vector<ComPtr<IUnknown>> objects;
  // The enumerator gets a list of its own in table order, so adding styles or clearing the table
  // later does not change what it walks.
  for (const ComPtr<LineStyle>& style : styles_) objects.push_back(ComPtr<IUnknown>::Share(style->Unknown()));
  *styles = DispatchEnumerator::Create(std::move(objects)).Detach();
  return S_OK;
}

HRESULT StyleTable::Create(const OLECHAR* name, const OLECHAR* basedOn, IUnknown** style) {
  if (const HRESULT injected = InjectedFailure("IZStyleTable::Create"); FAILED(injected)) return injected;
  if (name == nullptr || style == nullptr) return E_POINTER;
  *style = nullptr;
  ElementStyle look;
  if (basedOn != nullptr) {
    const LineStyle* base = Find(platform::Utf16ToUtf8(basedOn));
    if (base == nullptr) return E_INVALIDARG;
    look = base->Look();
  }
  // Copying the base's look replaces the whole struct, name included, so the new name has to be
  // set after it.
  look.name = platform::Utf16ToUtf8(name);
  // This reference is separate from the one in styles_; Detach passes it to the caller, who has to
  // release it.
  ComPtr<LineStyle> made = Add(look);
  if (!made) return E_INVALIDARG;
  made->SetBasedOn(basedOn);
  *style = made.Detach()->Unknown();
  return S_OK;
}

LineStyle* StyleTable::Find(std::string_view name) const {
  for (const ComPtr<LineStyle>& style : styles_) {
    if (style->name() == name) return style.Get();
  }
  return nullptr;
}

ComPtr<LineStyle> StyleTable::Add(const ElementStyle& look) {
  // Refusing a taken name keeps names unique, so the first match in Find is also the only one.
  if (!IsStyleName(look.name) || Find(look.name) != nullptr) return {};
  ComPtr<LineStyle> style = LineStyle::CreateNamed(look);
  styles_.push_back(style);
  return style;
}

}  // namespace host
