// What the modify dimension command writes: each ribbon control's value to
// every selected dimension, the typed value as a new value or an override,
// and the context menu's switch between measured and overridden text.
#include "annotation/dim_value_sets.h"
#include "annotation/sk_mod_dim_cmd.h"
#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/style_helpers.h"
#include "framework/modify/selected_elements.h"
#include "host/comkit/com_object.h"
#include "host/control/control_messages.h"
#include "host/control/field_units.h"
#include "host/dimensions/iz_dimension.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/elements/iz_graphic_object.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/style_ids.h"
#include "host/textkit/user_text.h"
#include "host/units/conversion.h"
#include "platform/com/bstr.h"
#include "platform/win32/menus.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

// The limit itself is refused: ApplyValue takes an angle of 359.5 but not one of 360.
constexpr double kFullTurnDegrees = 360.0;
constexpr int kDistanceUnits = 1;
constexpr int kAngleUnits = 2;

using TextSetter = HRESULT (IZDimension::*)(BSTR);

// The order must match the affix indexes in OnAffixApply: 0 prefix, 1 suffix, 2 superfix, 3
// subfix.
constexpr TextSetter kAffixSetters[kDimAffixCount] = {&IZDimension::SetPrefix, &IZDimension::SetSuffix,
                                                      &IZDimension::SetSuperfix, &IZDimension::SetSubfix};

// Dimensions take an empty text as one blank.
HRESULT SendText(IZDimension* dimension, TextSetter setter, const std::string& text) {
  const std::u16string wide = platform::Utf8ToUtf16(text.empty() ? " " : text);
  BSTR value = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  if (value == nullptr) return E_OUTOFMEMORY;
  const HRESULT result = (dimension->*setter)(value);
  // The text stays ours after the call, so it is freed whether or not the setter succeeded.
  SysFreeString(value);
  return result;
}

}  // namespace

// Each handler first puts its new value into a member and then calls this, which runs ApplyTo on
// every selected dimension between the two change notices. While the command is inactive nothing
// is written and S_OK comes back, so success does not prove that a dimension changed.
HRESULT SkModDimCmd::ApplyToSelection(int control) {
  if (active_ == 0) return S_OK;
  HRESULT result = NotifyChangeBegin();
  if (SUCCEEDED(result)) {
    result = ForEachSelected(selectSet_, [this, control](IUnknown* element) {
      if (!host::QueryPtr<IZDimension>(element)) return S_OK;  // not a dimension: skipped
      const HRESULT applied = ApplyTo(element, control);
      // Only an element whose write succeeded is announced as changed; a failure is handed back to
      // ForEachSelected.
      return SUCCEEDED(applied) ? NotifyAssocInterfaceChanged(element, &IZGraphicObject::iid) : applied;
    });
  }
  if (SUCCEEDED(result)) result = Recompute();
  // The end notice is sent even after a failure, and an earlier error takes precedence over its
  // result.
  const HRESULT ended = NotifyChangeEnd();
  return FAILED(result) ? result : ended;
}

