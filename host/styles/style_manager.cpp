// The style manager's finding, naming, activating and making of styles.
#include "host/styles/style_manager.h"

#include <algorithm>
#include <cstring>

#include "host/basekit/failure_injection.h"
#include "host/comkit/object_enumerator.h"
#include "host/styles/pattern_value.h"
#include "host/styles/style_ids.h"
#include "platform/win32/errors.h"

namespace host {
namespace {

// The line styles are the one style type the host has; callers name it by
// its type, its symbology class or the class of its named styles.
bool NamesLineStyles(const GUID* type) {
  // A null type names no style type, so callers that test with these helpers answer it with
  // E_INVALIDARG.
  return type != nullptr && (*type == kLineStyleType || *type == kLineSymbologyClass || *type == kNamedLineStyleClass);
}

bool NamesDimensionStyles(const GUID* type) { return type != nullptr && *type == kDimensionStyleType; }

// ERROR_INSUFFICIENT_BUFFER is 122, or 0x7A, which makes this 0x8007007A, the usual HRESULT form
// of that Windows error.
constexpr HRESULT kBufferTooSmall = MakeResult(0x80070000u | static_cast<std::uint32_t>(ERROR_INSUFFICIENT_BUFFER));

}  // namespace

ComPtr<StyleManager> StyleManager::Create() {
  ComPtr<StyleManager> manager = ComPtr<StyleManager>::Adopt(new StyleManager);
  manager->Reset();
  return manager;
}

// The table is emptied and filled again but stays the same object, so references to it remain
// good. HasStylesOfItsOwn compares a document with the look made here to decide whether its styles
// need saving, so the two must change together.
void StyleManager::Reset() {
  table_->Clear();
  dimensionStyles_.clear();
  activeDimension_.Reset();
  ElementStyle look;
  look.name = kDefaultLineStyleName;
  activeLine_ = table_->Add(look);
}

// A style found is returned with a reference of its own, which the caller must release. An unknown
// name, a null name and an unknown class all give E_INVALIDARG; only a null output gives
// E_POINTER.
HRESULT StyleManager::FindStyleByName(const OLECHAR* name, const GUID* styleClass, IUnknown** style) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::FindStyleByName"); FAILED(injected)) return injected;
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  if (name != nullptr && NamesDimensionStyles(styleClass)) {
    DimensionStyle* dimensionStyle = FindDimensionStyle(platform::Utf16ToUtf8(name));
    if (dimensionStyle == nullptr) return E_INVALIDARG;
    *style = ComPtr<DimensionStyle>::Share(dimensionStyle).Detach()->Unknown();
    return S_OK;
  }
  if (name == nullptr || !NamesLineStyles(styleClass)) return E_INVALIDARG;
  LineStyle* found = table_->Find(platform::Utf16ToUtf8(name));
  if (found == nullptr) return E_INVALIDARG;
  *style = ComPtr<LineStyle>::Share(found).Detach()->Unknown();
  return S_OK;
}

// Can be called twice, first with a null buffer to learn the size and then with room for the name.
// Sizes count UTF-8 bytes and the closing zero, so "Normal" needs 7. With a size of 6 nothing is
// copied, the size becomes 7 and the call fails. A derived line style answers with the name of its
// named style.
HRESULT StyleManager::GetStyleName(IUnknown* style, char* buffer, LONG* size) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::GetStyleName"); FAILED(injected)) return injected;
  if (size == nullptr) return E_POINTER;
  const LineStyle* found = LineStyleOf(style);
  const DimensionStyle* dimensionStyle = found == nullptr ? DimensionStyleOf(style) : nullptr;
  if (found == nullptr && dimensionStyle == nullptr) return E_INVALIDARG;
  const std::string& name = found != nullptr ? found->name() : dimensionStyle->name();
  const LONG needed = static_cast<LONG>(name.size() + 1);
  if (buffer == nullptr) {
    *size = needed;
    return S_OK;
  }
  if (*size < needed) {
    *size = needed;
    return kBufferTooSmall;
  }
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  *size = needed;
  return S_OK;
}

