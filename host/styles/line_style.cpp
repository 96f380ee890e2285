// Named and derived line styles: their values, their look and their users.
#include "host/styles/line_style.h"

#include <array>
#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/styles/pattern_value.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_user.h"
#include "platform/com/variant.h"

namespace host {
namespace {

// Resolves the look of line styles that either own their values or change some of a parent's. A
// named style keeps a complete look; a derived one keeps a parent, a record of values and a mask
// telling which of them replace the parent's, and Look() merges the two on demand. Setters
// therefore write to one place or the other, while getters go through Look(). User counts pass
// from a derived style up to its parent, so a change of parent must carry them along.
constexpr double kMaxWidth = 1000.0;  // millimetres, as elements accept

// The look's dashes as a pattern value; null for a solid look.
ComPtr<IZPatternValue> PatternOf(const ElementStyle& look) {
  // Type 0 is solid only without lengths of its own; type 0 with lengths still needs a pattern
  // value.
  if (look.dashType == 0 && look.dashLengths.empty()) return {};
  ComPtr<PatternValue> value = PatternValue::Create(look.dashType, look.dashLengths);
  return ComPtr<IZPatternValue>::Share(value.Get());
}

}  // namespace

// NaN fails both comparisons and is refused like a width out of range.
bool IsStyleWidth(double width) { return width >= 0.0 && width <= kMaxWidth; }

bool IsDashPattern(LONG count, const double* lengths, LONG type) {
  // The type is capped at 0x7FFF because the look stores it as a SHORT. Null lengths are accepted
  // when count is 0.
  if (count < 0 || count > kMaxDashLengths || (count > 0 && lengths == nullptr) || type < 0 || type > 0x7FFF) {
    return false;
  }
  for (LONG i = 0; i < count; ++i) {
    // Exactly -1.0 stands for the line width, so {3.0, -1.0} passes while {3.0, -2.0}, NaN and
    // infinity do not.
    if (lengths[i] != -1.0 && !(std::isfinite(lengths[i]) && lengths[i] >= 0.0)) return false;
  }
  return true;
}

ComPtr<LineStyle> LineStyle::CreateNamed(const ElementStyle& look) {
  ComPtr<LineStyle> style = ComPtr<LineStyle>::Adopt(new LineStyle);
  style->look_ = look;
  return style;
}

ComPtr<LineStyle> LineStyle::CreateDerived(LineStyle* parent) {
  ComPtr<LineStyle> style = ComPtr<LineStyle>::Adopt(new LineStyle);
  // Deriving from a derived style attaches to the named style behind it, so values changed only in
  // the given style are not inherited. The parent must not be null.
  style->parent_ = ComPtr<LineStyle>::Share(parent->NamedStyle());
  style->values_.kind = kLineStyleValueKind;
  return style;
}

HRESULT LineStyle::QueryInterface(REFIID riid, void** object) {
  if (object != nullptr && riid == IID_IDispatch) {
    *object = static_cast<IZLineStyle*>(this);
    AddRef();
    return S_OK;
  }
  return ComObject::QueryInterface(riid, object);
}

ElementStyle LineStyle::Look() const {
  if (IsNamed()) return look_;
  // Starting from the parent's current look lets later changes to the named style show through
  // wherever the mask has no bit. The name and the fill come from the parent as well.
  ElementStyle look = parent_->Look();
  if ((values_.mask & kStyleColourSet) != 0) look.color = values_.colour;
  if ((values_.mask & kStyleWeightSet) != 0) look.width = values_.weight;
  if ((values_.mask & kStylePatternSet) != 0) {
    LONG count = 0;
    LONG type = 0;
    std::array<double, kMaxDashLengths> lengths{};
    if (pattern_ && SUCCEEDED(pattern_->GetPattern(&count, lengths.data(), &type))) {
      look.dashType = static_cast<SHORT>(type);
      look.dashLengths.assign(lengths.begin(), lengths.begin() + count);
    } else {
      // A pattern bit without a readable pattern means solid: it replaces the parent's dashes
      // instead of letting them through.
      look.dashType = 0;
      look.dashLengths.clear();
    }
  }
  return look;
}

// Finds a style that yields the wanted colour, width and dashes, recording only the differences
// from the named style. If that has black and 0.5 mm and red at 0.5 mm is wanted, only
// kStyleColourSet is marked and the width keeps following the parent. Name and fill are not
// compared.
ComPtr<LineStyle> LineStyle::Giving(const ElementStyle& wanted) {
  LineStyle* named = NamedStyle();
  const ElementStyle base = named->Look();
  ComPtr<LineStyle> derived = CreateDerived(named);
  if (wanted.color != base.color) {
    derived->values_.colour = wanted.color;
    derived->Change(kStyleColourSet);
  }
  if (wanted.width != base.width) {
    derived->values_.weight = wanted.width;
    derived->Change(kStyleWeightSet);
  }
  if (wanted.dashType != base.dashType || wanted.dashLengths != base.dashLengths) {
    // For a wanted solid line this is null, and the bit marked next makes that null override the
    // parent's dashes.
    derived->pattern_ = PatternOf(wanted);
    derived->Change(kStylePatternSet);
  }
  // Nothing differs, so the named style itself is returned with a new reference and the empty
  // derived one is dropped.
  if (derived->values_.mask == 0) return ComPtr<LineStyle>::Share(named);
  return derived;
}

HRESULT LineStyle::GetName(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = platform::BstrFromUtf8(this->name());
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT LineStyle::SetValueKind(LONG kind) { return kind == kLineStyleValueKind ? S_OK : E_INVALIDARG; }

HRESULT LineStyle::SetColour(COLORREF colour) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::SetColour"); FAILED(injected)) return injected;
  // A value with any of the top eight bits set is refused, so 0x01000000 gives E_INVALIDARG.
  if (colour > 0xFFFFFF) return E_INVALIDARG;
  if (IsNamed()) {
    look_.color = colour;
  } else {
    values_.colour = colour;
    Change(kStyleColourSet);
  }
  return S_OK;
}

HRESULT LineStyle::GetColour(COLORREF* colour) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::GetColour"); FAILED(injected)) return injected;
  if (colour == nullptr) return E_POINTER;
  *colour = Look().color;
  return S_OK;
}

