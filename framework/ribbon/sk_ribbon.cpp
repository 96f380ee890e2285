// The style ribbon's life (shown with the document's styles, hidden keeping
// the last values), the choices of a named style, colour, dash style and
// weight, and the style each choice makes active in placement mode.
#include "framework/ribbon/sk_ribbon.h"

#include "framework/command/interface_holder.h"
#include "framework/document/line_style_table.h"
#include "framework/document/style_derivation.h"
#include "framework/document/style_helpers.h"
#include "host/control/control_messages.h"
#include "host/styles/iz_line_style.h"
#include "host/styles/iz_style_table.h"
#include "host/styles/style_ids.h"

// Runs the style ribbon and turns each choice into either a message or a new active style. Show
// restores the last values, creates the pickers and loads the style names; the active style's look
// then replaces the restored values. A picked colour, dash style or weight goes to the owner while
// selectionMode_ is nonzero, and otherwise through ApplyToActiveStyle into a derived style. The
// members colour_, weight_, dashStyle_ and styleIndex_ hold what was last shown, and the handlers
// compare against them to ignore a repeated pick.
IMPLEMENT_DYNCREATE(SkRibbon, ZRibbon)

BEGIN_MESSAGE_MAP(SkRibbon, ZRibbon)
  MapNotification<&SkRibbon::OnStyleNameSelChange>(CBN_SELCHANGE, kStyleNameComboId),
  MapNotification<&SkRibbon::OnStyleNameKillFocus>(CBN_KILLFOCUS, kStyleNameComboId),
  MapMessage<&SkRibbon::OnSelectSetMessage>(kSelectSetChangedMessage),
  MapMessage<&SkRibbon::OnNotify>(WM_NOTIFY),
  MapNotification<&SkRibbon::OnColorChange>(ZCPN_COLORPICKED, kColourPickerId),
  MapNotification<&SkRibbon::OnFillChange>(ZCPN_COLORPICKED, kFillPickerId),
  MapMessage<&SkRibbon::OnLineStyleChange>(ZM_LINESTYLE_PICKED),
  MapMessage<&SkRibbon::OnWeightChange>(ZM_WEIGHT_PICKED),
END_MESSAGE_MAP()

