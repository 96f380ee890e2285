// The dimension command's start and its ribbon: the layout by environment,
// the current style's precision, the settings, and what each control does
// to the settings or to the dimension following the pointer.
#include <string>

#include "annotation/dim_ribbon_template.h"
#include "annotation/sk_dim_cmd.h"
#include "framework/command/interface_holder.h"
#include "framework/document/style_helpers.h"
#include "framework/module/locale_instance.h"
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/styles/iz_style_data.h"
#include "host/styles/style_ids.h"
#include "platform/com/bstr.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

// Builds the ribbon sections, loads the active style and the settings, and handles the controls.
// What a control does depends on dimension_: without a dimension the choice is stored for the next
// one, with one it goes to that dimension, directly, by creating it anew or at the commit. The
// stored values in settings_, style_ and styleFlag_ are what creation reads later. UpdateRibbon
// carries the state back to the controls, and a control that the current layout lacks is skipped.
constexpr const char* kNewStyleName = "Normal";
constexpr RelationKind kDrivingKind = 12;
constexpr LONG kStyleFlagPut = 125;

}  // namespace

HRESULT SkDimCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = KeyPointCommand::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  result = ReadDimRibbonTemplate(&templateId_);
  if (FAILED(result)) return result;
  // Set before ReadStyleDefaults, which uses the sub type to choose between angular and linear
  // precision.
  subType_ = type_ == kDimAngleBetween ? kDimSubAngle : kDimSubLength;
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  // The pointer is a raw one, so the previous ribbon is deleted before it is replaced. mainSection
  // casts it without a check, so it must hold a SkDimRibbon.
  delete commandRibbon_;
  commandRibbon_ = new SkDimRibbon(document, this, templateId_, resources);
  toleranceSection_ = std::make_unique<SkDimRibbon>(document, this, kToleranceTemplate, resources);
  classFitSection_ = std::make_unique<SkDimRibbon>(document, this, kClassFitTemplate, resources);
  result = ReadStyleDefaults();
  if (SUCCEEDED(result)) {
    // The callback tells the exchange which controls exist in the main section.
    result = ExchangeDimPlacementSettings(&settings_, [this](int id) { return MainControl(id) != nullptr; }, false);
  }
  if (SUCCEEDED(result)) result = CreateValueSets();
  if (SUCCEEDED(result)) result = ResetSteps();
  return result;
}

// The result is cleared first, so a failing lookup leaves the caller with null.
HRESULT SkDimCmd::StyleManager(IZStyleManager** manager) const {
  *manager = nullptr;
  InterfaceHolder<IUnknown> managerObject;
  const HRESULT result = GetDocumentStyleManager(document_, managerObject.Out());
  return SUCCEEDED(result) ? QueryInterfaceOf(managerObject.Get(), manager) : result;
}