// ApplyToSelection has already checked that the element is a dimension, so dimension is used
// untested. The properties interface may be missing; writes through it are then skipped and count
// as success.
HRESULT SkModDimCmd::ApplyTo(IUnknown* element, int control) {
  const auto dimension = host::QueryPtr<IZDimension>(element);
  const auto properties = host::QueryPtr<IZDimensionProperties>(element);
  switch (control) {
    case kDrivingButton: {
      const HRESULT result = dimension->SetDriving(values_.driving);
      // Switching driving off ends here. Switching it on goes on to drop the override text, so
      // that the real value is what shows.
      if (FAILED(result) || values_.driving == 0) return result;
      const HRESULT removed = dimension->SetOverrideText(nullptr);
      return SUCCEEDED(removed) ? ShowValueOf(element) : removed;
    }
    case kDisplayTypeButton:
      return dimension->SetDisplayType(values_.displayType);
    case kStyleFlagButton:
      return properties ? properties->PutNumber(kDimWriteStyleFlag, values_.styleFlag) : S_OK;
    case kJogButton:
      return dimension->SetJog(values_.jog);
    case kValueField:
      return ApplyValue(element);
    case kDimPrecisionCombo:
      // The number written to depends on angular class, format and unit mode, so those members
      // must describe the selection before a precision is applied.
      return properties ? properties->PutNumber(DimPrecisionWriteNumber(values_.angularClass, values_.format,
                                                                        values_.unitMode),
                                                values_.precision)
                        : S_OK;
    case kAffixButton:
      // Only what the user changed: a text the dimensions did not share stays theirs.
      for (std::size_t affix = 0; affix < appliedAffixes_.size(); ++affix) {
        if (appliedAffixes_[affix] == values_.affixes[affix]) continue;
        if (const HRESULT result = SendText(dimension.Get(), kAffixSetters[affix], appliedAffixes_[affix]);
            FAILED(result)) {
          return result;
        }
      }
      return S_OK;
    case kUpperToleranceField:
      // The tolerance cases read editedTolerances_, not values_, because values_ takes the new
      // text only after the write has succeeded.
      return SendText(dimension.Get(), &IZDimension::SetUpperTolerance, editedTolerances_[0]);
    case kLowerToleranceField:
      return SendText(dimension.Get(), &IZDimension::SetLowerTolerance, editedTolerances_[1]);
    case kToleranceClassField:
      return SendText(dimension.Get(), &IZDimension::SetToleranceClass, editedTolerances_[2]);
    case kOverrideItem: {
      // OnMenuCommand has already flipped the flag. Turned on, it writes nothing until a value is
      // typed; turned off, the override is removed and the measured value shown.
      if (values_.overrideShown != 0) return S_OK;
      const HRESULT removed = dimension->SetOverrideText(nullptr);
      return SUCCEEDED(removed) ? ShowValueOf(element) : removed;
    }
    default:  // the style list and its menu item write nothing to the dimensions
      return S_OK;
  }
}

HRESULT SkModDimCmd::ShowValueOf(IUnknown* element) {
  double value = 0.0;
  const HRESULT result = host::QueryPtr<IZDimension>(element)->GetValue(&value);
  // There is one field for the whole selection, so with several dimensions each call replaces the
  // value shown by the one before.
  if (SUCCEEDED(result)) mainSection()->SetFieldValueAndEntered(kValueField, value, 0, 1);
  return result;
}

// The typed value takes one of two paths. A dimension with both flags at 0 gets it as override
// text; any other gets it as its new value, after a range check. The choice is made per element,
// so one entry can do both in a mixed selection.
HRESULT SkModDimCmd::ApplyValue(IUnknown* element) {
  const auto dimension = host::QueryPtr<IZDimension>(element);
  BOOL driving = FALSE;
  BOOL secondFlag = FALSE;
  SHORT subType = 0;
  HRESULT result = dimension->GetDriving(&driving);
  if (SUCCEEDED(result)) result = dimension->GetSecondFlag(&secondFlag);
  if (SUCCEEDED(result)) result = dimension->GetSubType(&subType);
  const bool angular = IsAngularSubType(subType);
  double shown = 0.0;
  if (SUCCEEDED(result)) {
    // values_.value is in database units. The converted copy is used for the range check and the
    // override text, with the unit kind following the sub-type.
    result = units::ConvertDbuToUnit(FieldUnits(), angular ? kAngleUnits : kDistanceUnits, values_.value, &shown);
  }
  if (FAILED(result)) return result;
  if (driving == 0 && secondFlag == 0) {
    // A driven dimension only measures: what is typed is shown instead.
    GUserText text;
    result = text.FormatNumber(shown);
    // A failed format leaves value null, which SysFreeString accepts, so a single free covers both
    // outcomes.
    BSTR value = SUCCEEDED(result) ? SysAllocString(text.Wide()) : nullptr;
    if (SUCCEEDED(result)) result = dimension->SetOverrideText(value);
    SysFreeString(value);
    // The flag makes the context menu show its override item as checked.
    if (SUCCEEDED(result)) values_.overrideShown = 1;
    return result;
  }
  // Zero and negative values are refused for every kind, the upper limit holds for angles only: a
  // distance of 400 passes, an angle of 400 does not.
  if (shown <= 0.0 || (angular && shown >= kFullTurnDegrees)) {
    MessageBeep(0);
    ShowValueOf(element);
    // The error makes ApplyToSelection skip the recompute and keeps OnValueEntered from setting
    // valueEntered_.
    return E_INVALIDARG;
  }
  values_.overrideShown = 0;
  result = dimension->SetOverrideText(nullptr);
  // The dimension gets the unconverted database value, not shown.
  if (SUCCEEDED(result)) result = dimension->SetValue(values_.value);
  if (FAILED(result)) {
    // A value the relationships cannot meet changes nothing.
    MessageBeep(0);
    ShowValueOf(element);
  }
  return result;
}