namespace {

// The colour picker's window style, as the ribbon has always made it.
constexpr DWORD kColourPickerStyle = 0x80800006;
// Room for a style name with its terminator.
constexpr LONG kStyleNameRoom = 261;

std::string ComboText(HWND combo) {
  const int length = GetWindowTextLength(combo);
  // GetWindowText writes a terminator as well, so the buffer gets one character more than the
  // text; the resize below drops it again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(combo, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

// One record shared by all ribbons in the process, created at the first call. Hide writes it and
// the next Show reads it, which carries the values from one ribbon to the next.
StyleRibbonValues& LastStyleRibbonValues() {
  static StyleRibbonValues last;
  return last;
}

SkRibbon::SkRibbon() = default;

SkRibbon::SkRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources)
    : ZRibbon(document, owner, templateId, resources, nullptr) {}

// Gives back the reference that currentStyle_ holds.
SkRibbon::~SkRibbon() { SetCurrentStyle(nullptr); }

// The new style is referenced before the old one is released, so passing the style already held
// cannot destroy it in between. Null just lets go of the current one.
void SkRibbon::SetCurrentStyle(IUnknown* style) {
  if (style != nullptr) style->AddRef();
  if (currentStyle_ != nullptr) currentStyle_->Release();
  currentStyle_ = style;
}

HRESULT SkRibbon::Show() {
  const HRESULT shown = ZRibbon::Show();
  if (FAILED(shown)) return shown;
  const StyleRibbonValues& last = LastStyleRibbonValues();
  colour_ = last.colour;
  weight_ = last.weight;
  styleIndex_ = last.styleIndex;
  dashStyle_ = last.dashStyle;
  colourPicker_.Create(this, 0, 0, kColourPickerStyle, kColourPickerId);
  colourPicker_.SetRegistryName("color test");
  lineStyleDropdown_.Create(this);
  weightDropdown_.Create(this);
  // The fill picker exists only for ribbon templates that have a fill button.
  if (GetControl(kFillButtonId) != nullptr) fillPicker_.Create(this, 0, 0, kColourPickerStyle, kFillPickerId);
  const HRESULT result = LoadStyleNames();
  // The pickers are set after the names are loaded because LoadStyleNames can replace colour_ and
  // weight_ with those of the active style.
  if (SUCCEEDED(result)) {
    colourPicker_.SetColor(colour_);
    lineStyleDropdown_.SetIndex(styleIndex_);
    weightDropdown_.SetWeight(weight_);
  }
  return result;
}

HRESULT SkRibbon::Hide() {
  const HRESULT hidden = ZRibbon::Hide();
  if (FAILED(hidden)) return hidden;
  // A selection's values are the selection's: only placement hands its values on.
  if (owner_ != nullptr && selectionMode_ == 0) LastStyleRibbonValues() = {colour_, weight_, styleIndex_, dashStyle_};
  colourPicker_.DestroyWindow();
  lineStyleDropdown_.DestroyWindow();
  weightDropdown_.DestroyWindow();
  fillPicker_.DestroyWindow();
  return S_OK;
}

// Changes the shown and the remembered name only; the active style stays. Because both names then
// agree, losing the focus does not treat the text as newly typed.
HRESULT SkRibbon::SetStyleName(const char* name) {
  const HWND combo = GetDlgItem(kStyleNameComboId);
  if (combo == nullptr) return E_FAIL;
  SetWindowText(combo, name != nullptr ? name : "");
  styleName_ = name;
  return S_OK;
}

HRESULT SkRibbon::LoadStyleNames() {
  const HWND combo = GetDlgItem(kStyleNameComboId);
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  HRESULT result = ForEachLineStyle(document_, [combo](IZLineStyle* style) {
    std::string name;
    const HRESULT named = LineStyleName(style, &name);
    if (SUCCEEDED(named)) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    return named;
  });
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> active;
  result = GetActiveLineStyle(document_, active.Out());
  if (SUCCEEDED(result)) {
    SetCurrentStyle(active.Get());
    char name[kStyleNameRoom] = {};
    // Passes the room in the buffer, terminator included.
    LONG size = kStyleNameRoom;
    result = GetLineStyleName(document_, active.Get(), name, &size);
    if (FAILED(result)) return result;
    SetWindowText(combo, name);
    styleName_ = name;
  } else if (result == ZE_NO_ACTIVE_STYLE) {
    // Without an active style the first listed one is made active. With an empty list nothing is
    // activated, and that is not an error.
    if (SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) {
      SendMessage(combo, CB_SETCURSEL, 0, 0);
      styleName_ = ComboText(combo).c_str();
      InterfaceHolder<IUnknown> first;
      result = FindStyleByName(document_, platform::Utf8ToUtf16(styleName_.str()).c_str(), first.Out());
      if (SUCCEEDED(result)) result = SetActiveLineStyle(document_, first.Get());
      if (FAILED(result)) return result;
      SetCurrentStyle(first.Get());
    }
  } else {
    return result;
  }
  // With no current style the values restored by Show stay in use.
  return currentStyle_ != nullptr ? ReadLook(currentStyle_) : S_OK;
}

// Each call runs only if those before it succeeded. The dash data gathers in a local record, so
// dashStyle_ changes only once the whole look has been read, whereas colour_ and weight_ are
// filled directly.
HRESULT SkRibbon::ReadLook(IUnknown* style) {
  InterfaceHolder<IZLineStyle> look;
  HRESULT result = QueryInterfaceOf(style, look.Out());
  if (SUCCEEDED(result)) result = look->GetColour(&colour_);
  if (SUCCEEDED(result)) result = look->GetWidth(&weight_);
  tagDashStyleStr dashes;
  LONG count = 0;
  LONG type = 0;
  if (SUCCEEDED(result)) result = look->GetDashCount(&count);
  if (SUCCEEDED(result)) result = look->GetDashPattern(kMaxDashLengths, dashes.lengths, &type);
  if (FAILED(result)) return result;
  dashes.count = count;
  dashes.type = type;
  dashStyle_ = dashes;
  return S_OK;
}

HRESULT SkRibbon::ShowCurrentStyle() {
  const HRESULT result = ReadLook(currentStyle_);
  if (FAILED(result)) return result;
  colourPicker_.SetColor(colour_);
  weightDropdown_.SetWeight(weight_);
  lineStyleDropdown_.SetDashStyle(dashStyle_);
  // Taken back from the dropdown so that OnLineStyleChange compares the next pick with the entry
  // that matches this style.
  styleIndex_ = lineStyleDropdown_.GetIndex();
  return S_OK;
}

// Does nothing in placement mode. The message carries the address of a pointer to the name, not
// the name itself, and that pointer is a local, so the owner must use it before WindowProc
// returns.
void SkRibbon::SendNameToOwner(const char* name) {
  if (selectionMode_ == 0 || owner_ == nullptr) return;
  const char* text = name;
  owner_->WindowProc(kStyleNameChosenMessage, 0, reinterpret_cast<LPARAM>(&text));
}

void SkRibbon::OnStyleNameSelChange() {
  const HWND combo = GetDlgItem(kStyleNameComboId);
  const auto selected = static_cast<WPARAM>(SendMessage(combo, CB_GETCURSEL, 0, 0));
  const auto length = SendMessage(combo, CB_GETLBTEXTLEN, selected, 0);
  // Also covers a combo without a selection: CB_GETCURSEL then gives CB_ERR, which is no valid
  // index for the length request.
  if (length == CB_ERR) return;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  // Picking the same name again skips the activation but still refreshes the pickers and sends the
  // name to the owner.
  if (text != styleName_.str()) {
    styleName_ = text;
    InterfaceHolder<IUnknown> style;
    HRESULT result = FindStyleByName(document_, platform::Utf8ToUtf16(text).c_str(), style.Out());
    if (SUCCEEDED(result)) result = SetActiveLineStyle(document_, style.Get());
    if (FAILED(result)) return;
    SetCurrentStyle(style.Get());
  }
  if (currentStyle_ == nullptr || FAILED(ShowCurrentStyle())) return;
  SendNameToOwner(styleName_);
}

void SkRibbon::OnStyleNameKillFocus() {
  const HWND combo = GetDlgItem(kStyleNameComboId);
  const std::string typed = ComboText(combo);
  // An empty text or the name already in use is not a new choice, so merely leaving the combo
  // creates nothing.
  if (typed.empty() || typed == styleName_.str()) return;
  // A typed beginning of a listed name picks that style for the selection only.
  if (SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed.c_str())) != CB_ERR) {
    SendNameToOwner(typed.c_str());
    return;
  }
  // Reached only when no listed name begins with the typed text. A new style of that name is then
  // built from the ribbon's present colour, weight and dashes.
  SetCurrentStyle(nullptr);
  InterfaceHolder<IZStyleTable> table;
  HRESULT result = FetchLineStyleTable(document_, table.Out());
  InterfaceHolder<IUnknown> made;
  if (SUCCEEDED(result)) result = table->Create(platform::Utf8ToUtf16(typed).c_str(), nullptr, made.Out());
  InterfaceHolder<IZLineStyle> style;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(made.Get(), style.Out());
  if (SUCCEEDED(result)) result = style->SetValueKind(kLineStyleValueKind);
  if (SUCCEEDED(result)) result = style->SetColour(colour_);
  if (SUCCEEDED(result)) result = style->SetWidth(weight_);
  // A dash count of 0 means there is no pattern to set, so the call is left out.
  if (SUCCEEDED(result) && dashStyle_.count != 0) {
    result = style->SetDashPattern(dashStyle_.count, dashStyle_.lengths, dashStyle_.type);
  }
  if (FAILED(result)) return;
  SetCurrentStyle(made.Get());
  if (FAILED(SetActiveLineStyle(document_, made.Get()))) return;
  // The name joins the list only after the style has been created, filled in and made active.
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(typed.c_str()));
  SetWindowText(combo, typed.c_str());
  styleName_ = typed;
  SendNameToOwner(styleName_);
}