// The active line style may be a derived one and is returned as such, not as its named parent.
// Having no active dimension style is normal for a new document and gets a code of its own, apart
// from that for an unknown type.
HRESULT StyleManager::GetActiveStyle(const GUID* type, IUnknown** style) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::GetActiveStyle"); FAILED(injected)) return injected;
  if (style == nullptr) return E_POINTER;
  *style = nullptr;
  if (NamesDimensionStyles(type)) {
    if (!activeDimension_) return ZE_NO_ACTIVE_STYLE;
    *style = ComPtr<DimensionStyle>(activeDimension_).Detach()->Unknown();
    return S_OK;
  }
  if (!NamesLineStyles(type)) return E_INVALIDARG;
  if (!activeLine_) return ZE_NO_ACTIVE_STYLE;
  *style = ComPtr<LineStyle>(activeLine_).Detach()->Unknown();
  return S_OK;
}

HRESULT StyleManager::SetActiveStyle(const GUID* type, IUnknown* style) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::SetActiveStyle"); FAILED(injected)) return injected;
  if (NamesDimensionStyles(type)) {
    DimensionStyle* dimensionStyle = DimensionStyleOf(style);
    // Only a style filed here can be active here.
    if (dimensionStyle == nullptr || FindDimensionStyle(dimensionStyle->name()) != dimensionStyle) return E_INVALIDARG;
    activeDimension_ = ComPtr<DimensionStyle>::Share(dimensionStyle);
    return S_OK;
  }
  // The check that follows compares the named style behind this one, so a derived style is
  // accepted although the table does not list it, as long as its parent is the very object listed
  // under that name.
  LineStyle* found = LineStyleOf(style);
  if (!NamesLineStyles(type) || found == nullptr) return E_INVALIDARG;
  // A named style of another document cannot be this one's active style.
  if (found->NamedStyle() != table_->Find(found->name())) return E_INVALIDARG;
  SetActiveLineStyle(found);
  return S_OK;
}

// Makes objects that belong to no table yet. For a derived style the kind of the base decides what
// is made: a dimension style gives a copy of its name and block, which FileDerivedStyle can later
// put in the place of the original, and a line style gives a style that changes nothing yet.
HRESULT StyleManager::CreateStyleObject(const CLSID* styleClass, IUnknown* outer, IUnknown* base, IUnknown** object,
                                        LONG reserved) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::CreateStyleObject"); FAILED(injected)) return injected;
  if (object == nullptr || styleClass == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  if (reserved != 0) return E_INVALIDARG;
  if (*styleClass == kPatternValueClass) {
    *object = PatternValue::Create().Detach()->Unknown();
    return S_OK;
  }
  if (*styleClass != kDerivedStyleClass) return CLASS_E_CLASSNOTAVAILABLE;
  if (const DimensionStyle* dimensionBase = DimensionStyleOf(base)) {
    *object = DimensionStyle::Create(dimensionBase->name(), dimensionBase->block()).Detach()->Unknown();
    return S_OK;
  }
  // The base may itself be derived. CreateDerived goes to the named style behind it, so derived
  // styles do not form chains.
  LineStyle* parent = LineStyleOf(base);
  if (parent == nullptr) return E_INVALIDARG;
  *object = LineStyle::CreateDerived(parent).Detach()->Unknown();
  return S_OK;
}