LRESULT SkModDimCmd::OnValueEntered(WPARAM field, LPARAM) {
  // Entries in other fields are ignored here.
  if (field != static_cast<WPARAM>(kValueField)) return 0;
  values_.value = mainSection()->GetFieldValue(kValueField);
  if (SUCCEEDED(ApplyToSelection(kValueField))) valueEntered_ = 1;
  return 0;
}

void SkModDimCmd::OnStyleSelected() {
  const HWND combo = MainControl(kDimStyleCombo);
  const LRESULT index = combo != nullptr ? SendMessage(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  // With no item selected, as when only the edit part was filled, there is nothing to apply.
  if (index == CB_ERR) return;
  const auto length = SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // The reported length leaves out the terminator that CB_GETLBTEXT writes. For "ANSI" it is 4, so
  // the buffer holds 5 and is cut back to 4 afterwards.
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  InterfaceHolder<IUnknown> managerObject;
  InterfaceHolder<IZStyleManager> manager;
  InterfaceHolder<IUnknown> style;
  const std::u16string wide = platform::Utf8ToUtf16(name);
  // Each step needs the result of the one before, and the first failure leaves the active style
  // and chosenStyle_ alone. The style itself is tested too, so that a search without a result does
  // not reach SetActiveStyle.
  if (FAILED(GetDocumentStyleManager(document_, managerObject.Out())) ||
      FAILED(QueryInterfaceOf(managerObject.Get(), manager.Out())) ||
      FAILED(manager->FindStyleByName(wide.c_str(), &kDimensionStyleType, style.Out())) || !style ||
      FAILED(manager->SetActiveStyle(&kDimensionStyleType, style.Get()))) {
    return;
  }
  chosenStyle_ = name;
  // ApplyTo writes nothing for this control, but the pass still announces each dimension as
  // changed and recomputes.
  ApplyToSelection(kDimStyleCombo);
  Reset();
}

void SkModDimCmd::OnDrivingButton() {
  // The button keeps its state: checked now means it was not before.
  values_.driving = ButtonChecked(kDrivingButton) ? 1 : 0;
  // A driving dimension carries no override, and ApplyTo removes the text, so the flag is cleared
  // to match.
  if (values_.driving != 0) values_.overrideShown = 0;
  // A dimension the relationships refuse to drive keeps its state: show it.
  if (FAILED(ApplyToSelection(kDrivingButton))) Reset();
}

// The id names both the button to read and the case in ApplyTo. kept must point to the member that
// this case reads, since it is set before the selection is written.
void SkModDimCmd::OnCheckButton(int id, SHORT* kept) {
  *kept = ButtonChecked(id) ? 1 : 0;
  ApplyToSelection(id);
}

void SkModDimCmd::OnDisplayTypeButton() {
  if (displayTypeDropdown_) {
    displayTypeDropdown_->ShowDropDown(CWnd::FromHandlePermanent(MainControl(kDisplayTypeButton)));
  }
}

void SkModDimCmd::OnDisplayTypeChosen() {
  if (!displayTypeSet_) return;
  const int index = displayTypeSet_->GetCurrentItem();
  // No selection gives a negative index and is dropped here, before it could be stored as display
  // type 0.
  if (index < 0 || index >= static_cast<int>(std::size(kDimDisplayTypePictures))) return;
  // The old type's section is hidden before displayType changes, because afterwards the old type
  // is no longer known.
  ShowSectionOf(values_.displayType, false);
  SetDimValueButtonText(MainControl(kDisplayTypeButton), kDimDisplayTypePictures, index);
  values_.displayType = index + 1;
  ApplyToSelection(kDisplayTypeButton);
  ShowSectionOf(values_.displayType, true);
}

void SkModDimCmd::OnPrecisionSelected() {
  const HWND combo = MainControl(kDimPrecisionCombo);
  const LRESULT item = combo != nullptr ? SendMessage(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (item == CB_ERR) return;
  // Precisions count from 1: the first item, index 0, is stored as 1.
  values_.precision = static_cast<int>(item) + 1;
  ApplyToSelection(kDimPrecisionCombo);
}

void SkModDimCmd::OnToleranceEdited(int field) {
  // The tolerance class field sits in a section of its own; the upper and lower fields share the
  // other. Either section may be absent, and then nothing is written.
  SkDimRibbon* section = field == kToleranceClassField ? classFitSection_.get() : toleranceSection_.get();
  const HWND edit = section != nullptr ? section->GetDlgItem(field) : nullptr;
  if (edit == nullptr) return;
  std::string* gathered = field == kUpperToleranceField   ? &values_.upperTolerance
                          : field == kLowerToleranceField ? &values_.lowerTolerance
                                                          : &values_.toleranceClass;
  const std::string text = platform::WindowText(edit);
  // The field shows a blank for a text the dimensions did not share: leaving
  // it so writes nothing over theirs.
  if (text == *gathered || (gathered->empty() && text == " ")) return;
  // The slots match those ApplyTo reads: 0 upper, 1 lower, 2 class.
  editedTolerances_[field == kUpperToleranceField ? 0 : field == kLowerToleranceField ? 1 : 2] = text;
  // After a failure the gathered text stays old, so entering the same text again is not taken for
  // unchanged and is tried once more.
  if (SUCCEEDED(ApplyToSelection(field))) *gathered = text;
}

void SkModDimCmd::OnAffixButton() {
  if (!affixDialog_ || !affixDialog_->IsBuilt()) return;
  // The button has already changed state when this runs, so its check decides directly whether the
  // dialog shows.
  const bool show = ButtonChecked(kAffixButton);
  ShowWindow(affixDialog_->GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
  affixShown_ = show ? 1 : 0;
}

void SkModDimCmd::HideAffixDialog() {
  if (affixDialog_ && affixDialog_->IsBuilt()) ShowWindow(affixDialog_->GetSafeHwnd(), SW_HIDE);
  affixShown_ = 0;
  // The button is released as well; otherwise it would stay pressed with no dialog showing, and
  // the next click would hide instead of show.
  if (const HWND affix = MainControl(kAffixButton); affix != nullptr) SendMessage(affix, BM_SETCHECK, BST_UNCHECKED, 0);
}

// ApplyTo finds the changed texts by comparing appliedAffixes_ with values_.affixes, so values_
// must keep the old texts until the selection has been written. If only the prefix goes from empty
// to "2x", only SetPrefix is called and only the prefix setting is updated.
LRESULT SkModDimCmd::OnAffixApply(WPARAM, LPARAM) {
  if (!affixDialog_) return 0;
  CString texts[kDimAffixCount];
  if (FAILED(affixDialog_->GetAffixes(&texts[0], &texts[1], &texts[2], &texts[3]))) return 0;
  for (std::size_t affix = 0; affix < appliedAffixes_.size(); ++affix) appliedAffixes_[affix] = texts[affix].str();
  // After a failure neither the settings nor values_ move, so the same texts still count as
  // changed at the next apply.
  if (FAILED(ApplyToSelection(kAffixButton))) return 0;
  // What the user applied is what the next dimensions start with.
  std::string* settings[kDimAffixCount] = {&affixSettings_.prefix, &affixSettings_.suffix, &affixSettings_.superfix,
                                           &affixSettings_.subfix};
  for (std::size_t affix = 0; affix < appliedAffixes_.size(); ++affix) {
    if (appliedAffixes_[affix] == values_.affixes[affix]) continue;
    *settings[affix] = appliedAffixes_[affix];
    values_.affixes[affix] = appliedAffixes_[affix];
    affixesApplied_ = true;
  }
  return 0;
}

LRESULT SkModDimCmd::OnAffixOk(WPARAM, LPARAM) {
  // The dialog closes whether or not the texts could be applied.
  OnAffixApply(0, 0);
  HideAffixDialog();
  return 0;
}

LRESULT SkModDimCmd::OnAffixCancel(WPARAM, LPARAM) {
  // Nothing is undone: texts already sent with apply stay on the dimensions.
  HideAffixDialog();
  return 0;
}

LRESULT SkModDimCmd::OnMenuCommand(WPARAM, LPARAM command) {
  // The flag is flipped before the selection is written, because ApplyTo acts on the new state.
  // The command arrives in lParam; wParam carries the section's template.
  if (command == static_cast<LPARAM>(kOverrideItem)) values_.overrideShown = values_.overrideShown != 0 ? 0 : 1;
  ApplyToSelection(static_cast<int>(command));
  return 0;
}

void SkModDimCmd::OnRButtonUp(UINT, POINT point) {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  HMENU menu = LoadMenu(resources, MAKEINTRESOURCE(kContextMenu));
  if (menu == nullptr) return;
  // LoadMenu returns a menu bar, and only its first submenu can be shown as a popup.
  HMENU items = GetSubMenu(menu, 0);
  // A driving dimension has no override to switch, so the item is greyed and unchecked; otherwise
  // its check follows overrideShown.
  if (values_.driving != 0) {
    CheckMenuItem(items, kOverrideItem, MF_BYCOMMAND | MF_UNCHECKED);
    EnableMenuItem(items, kOverrideItem, MF_BYCOMMAND | MF_GRAYED);
  } else {
    EnableMenuItem(items, kOverrideItem, MF_BYCOMMAND | MF_ENABLED);
    CheckMenuItem(items, kOverrideItem, MF_BYCOMMAND | (values_.overrideShown != 0 ? MF_CHECKED : MF_UNCHECKED));
  }
  HWND window = nullptr;
  if (view_ != nullptr) view_->GetWindow(&window);
  // The loop climbs from the view's window to the outermost parent, which becomes the target of
  // the menu's commands.
  HWND frame = window;
  while (HWND parent = GetParent(frame)) frame = parent;
  SkDimRibbon* main = mainSection();
  // The link must be set before the menu opens, since the section passes chosen commands on to it.
  // FromHandlePermanent gives null for a window without a lasting CWnd; the owner message is then
  // still sent, but nothing is forwarded.
  main->SetLinkedWindow(CWnd::FromHandlePermanent(frame));
  POINT screen = point;
  // The point comes in client coordinates, while TrackPopupMenu expects screen coordinates.
  ClientToScreen(window, &screen);
  // The main section owns the menu, so its commands come back as its menu message.
  TrackPopupMenu(items, TPM_RIGHTBUTTON, screen.x, screen.y, 0, main->GetSafeHwnd(), nullptr);
  // Destroying the loaded menu frees its submenu too, so items needs no call of its own.
  DestroyMenu(menu);
}