void SkRibbon::OnColorChange() {
  const COLORREF picked = colourPicker_.GetColor();
  // Without this test, confirming the same colour would derive another style from the active one.
  if (picked == colour_) return;
  colour_ = picked;
  if (selectionMode_ != 0) {
    if (owner_ != nullptr) owner_->WindowProc(kStyleColourChosenMessage, 0, static_cast<LPARAM>(colour_));
  } else {
    ApplyToActiveStyle(kColourButtonId);
  }
}

// The fill is a boundary's own: placement has no active fill to change.
void SkRibbon::OnFillChange() {
  if (selectionMode_ != 0 && owner_ != nullptr) {
    owner_->WindowProc(kStyleFillChosenMessage, 0, static_cast<LPARAM>(fillPicker_.GetColor()));
  }
}

LRESULT SkRibbon::OnLineStyleChange(WPARAM, LPARAM) {
  const int index = lineStyleDropdown_.GetIndex();
  if (index == styleIndex_) return 1;
  styleIndex_ = index;
  lineStyleDropdown_.GetDashStyle(&dashStyle_);
  // A length of -1.0 follows the line: it takes the weight now.
  for (double& length : dashStyle_.lengths) {
    // The comparison can be exact because -1.0 is a marker and not a computed length. With a
    // weight of 0.5, lengths of 3.0 and -1.0 become 3.0 and 0.5; a weight picked later does not
    // alter them.
    if (length == -1.0) length = weight_;
  }
  if (selectionMode_ != 0) {
    if (owner_ != nullptr) owner_->WindowProc(kStyleDashChosenMessage, 0, reinterpret_cast<LPARAM>(&dashStyle_));
  } else {
    ApplyToActiveStyle(kLineStyleButtonId);
  }
  return 1;
}

