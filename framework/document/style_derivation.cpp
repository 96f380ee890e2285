// Deriving line styles with changed values or dash patterns.
#include "framework/document/style_derivation.h"

#include "framework/command/interface_holder.h"
#include "framework/document/style_helpers.h"
#include "host/comkit/iz_persist.h"
#include "host/styles/iz_color.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/iz_symbology.h"
#include "host/styles/style_ids.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/steps.h"

namespace {

// Builds line styles that carry changed values on top of a parent style. Both Derive functions ask
// whether the base is itself derived; if so, ReadDerivedBase takes it apart, the change is merged
// with its values, and the new style is put on its parent rather than on it. CreateDerivedStyle
// does the making for either case. The step handling at the end is independent of this and forces
// a recompute of the associations.
HRESULT StyleManagerOf(IUnknown* document, InterfaceHolder<IZStyleManager>* manager) {
  return GetDocumentStyleManager(document, reinterpret_cast<IUnknown**>(manager->Out()));
}

// A failure to answer the class counts as not derived, so such a base is used as the parent
// itself.
bool IsDerivedStyle(IUnknown* style) {
  InterfaceHolder<IZPersist> persist;
  CLSID clsid{};
  return SUCCEEDED(QueryInterfaceOf(style, persist.Out())) && SUCCEEDED(persist->GetClassID(&clsid)) &&
         clsid == kDerivedStyleClass;
}

// What a derived base stands on: its parent, its values and its source. The
// holders own the references that GetValues and GetSource hand out.
struct DerivedBase {
  InterfaceHolder<IUnknown> parent;
  StyleValues values{};
  // Owns the same reference that values.pattern points at, so values may be used only while this
  // struct lives.
  InterfaceHolder<IZPatternValue> pattern;
  InterfaceHolder<IUnknown> source;
};

HRESULT ReadDerivedBase(IUnknown* base, DerivedBase* read) {
  InterfaceHolder<IZSymbology> symbology;
  HRESULT result = QueryInterfaceOf(base, symbology.Out());
  if (SUCCEEDED(result)) result = symbology->Get(read->parent.Out());
  InterfaceHolder<IZStyleValues> values;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(base, values.Out());
  if (SUCCEEDED(result)) result = values->GetSource(read->source.Out());
  if (SUCCEEDED(result)) result = values->GetValues(&read->values);
  // Writing through Out() adopts the counted pointer from GetValues without another AddRef; it
  // waits for success, when the field has been filled.
  if (SUCCEEDED(result)) *read->pattern.Out() = read->values.pattern;
  return result;
}

}  // namespace

// Fields whose bit is clear in from stay as they are in to: a colour-only change merged into a
// weight-only record gives both values and both bits.
HRESULT MergeStyleValues(const StyleValues* from, StyleValues* to) {
  if (to == nullptr || from == nullptr) return S_OK;
  const ULONG mask = from->mask;
  if ((mask & kStyleColourSet) != 0) to->colour = from->colour;
  if ((mask & kStyleWeightSet) != 0) to->weight = from->weight;
  if ((mask & kStyleDouble04Set) != 0) to->double04 = from->double04;
  if ((mask & kStyleDouble08Set) != 0) to->double08 = from->double08;
  if ((mask & kStyleLong10Set) != 0) to->long10 = from->long10;
  if ((mask & kStyleDouble20Set) != 0) to->double20 = from->double20;
  if ((mask & kStyleShorts40Set) != 0) {
    to->shorts40[0] = from->shorts40[0];
    to->shorts40[1] = from->shorts40[1];
  }
  if ((mask & kStylePatternSet) != 0) to->pattern = from->pattern;
  // kind has no mask bit; 0 counts as unset, so a kind already in to wins over from's.
  if (to->kind == 0) to->kind = from->kind;
  to->mask |= mask;
  return S_OK;
}