HRESULT SkDimCmd::ReadStyleDefaults() {
  InterfaceHolder<IZStyleManager> manager;
  HRESULT result = StyleManager(manager.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> active;
  // A document with no active dimension style gets one here, made active at once, so the read
  // below has a style to work on.
  if (FAILED(manager->GetActiveStyle(&kDimensionStyleType, active.Out())) || !active) {
    const std::u16string name = platform::Utf8ToUtf16(kNewStyleName);
    result = manager->CreateStyle(&kDimensionStyleType, name.c_str(), nullptr, active.Out(), 1);
    if (SUCCEEDED(result)) result = manager->SetActiveStyle(&kDimensionStyleType, active.Get());
    if (FAILED(result)) return result;
  }
  InterfaceHolder<IZStyleData> data;
  result = QueryInterfaceOf(active.Get(), data.Out());
  // Overwrites the whole cached record, including a precision chosen earlier with no dimension
  // present.
  if (SUCCEEDED(result)) result = data->GetData(style_.data(), static_cast<LONG>(DimStyleRecord::kSize));
  if (FAILED(result)) return result;
  styleFlag_ = static_cast<SHORT>(style_.Number(DimField::kLineOption3));
  UseStylePrecision();
  return S_OK;
}

// UnitMode 1 takes the first of a precision pair, any other value the second.
void SkDimCmd::UseStylePrecision() {
  // An arc sweep counts as an angle here. Format 1 has a precision field of its own; other angular
  // formats use the pair chosen by unit mode.
  if (subType_ == kDimSubAngle || subType_ == kDimSubArcSweep) {
    currentFormat_ = static_cast<int>(style_.Number(DimField::kAngularFormat));
    currentPrecision_ = static_cast<int>(
        style_.Number(currentFormat_ == 1 ? DimField::kAngularPrecision : style_.AngularPrecisionField()));
  } else {
    currentFormat_ = static_cast<int>(style_.Number(DimField::kLinearFormat));
    currentPrecision_ = static_cast<int>(style_.Number(style_.LinearPrecisionField()));
  }
}

// Null means no section, no window yet or no such control in this layout. Callers test for it,
// which lets one set of handlers serve every layout.
HWND SkDimCmd::MainControl(int id) const {
  SkDimRibbon* main = mainSection();
  return main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetDlgItem(id) : nullptr;
}

// BM_SETCHECK sends no click notification, so setting the state from code does not run the
// button's handler.
void SkDimCmd::EnableButton(int id, bool enabled, bool checked) const {
  const HWND button = MainControl(id);
  if (button == nullptr) return;
  EnableWindow(button, enabled ? TRUE : FALSE);
  SendMessage(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A missing button reads as unchecked.
bool SkDimCmd::ButtonChecked(int id) const {
  const HWND button = MainControl(id);
  return button != nullptr && SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// With the smart type or a two-element type no mode matches, so all four buttons end up unchecked.
void SkDimCmd::UpdateModeButtons() const {
  const std::pair<int, DimensionCommandType> modes[] = {
      {kLengthButton, kDimLengthMode}, {kAngleButton, kDimAngleMode}, {kRadiusButton, kDimRadiusMode}, {kDiameterButton, kDimDiameterMode}};
  for (const auto& [id, mode] : modes) {
    if (const HWND button = MainControl(id); button != nullptr) {
      SendMessage(button, BM_SETCHECK, type_ == mode ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

// Sets the buttons and also the default mode. An arc enables all four and becomes a radius; a
// circle enables radius and diameter and becomes a diameter; a line enables length and angle and
// becomes a length. For a class outside these groups all four are disabled and type_ is kept.
void SkDimCmd::EnableModesFor(DimElementClass elementClass) {
  using C = DimElementClass;
  const bool lineOrArc = elementClass == C::kLine || elementClass == C::kArc;
  const bool curved = elementClass == C::kArc || elementClass == C::kCircle || elementClass == C::kBspline ||
                      elementClass == C::kEllipse;
  EnableButton(kLengthButton, lineOrArc, false);
  EnableButton(kAngleButton, lineOrArc, false);
  EnableButton(kRadiusButton, curved, false);
  EnableButton(kDiameterButton, elementClass == C::kArc || elementClass == C::kCircle, false);
  if (elementClass == C::kLine) {
    // The circle is tested before the curved group, which contains it and would make it a radius.
    type_ = kDimLengthMode;
  } else if (elementClass == C::kCircle) {
    type_ = kDimDiameterMode;
  } else if (curved) {
    type_ = kDimRadiusMode;
  }
}

void SkDimCmd::UpdateRibbon() {
  SkDimRibbon* main = mainSection();
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return;
  UpdateModeButtons();
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  main->FillPrecisionList(subType_, static_cast<int>(style_.Number(DimField::kUnitMode)), resources);
  if (const HWND precision = MainControl(kDimPrecisionCombo); precision != nullptr) {
    // Precisions count from 1 and list entries from 0, so precision 3 selects entry 2.
    SendMessage(precision, CB_SETCURSEL, static_cast<WPARAM>(currentPrecision_ - 1), 0);
  }
  if (const HWND field = MainControl(kValueField); field != nullptr) {
    // The field only displays the measured value, so it is kept disabled.
    EnableWindow(field, FALSE);
    // Finds only a window object already attached to the handle; otherwise the cast yields null
    // and the unit type is left as it is.
    if (auto* edit = dynamic_cast<ZUnitEdit*>(CWnd::FromHandlePermanent(field))) {
      const bool angular = type_ == kDimAngleMode || type_ == kDimAngleBetween || type_ == kDimThreeElementAngle;
      edit->SetUnitType(angular ? 2 : 1);
    }
    // The field is registered once, however often the ribbon is refreshed.
    if (!valueFieldAdded_) {
      main->AddField(kValueField);
      valueFieldAdded_ = true;
    }
    double value = 0.0;
    if (dimension_) dimension_->GetValue(&value);
    main->SetFieldValue(kValueField, value, 0);
  }
  LONG remember = 0;
  // The button is offered only when the remember flag of this kind can be read and is set;
  // otherwise it is shown unchecked whatever the setting holds.
  const bool drivingOffered = SUCCEEDED(relationPrefs_.GetRememberFlag(kDrivingKind, &remember)) && remember != 0;
  EnableButton(kDrivingButton, drivingOffered, drivingOffered && settings_.driving != 0);
  if (const HWND affix = MainControl(kAffixButton); affix != nullptr) {
    SendMessage(affix, BM_SETCHECK, affixShown_ != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // Depends on the order of the enumerators: a type added before or after kDimRadiusMode falls on
  // that side of the test.
  const bool styled = type_ >= kDimRadiusMode;
  EnableButton(kStyleFlagButton, styled, styled && styleFlag_ != 0);
  const bool joggable = type_ == kDimRadiusMode || type_ == kDimDiameterMode || type_ == kDimSmart;
  EnableButton(kJogButton, joggable, joggable && settings_.jog != 0);
  EnableButton(kCoordJogButton, false, false);
  // The axis goes to the factory before creation, so it can be chosen only while there is no
  // dimension.
  if (const HWND axis = MainControl(kAxisButton); axis != nullptr) EnableWindow(axis, dimension_ ? FALSE : TRUE);
  // Every refresh clears the option. Code that wants the button enabled, like Update, has to do it
  // afterwards.
  angleOption_ = 0;
  EnableButton(kAngleOptionButton, false, false);
}

// Without a dimension only the type is stored. With one, the dimension is made anew in the new
// mode, and the ribbon follows only if that succeeds.
void SkDimCmd::ChooseMode(DimensionCommandType mode) {
  type_ = mode;
  if (!dimension_) return;
  if (SUCCEEDED(RecreateDimension())) UpdateRibbon();
}

// The section is found from the current display type, so a section must be hidden while the
// setting still names it. Types other than 2, 3 and 4 have none.
void SkDimCmd::ShowDisplayTypeSection(bool show) {
  SkDimRibbon* section = nullptr;
  if (settings_.displayType == 2 || settings_.displayType == 4) {
    section = toleranceSection_.get();
  } else if (settings_.displayType == 3) {
    section = classFitSection_.get();
  }
  if (section == nullptr) return;
  if (!show) {
    section->Hide();
    return;
  }
  section->Show();
  const std::pair<int, const std::string*> fields[] = {{kUpperToleranceField, &settings_.upperTolerance},
                                                       {kLowerToleranceField, &settings_.lowerTolerance},
                                                       {kToleranceClassField, &settings_.toleranceClass}};
  // All three fields are tried on whichever section is shown; those it does not contain are
  // skipped.
  for (const auto& [id, text] : fields) {
    if (const HWND field = section->GetDlgItem(id); field != nullptr) {
      SetWindowText(field, text->empty() ? " " : text->c_str());
    }
  }
}

// The text is kept in the settings in either case, so later dimensions get it too; a dimension at
// the pointer is recomputed only if it accepts the text.
void SkDimCmd::ToleranceChanged(int field) {
  SkDimRibbon* section = field == kToleranceClassField ? classFitSection_.get() : toleranceSection_.get();
  const HWND edit = section != nullptr ? section->GetDlgItem(field) : nullptr;
  if (edit == nullptr) return;
  std::string* kept = &settings_.upperTolerance;
  TextSetter setter = &IZDimension::SetUpperTolerance;
  if (field == kLowerToleranceField) {
    kept = &settings_.lowerTolerance;
    setter = &IZDimension::SetLowerTolerance;
  } else if (field == kToleranceClassField) {
    kept = &settings_.toleranceClass;
    setter = &IZDimension::SetToleranceClass;
  }
  *kept = platform::WindowText(edit);
  if (dimension_ && SUCCEEDED(SendText(dimension_.Get(), setter, *kept))) Recompute();
}

// With a dimension present the choice applies to that one alone and reaches it at the commit;
// otherwise it becomes the setting for those that follow.
void SkDimCmd::OnDrivingButton() {
  const SHORT driving = ButtonChecked(kDrivingButton) ? 1 : 0;
  if (dimension_) {
    drivingToApply_ = driving;
  } else {
    settings_.driving = driving;
  }
}

void SkDimCmd::OnAffixButton() {
  if (!affixDialog_ || !affixDialog_->IsBuilt()) return;
  // The button keeps its state: checked now means it was not before.
  const bool show = ButtonChecked(kAffixButton);
  ShowWindow(affixDialog_->GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
  // UpdateRibbon restores the button's check from this flag, so it must follow the dialog's
  // visibility.
  affixShown_ = show ? 1 : 0;
}

void SkDimCmd::OnJogButton() {
  const int on = ButtonChecked(kJogButton) ? 1 : 0;
  if (dimension_) {
    // jog_ changes only once the dimension has accepted the jog, because it decides whether one
    // click or two complete the placement.
    if (SUCCEEDED(dimension_->SetJog(on))) {
      jog_ = on;
      Recompute();
    }
  } else {
    // The setting is what carries over: StyleNewDimension sets jog_ again from it when a radius
    // dimension is made.
    settings_.jog = on;
    jog_ = on;
  }
}

// With a dimension present styleFlag_ is left alone, so the next dimension starts from the earlier
// value.
void SkDimCmd::OnStyleFlagButton() {
  const SHORT on = ButtonChecked(kStyleFlagButton) ? 1 : 0;
  if (!dimension_) {
    styleFlag_ = on;
    return;
  }
  InterfaceHolder<IZDimensionProperties> properties;
  if (SUCCEEDED(QueryInterfaceOf(dimension_.Get(), properties.Out())) &&
      SUCCEEDED(properties->PutNumber(kStyleFlagPut, on))) {
    Recompute();
  }
}

void SkDimCmd::OnAngleOptionButton() {
  if (!dimension_) return;
  angleOption_ = ButtonChecked(kAngleOptionButton) ? 1 : 0;
  // The option takes effect through the factory, so the dimension is created again. UpdateRibbon
  // is not called here; it would clear the option just chosen.
  RecreateDimension();
}

void SkDimCmd::OnPrecisionSelected() {
  const HWND combo = MainControl(kDimPrecisionCombo);
  if (combo == nullptr) return;
  const int value = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)) + 1;
  const bool angular = subType_ == kDimSubAngle || subType_ == kDimSubArcSweep;
  const bool firstOfPair = style_.Number(DimField::kUnitMode) == 1;
  // The same choice as in UseStylePrecision, so that a value stored here is the one read back for
  // the next dimension.
  DimField field = angular ? (style_.Number(DimField::kAngularFormat) == 1 ? DimField::kAngularPrecision
                                                                         : style_.AngularPrecisionField())
                           : style_.LinearPrecisionField();
  if (!dimension_) {
    // Changes only the cached record, not the document's style; the value lasts until the style is
    // read again.
    style_.SetNumber(field, value);
    currentPrecision_ = value;
    return;
  }
  // These numbers must agree with the selectors in StyleNewDimension: a linear dimension in unit
  // mode 1 uses 11, an angle with format 1 uses 17.
  LONG method = angular ? (field == DimField::kAngularPrecision ? 17 : (firstOfPair ? 19 : 21)) : (firstOfPair ? 11 : 13);
  InterfaceHolder<IZDimensionProperties> properties;
  if (SUCCEEDED(QueryInterfaceOf(dimension_.Get(), properties.Out())) &&
      SUCCEEDED(properties->PutNumber(method, value))) {
    Recompute();
  }
}

void SkDimCmd::OnStyleSelected() {
  const HWND combo = MainControl(kDimStyleCombo);
  if (combo == nullptr) return;
  const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return;
  // One byte more than the reported length leaves room for the terminator, and the resize below
  // cuts it off: "Normal" needs 7 bytes and ends as 6 characters.
  std::string name(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0)) + 1, '\0');
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name.data()));
  name.resize(name.find('\0'));
  InterfaceHolder<IZStyleManager> manager;
  InterfaceHolder<IUnknown> style;
  const std::u16string wide = platform::Utf8ToUtf16(name);
  // The chain stops at the first failure. Reading the defaults comes last, since it reads
  // whichever style is active by then.
  if (FAILED(StyleManager(manager.Out())) || FAILED(manager->FindStyleByName(wide.c_str(), &kDimensionStyleType, style.Out())) || !style ||
      FAILED(manager->SetActiveStyle(&kDimensionStyleType, style.Get())) || FAILED(ReadStyleDefaults())) {
    return;
  }
  // A dimension at the pointer is created again so that it takes its values from the new style.
  if (dimension_ && FAILED(RecreateDimension())) return;
  UpdateRibbon();
}

// A name the list does not hold, exactly, becomes a new style with the
// active style's values; the active style stays.
void SkDimCmd::OnStyleNameEntered() {
  const HWND combo = MainControl(kDimStyleCombo);
  if (combo == nullptr) return;
  const std::string name = platform::WindowText(combo);
  // The search covers the whole list and compares full names without regard to case, so typing
  // "normal" when "Normal" is listed makes no new style.
  if (!name.empty() &&
      SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR) {
    InterfaceHolder<IZStyleManager> manager;
    InterfaceHolder<IUnknown> active;
    InterfaceHolder<IZStyleData> activeData;
    InterfaceHolder<IUnknown> made;
    InterfaceHolder<IZStyleData> madeData;
    // A separate record, so that the cached style_ and any precision chosen there stay untouched.
    DimStyleRecord record;
    const std::u16string wide = platform::Utf8ToUtf16(name);
    constexpr LONG kSize = static_cast<LONG>(DimStyleRecord::kSize);
    if (FAILED(StyleManager(manager.Out())) ||
        FAILED(manager->GetActiveStyle(&kDimensionStyleType, active.Out())) || !active ||
        FAILED(QueryInterfaceOf(active.Get(), activeData.Out())) || FAILED(activeData->GetData(record.data(), kSize)) ||
        FAILED(manager->CreateStyle(&kDimensionStyleType, wide.c_str(), nullptr, made.Out(), 1)) ||
        FAILED(QueryInterfaceOf(made.Get(), madeData.Out())) || FAILED(madeData->SetData(record.data(), kSize))) {
      return;
    }
    // The name enters the list only after the style exists and has its values.
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SetWindowText(combo, name.c_str());
  }
  UpdateRibbon();
}

// The caller must have checked affixDialog_. The settings are updated even without a dimension, so
// the next one gets the texts.
HRESULT SkDimCmd::SendAffixes() {
  CString texts[4];
  HRESULT result = affixDialog_->GetAffixes(&texts[0], &texts[1], &texts[2], &texts[3]);
  if (FAILED(result)) return result;
  settings_.prefix = texts[0].str();
  settings_.suffix = texts[1].str();
  settings_.superfix = texts[2].str();
  settings_.subfix = texts[3].str();
  if (!dimension_) return S_OK;
  // All four are sent, empty ones as a blank, so that a text the user has deleted also disappears
  // from the dimension.
  for (const auto& [setter, text] : Affixes()) {
    if (SUCCEEDED(result)) result = SendText(dimension_.Get(), setter, *text);
  }
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

LRESULT SkDimCmd::OnAffixApply(WPARAM, LPARAM) {
  if (affixDialog_) SendAffixes();
  return 0;
}

// The dialog closes only if the texts were read and sent; on a failure it stays open.
LRESULT SkDimCmd::OnAffixOk(WPARAM, LPARAM) {
  if (!affixDialog_ || FAILED(SendAffixes())) return 0;
  return OnAffixCancel(0, 0);
}

// Hides the dialog without undoing texts already applied. The button is unchecked here because
// closing from the dialog does not go through the button.
LRESULT SkDimCmd::OnAffixCancel(WPARAM, LPARAM) {
  if (affixDialog_ && affixDialog_->IsBuilt()) ShowWindow(affixDialog_->GetSafeHwnd(), SW_HIDE);
  affixShown_ = 0;
  if (const HWND affix = MainControl(kAffixButton); affix != nullptr) SendMessage(affix, BM_SETCHECK, BST_UNCHECKED, 0);
  return 0;
}