LRESULT SkRibbon::OnWeightChange(WPARAM, LPARAM) {
  const double picked = weightDropdown_.GetWeight();
  // Written as a negated test so that NaN is refused along with zero and negative weights.
  if (!(picked > 0.0) || picked == weight_) return 1;
  weight_ = picked;
  if (selectionMode_ != 0) {
    // The weight travels by address because a double need not fit into an LPARAM; a colour is sent
    // by value.
    if (owner_ != nullptr) owner_->WindowProc(kStyleWeightChosenMessage, 0, reinterpret_cast<LPARAM>(&weight_));
  } else {
    ApplyToActiveStyle(kWeightButtonId);
  }
  return 1;
}

LRESULT SkRibbon::OnNotify(WPARAM, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  // Answers 0 for everything but the opening of a dropdown, and 1 once a picker has been shown
  // under its button.
  if (header == nullptr || header->code != ZBN_DROPDOWN) return 0;
  CWnd* button = GetControl(static_cast<int>(header->idFrom));
  switch (header->idFrom) {
    case kColourButtonId:
      colourPicker_.ShowDropDown(button);
      return 1;
    case kLineStyleButtonId:
      lineStyleDropdown_.ShowDropDown(button);
      return 1;
    case kWeightButtonId:
      weightDropdown_.ShowDropDown(button);
      return 1;
    case kFillButtonId:
      fillPicker_.ShowDropDown(button);
      return 1;
    default:
      return 0;
  }
}

// The parameter kind is the identifier of the button whose value changed, and only that value
// differs in the derived style. With no active style the error of GetActiveLineStyle is returned
// and nothing changes.
HRESULT SkRibbon::ApplyToActiveStyle(int kind) {
  StyleValues values{};
  values.kind = kLineStyleValueKind;
  InterfaceHolder<IUnknown> active;
  HRESULT result = GetActiveLineStyle(document_, active.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> derived;
  if (kind == kLineStyleButtonId) {
    const DashPatternRecord pattern{kLineStyleValueKind, dashStyle_.count, dashStyle_.lengths, dashStyle_.type, 1.0};
    // A count of 0 is passed on as a null pattern, not as a pattern with no lengths.
    result = DeriveStyleWithPattern(document_, dashStyle_.count != 0 ? &pattern : nullptr, active.Get(), derived.Out());
  } else if (kind == kWeightButtonId) {
    // The mask names the one field that counts: a weight change leaves the colour field at zero
    // without applying it.
    values.mask = kStyleWeightSet;
    values.weight = weight_;
    result = DeriveStyleWithValues(document_, &values, active.Get(), derived.Out());
  } else if (kind == kColourButtonId) {
    values.mask = kStyleColourSet;
    values.colour = colour_;
    result = DeriveStyleWithValues(document_, &values, active.Get(), derived.Out());
  }
  // An unknown kind derives nothing and ends here with the earlier success, leaving the active
  // style in place.
  if (FAILED(result) || !derived) return result;
  result = SetActiveLineStyle(document_, derived.Get());
  if (FAILED(result)) return result;
  SetCurrentStyle(derived.Get());
  return ForceRecompute();
}

// The message carries the select set as an interface pointer in lParam; no reference is added here
// before it is passed on.
LRESULT SkRibbon::OnSelectSetMessage(WPARAM, LPARAM lParam) {
  return OnSelectSetChanged(reinterpret_cast<IUnknown*>(lParam));
}