HRESULT CreateDerivedStyle(IUnknown* document, const StyleValues* values, IUnknown* base, IUnknown** out,
                           IUnknown* source) {
  if (values == nullptr || base == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  InterfaceHolder<IZStyleManager> manager;
  HRESULT result = StyleManagerOf(document, &manager);
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> style;
  result = manager->CreateStyleObject(&kDerivedStyleClass, nullptr, base, style.Out(), 0);
  if (FAILED(result)) return result;
  InterfaceHolder<IZStyleValues> styleValues;
  result = QueryInterfaceOf(style.Get(), styleValues.Out());
  if (SUCCEEDED(result)) result = styleValues->SetValues(values);
  if (SUCCEEDED(result) && source != nullptr) result = styleValues->SetSource(source);
  InterfaceHolder<IZSymbology> symbology;
  InterfaceHolder<IZSymbology> baseSymbology;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(style.Get(), symbology.Out());
  if (SUCCEEDED(result)) result = QueryInterfaceOf(base, baseSymbology.Out());
  if (SUCCEEDED(result)) result = symbology->SetFrom(baseSymbology.Get());
  if (FAILED(result)) return result;
  // The holder gives up its reference on return, so the caller's is added here; earlier failures
  // leave *out null and release the new object.
  style->AddRef();
  *out = style.Get();
  return S_OK;
}

HRESULT DeriveStyleWithValues(IUnknown* document, const StyleValues* change, IUnknown* base, IUnknown** out) {
  if (change == nullptr || base == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (!IsDerivedStyle(base)) return CreateDerivedStyle(document, change, base, out, nullptr);
  DerivedBase derived;
  const HRESULT result = ReadDerivedBase(base, &derived);
  if (FAILED(result)) return result;
  // The change is merged last and wins: a derived red style given a new weight becomes red with
  // that weight, on the same parent.
  MergeStyleValues(change, &derived.values);
  // derived must outlive this call, because its holder still owns a pattern the values may point
  // at.
  return CreateDerivedStyle(document, &derived.values, derived.parent.Get(), out, derived.source.Get());
}

HRESULT DeriveStyleWithPattern(IUnknown* document, const DashPatternRecord* pattern, IUnknown* base,
                               IUnknown** out) {
  if (base == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  InterfaceHolder<IZPatternValue> patternValue;
  if (pattern != nullptr) {
    InterfaceHolder<IZStyleManager> manager;
    HRESULT result = StyleManagerOf(document, &manager);
    InterfaceHolder<IUnknown> object;
    if (SUCCEEDED(result)) result = manager->CreateStyleObject(&kPatternValueClass, nullptr, nullptr, object.Out(), 0);
    InterfaceHolder<IZColor> colour;
    // One object, two interfaces: the record is stored through IZColor, then the same object is
    // taken as IZPatternValue for the style's values.
    if (SUCCEEDED(result)) result = QueryInterfaceOf(object.Get(), colour.Out());
    if (SUCCEEDED(result)) result = colour->Set(pattern);
    if (SUCCEEDED(result)) result = QueryInterfaceOf(object.Get(), patternValue.Out());
    if (FAILED(result)) return result;
  }
  StyleValues record{};
  if (IsDerivedStyle(base)) {
    DerivedBase derived;
    const HRESULT result = ReadDerivedBase(base, &derived);
    if (FAILED(result)) return result;
    MergeStyleValues(&derived.values, &record);
    record.pattern = patternValue.Get();
    // The bit is set for a null pattern too, so the base's own dash pattern is replaced and not
    // carried over by the merge.
    record.mask |= kStylePatternSet;
    return CreateDerivedStyle(document, &record, derived.parent.Get(), out, nullptr);
  }
  if (pattern != nullptr) {
    record.pattern = patternValue.Get();
    record.mask = kStylePatternSet;
  }
  return CreateDerivedStyle(document, &record, base, out, nullptr);
}

HRESULT ForceRecompute() {
  BeginAssocStep();
  // The step begun and ended at once is there for this answer: zero means that no step of a caller
  // is open and the recompute can run directly.
  const int stillOpen = EndAssocStep();
  // An outer step holds the recompute back: close it too, and open it again after.
  if (stillOpen != 0) EndAssocStep();
  const HRESULT result = RecomputeAssociations();
  if (SUCCEEDED(result) && stillOpen != 0) BeginAssocStep();
  return result;
}
