// The style ribbon in selection mode: the values the selected elements have
// in common, blank where they differ. A file of its own because it reads
// elements, where the rest of the ribbon reads styles.
#include "framework/command/interface_holder.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/control/control_messages.h"
#include "host/elements/iz_element_style.h"
#include "host/styles/iz_pattern_value.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"

namespace {

// More selected elements than this are not read: the fields show blank.
constexpr LONG kMostElementsRead = 10;
// Doubles as a marker in colour_: once the field holds it, ReadSelection skips the colour of later
// elements.
constexpr COLORREF kColoursDiffer = ZColorPicker::kNoColor;

// What the ribbon shows of one element.
struct ElementLook {
  std::string name;
  COLORREF colour = 0;
  double weight = 0.0;
  tagDashStyleStr dashes;
};

// On failure the caller's string is left as it was. The BSTR is freed on both paths, which works
// because SysFreeString accepts null.
HRESULT ReadName(IZElementStyle& style, std::string* name) {
  BSTR text = nullptr;
  const HRESULT result = style.GetStyleName(&text);
  if (SUCCEEDED(result)) *name = platform::BstrToUtf8(text);
  SysFreeString(text);
  return result;
}

// Reads into a local first, so the caller's dash style changes only when every call has succeeded.
HRESULT ReadDashes(IZElementStyle& style, tagDashStyleStr* dashes) {
  SHORT type = 0;
  LONG count = 0;
  tagDashStyleStr read;
  HRESULT result = style.GetDashType(&type);
  if (SUCCEEDED(result)) result = style.GetDashCount(&count);
  // A count outside 0 to kMaxDashLengths is refused before it is stored, so a tagDashStyleStr
  // filled here never claims more lengths than its array holds.
  if (SUCCEEDED(result) && (count < 0 || count > kMaxDashLengths)) result = E_UNEXPECTED;
  if (SUCCEEDED(result)) result = style.GetDashLengths(kMaxDashLengths, read.lengths);
  if (FAILED(result)) return result;
  read.type = type;
  read.count = count;
  *dashes = read;
  return S_OK;
}

}  // namespace

HRESULT SkRibbon::OnSelectSetChanged(IUnknown* selectSet) {
  InterfaceHolder<IZSelectSet> selection;
  if (selectSet == nullptr || FAILED(QueryInterfaceOf(selectSet, selection.Out()))) return E_INVALIDARG;
  // Set before anything is read: even if a later step fails, the ribbon stays in selection mode.
  selectionMode_ = 1;
  LONG count = 0;
  HRESULT result = selection->GetCount(&count);
  if (FAILED(result)) return result;
  const HWND combo = GetDlgItem(kStyleNameComboId);
  // Ten elements are still read one by one; with eleven the controls go blank and the elements are
  // not enumerated.
  if (count > kMostElementsRead) {
    if (IsShown() != 0) {
      SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      colourPicker_.SetColor(kColoursDiffer);
      weightDropdown_.SetWeight(0.0);
      lineStyleDropdown_.SetIndex(-1);
    }
    return S_OK;
  }
  InterfaceHolder<IUnknown> enumerator;
  result = selection->Enumerate(enumerator.Out());
  if (SUCCEEDED(result)) result = ReadSelection(enumerator.Get());
  if (FAILED(result)) return result;
  // The fields are filled even while the ribbon is hidden; only the controls wait for it to be
  // shown.
  if (IsShown() != 0) {
    // CB_ERR is -1, and CB_SETCURSEL with -1 clears the selection, so a blank name and a name
    // missing from the list both leave the combo box empty. The start index -1 makes the search
    // cover the whole list.
    const LRESULT listed = styleName_.IsEmpty() ? CB_ERR
                                                : SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                              reinterpret_cast<LPARAM>(static_cast<const char*>(styleName_)));
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(listed), 0);
    colourPicker_.SetColor(colour_);
    weightDropdown_.SetWeight(weight_);
    // When the dashes differ, dashStyle_ has been reset to its default, so passing it on would
    // show a dash style where the control should be blank.
    if (styleIndex_ == -1) {
      lineStyleDropdown_.SetIndex(-1);
    } else {
      lineStyleDropdown_.SetDashStyle(dashStyle_);
      styleIndex_ = lineStyleDropdown_.GetIndex();
    }
  }
  return S_OK;
}

// The first element that has a style fills the fields; each later one can only blank those that
// disagree. Weights 0.35, 0.35 and 0.5 give 0.35, 0.35 and then 0.0. If no element has a style,
// the fields keep their earlier values.
HRESULT SkRibbon::ReadSelection(IUnknown* elements) {
  InterfaceHolder<IEnumUnknown> walk;
  HRESULT result = QueryInterfaceOf(elements, walk.Out());
  if (FAILED(result)) return result;
  bool first = true;
  InterfaceHolder<IUnknown> element;
  while (walk->Next(1, element.Out(), nullptr) == S_OK) {
    InterfaceHolder<IZElementStyle> style;
    // An element without the style interface is passed over and does not count as the first.
    if (FAILED(QueryInterfaceOf(element.Get(), style.Out()))) continue;
    if (first) {
      std::string name;
      result = ReadName(*style.Get(), &name);
      if (SUCCEEDED(result)) result = style->GetColor(&colour_);
      if (SUCCEEDED(result)) result = style->GetWidth(&weight_);
      if (SUCCEEDED(result)) result = ReadDashes(*style.Get(), &dashStyle_);
      if (FAILED(result)) return result;
      styleName_ = name;
      // The dropdown turns the dash style into an index, so it is set here whether or not the
      // ribbon is shown.
      lineStyleDropdown_.SetDashStyle(dashStyle_);
      styleIndex_ = lineStyleDropdown_.GetIndex();
      first = false;
      continue;
    }
    // A field already blank is not read again.
    if (!styleName_.IsEmpty()) {
      std::string name;
      result = ReadName(*style.Get(), &name);
      if (FAILED(result)) return result;
      if (name != styleName_.str()) styleName_.Empty();
    }
    if (colour_ != kColoursDiffer) {
      COLORREF colour = 0;
      result = style->GetColor(&colour);
      if (FAILED(result)) return result;
      if (colour != colour_) colour_ = kColoursDiffer;
    }
    // 0.0 means blank, so it is never compared again. The comparison is exact, with no tolerance.
    if (weight_ != 0.0) {
      double weight = 0.0;
      result = style->GetWidth(&weight);
      if (FAILED(result)) return result;
      if (weight != weight_) weight_ = 0.0;
    }
    if (styleIndex_ != -1) {
      tagDashStyleStr dashes;
      result = ReadDashes(*style.Get(), &dashes);
      if (FAILED(result)) return result;
      if (!(dashes == dashStyle_)) {
        dashStyle_ = tagDashStyleStr{};
        styleIndex_ = -1;
      }
    }
    // With all four values blank no further element can change anything, so the walk ends early.
    if (styleName_.IsEmpty() && colour_ == kColoursDiffer && weight_ == 0.0 && styleIndex_ == -1) break;
  }
  return S_OK;
}