HRESULT LineStyle::SetWidth(double width) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::SetWidth"); FAILED(injected)) return injected;
  if (!IsStyleWidth(width)) return E_INVALIDARG;
  if (IsNamed()) {
    look_.width = width;
  } else {
    values_.weight = width;
    Change(kStyleWeightSet);
  }
  return S_OK;
}

HRESULT LineStyle::GetWidth(double* width) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::GetWidth"); FAILED(injected)) return injected;
  if (width == nullptr) return E_POINTER;
  *width = Look().width;
  return S_OK;
}

HRESULT LineStyle::SetDashPattern(LONG count, const double* lengths, LONG type) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::SetDashPattern"); FAILED(injected)) return injected;
  if (!IsDashPattern(count, lengths, type)) return E_INVALIDARG;
  std::vector<double> dashes(lengths, lengths + count);
  if (IsNamed()) {
    look_.dashType = static_cast<SHORT>(type);
    look_.dashLengths = std::move(dashes);
  } else {
    // A new pattern value replaces the old one instead of being written into it, because GetValues
    // may have handed the old one to a caller who still holds it.
    ComPtr<PatternValue> value = PatternValue::Create(type, std::move(dashes));
    pattern_ = ComPtr<IZPatternValue>::Share(value.Get());
    Change(kStylePatternSet);
  }
  return S_OK;
}

HRESULT LineStyle::GetDashCount(LONG* count) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::GetDashCount"); FAILED(injected)) return injected;
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(Look().dashLengths.size());
  return S_OK;
}

HRESULT LineStyle::GetDashPattern(LONG capacity, double* lengths, LONG* type) {
  if (const HRESULT injected = InjectedFailure("IZLineStyle::GetDashPattern"); FAILED(injected)) return injected;
  if (type == nullptr || (lengths == nullptr && capacity > 0)) return E_POINTER;
  // One copy of the look serves both the size check and the copying, so they agree on the count.
  // With four dashes and a capacity of 3, the call fails before writing anything.
  const ElementStyle look = Look();
  if (capacity < static_cast<LONG>(look.dashLengths.size())) return E_INVALIDARG;
  std::copy(look.dashLengths.begin(), look.dashLengths.end(), lengths);
  *type = look.dashType;
  return S_OK;
}

HRESULT LineStyle::GetValues(StyleValues* values) {
  if (const HRESULT injected = InjectedFailure("IZStyleValues::GetValues"); FAILED(injected)) return injected;
  if (values == nullptr) return E_POINTER;
  *values = values_;
  // The stored record's pattern field is kept null, so the pattern is filled in here from
  // pattern_, with a reference of its own for the caller.
  values->pattern = ComPtr<IZPatternValue>(pattern_).Detach();
  return S_OK;
}