HRESULT StyleManager::CreateStyle(const GUID* type, const OLECHAR* name, IUnknown* base, IUnknown** style,
                                  LONG file) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::CreateStyle"); FAILED(injected)) return injected;
  if (style == nullptr || name == nullptr) return E_POINTER;
  *style = nullptr;
  if (!NamesDimensionStyles(type)) return E_INVALIDARG;
  const std::string utf8 = platform::Utf16ToUtf8(name);
  const DimensionStyle* from = DimensionStyleOf(base);
  // A name already filed is refused even when the new style is not to be filed. A base that is
  // given but is no dimension style is an error and is not treated as no base.
  if (!IsStyleName(utf8) || FindDimensionStyle(utf8) != nullptr || (base != nullptr && from == nullptr)) {
    return E_INVALIDARG;
  }
  ComPtr<DimensionStyle> made = DimensionStyle::Create(utf8, from != nullptr ? from->block() : NewDimStyleBlock());
  // Filing comes before Detach, which leaves the pointer empty. With any value of file other than
  // 1 the caller holds the sole reference made here. The active style does not change.
  if (file == 1) dimensionStyles_.push_back(made);
  *style = made.Detach()->Unknown();
  return S_OK;
}

HRESULT StyleManager::EnumerateStyles(const GUID* type, IEnumUnknown** styles) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::EnumerateStyles"); FAILED(injected)) return injected;
  if (styles == nullptr) return E_POINTER;
  *styles = nullptr;
  // The list is a snapshot with a reference to each style, so styles added or deleted later do not
  // alter an enumeration under way. A document without dimension styles gives an empty
  // enumeration, not an error.
  std::vector<ComPtr<IUnknown>> listed;
  if (NamesDimensionStyles(type)) {
    for (const ComPtr<DimensionStyle>& each : dimensionStyles_) listed.push_back(ComPtr<IUnknown>::Share(each->Unknown()));
  } else if (NamesLineStyles(type)) {
    for (const ComPtr<LineStyle>& each : table_->styles()) listed.push_back(ComPtr<IUnknown>::Share(each->Unknown()));
  } else {
    return E_INVALIDARG;
  }
  *styles = ObjectEnumerator::Create(std::move(listed)).Detach();
  return S_OK;
}

// Puts the derived style where the current one stood, so the order of the list is kept. Both must
// have the same name, which keeps names unique without another search.
HRESULT StyleManager::FileDerivedStyle(IUnknown* current, IUnknown* derived, IUnknown** filed) {
  if (const HRESULT injected = InjectedFailure("IZStyleManager::FileDerivedStyle"); FAILED(injected)) return injected;
  if (filed == nullptr) return E_POINTER;
  *filed = nullptr;
  DimensionStyle* old = DimensionStyleOf(current);
  DimensionStyle* made = DimensionStyleOf(derived);
  if (old == nullptr || made == nullptr || made->name() != old->name()) return E_INVALIDARG;
  // Searches by identity, as a style of the same name from another document must not match.
  const auto place = std::find_if(dimensionStyles_.begin(), dimensionStyles_.end(),
                                  [old](const ComPtr<DimensionStyle>& each) { return each.Get() == old; });
  if (place == dimensionStyles_.end()) return E_INVALIDARG;
  *place = ComPtr<DimensionStyle>::Share(made);
  // Without this the active style would be one that is no longer filed, which SetActiveStyle does
  // not allow.
  if (activeDimension_.Get() == old) activeDimension_ = ComPtr<DimensionStyle>::Share(made);
  *filed = ComPtr<DimensionStyle>::Share(made).Detach()->Unknown();
  return S_OK;
}

// The match is exact, including case. The pointer carries no reference of its own, so a caller
// that keeps it past a change of the list must take one.
DimensionStyle* StyleManager::FindDimensionStyle(std::string_view name) const {
  for (const ComPtr<DimensionStyle>& each : dimensionStyles_) {
    if (each->name() == name) return each.Get();
  }
  return nullptr;
}

// The active style is not looked up in the list, so the caller must pass one of those styles or
// null to keep the rule that SetActiveStyle enforces.
void StyleManager::SetDimensionStyles(std::vector<ComPtr<DimensionStyle>> styles, DimensionStyle* active) {
  dimensionStyles_ = std::move(styles);
  activeDimension_ = ComPtr<DimensionStyle>::Share(active);
}

}  // namespace host