HRESULT LineStyle::SetValues(const StyleValues* values) {
  if (const HRESULT injected = InjectedFailure("IZStyleValues::SetValues"); FAILED(injected)) return injected;
  if (values == nullptr) return E_POINTER;
  if (IsNamed()) return E_FAIL;  // a named style's values are its own look
  // Weight and colour are checked only if their mask bit is set; otherwise they are stored unread.
  if ((values->kind != 0 && values->kind != kLineStyleValueKind) ||
      ((values->mask & kStyleWeightSet) != 0 && !IsStyleWidth(values->weight)) ||
      ((values->mask & kStyleColourSet) != 0 && values->colour > 0xFFFFFF)) {
    return E_INVALIDARG;
  }
  // The whole record is replaced, mask included, so a value set earlier but not marked in the new
  // mask falls back to the parent's.
  values_ = *values;
  // The copied pointer carries no reference and could outlive its object; pattern_ on the next
  // line is the owning one.
  values_.pattern = nullptr;
  pattern_ = ComPtr<IZPatternValue>::Share((values->mask & kStylePatternSet) != 0 ? values->pattern : nullptr);
  return S_OK;
}

HRESULT LineStyle::GetSource(IUnknown** source) {
  if (const HRESULT injected = InjectedFailure("IZStyleValues::GetSource"); FAILED(injected)) return injected;
  if (source == nullptr) return E_POINTER;
  *source = ComPtr<IUnknown>(source_).Detach();
  return *source != nullptr ? S_OK : S_FALSE;
}

HRESULT LineStyle::SetSource(IUnknown* source) {
  if (const HRESULT injected = InjectedFailure("IZStyleValues::SetSource"); FAILED(injected)) return injected;
  source_ = ComPtr<IUnknown>::Share(source);
  return S_OK;
}

HRESULT LineStyle::SetFrom(IUnknown* symbology) {
  if (const HRESULT injected = InjectedFailure("IZSymbology::SetFrom"); FAILED(injected)) return injected;
  LineStyle* other = LineStyleOf(symbology);
  if (other == nullptr) return E_INVALIDARG;
  if (IsNamed()) return E_FAIL;  // a named style's look is its own
  // The users move with the style to its new parent.
  parent_->UserLeft(users_);
  // A derived style may be passed; its named style becomes the parent. With three users, the old
  // parent's count drops by three and the new one's rises by three.
  parent_ = ComPtr<LineStyle>::Share(other->NamedStyle());
  parent_->UserJoined(users_);
  return S_OK;
}

HRESULT LineStyle::Get(IUnknown** parent) {
  if (const HRESULT injected = InjectedFailure("IZSymbology::Get"); FAILED(injected)) return injected;
  if (parent == nullptr) return E_POINTER;
  *parent = IsNamed() ? nullptr : ComPtr<LineStyle>(parent_).Detach()->Unknown();
  return *parent != nullptr ? S_OK : S_FALSE;
}

HRESULT LineStyle::IsInUse(LONG* inUse) {
  if (inUse == nullptr) return E_POINTER;
  *inUse = users_ > 0 ? 1 : 0;
  return S_OK;
}

HRESULT LineStyle::AddUser(IUnknown* element) {
  if (const HRESULT injected = InjectedFailure("IZStyleUsers::AddUser"); FAILED(injected)) return injected;
  StyleUser* user = StyleUserOf(element);
  if (user == nullptr) return E_INVALIDARG;
  // The element is told to take the style; the count is not changed here but through UserJoined.
  user->UseStyle(this);
  return S_OK;
}

HRESULT LineStyle::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = IsNamed() ? kNamedLineStyleClass : kDerivedStyleClass;
  return S_OK;
}

void LineStyle::UserJoined(int count) {
  users_ += count;
  // A named style thus counts the users of its derived styles too, and IsInUse answers 1 for it
  // even when no element took it directly. A named style has no parent, which ends the chain.
  if (parent_) parent_->UserJoined(count);
}

LineStyle* LineStyleOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IZHostStyle* style = nullptr;
  if (FAILED(object->QueryInterface(IZHostStyle::iid, reinterpret_cast<void**>(&style)))) return nullptr;
  LineStyle* found = style->Style();
  // The query's reference is given back, so the result is not counted: the caller must keep the
  // object alive while using it, or share it into a ComPtr.
  style->Release();
  return found;
}

}  // namespace host
