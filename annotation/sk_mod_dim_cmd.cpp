// The modify dimension command's start, end and reset: its three ribbon
// sections, the affix dialog and the display-type pictures, and the ribbon
// showing what the selected dimensions share.
#include "annotation/sk_mod_dim_cmd.h"

#include <vector>

#include "annotation/dim_ribbon_template.h"
#include "annotation/dim_value_sets.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/key_hooks.h"
#include "framework/modify/selected_elements.h"
#include "framework/module/locale_instance.h"
#include "host/control/control_messages.h"
#include "host/control/unit_edit.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

// Shows what the selected dimensions share and keeps the ribbon in step with the selection.
// Initialize builds the three sections, the affix dialog and the picture set; LoadFromSelection
// gathers the shared values into values_, and Reset fills the controls from values_. Activate
// shows the main section before it calls Reset, and Deactivate hides the sections and the dialog
// and saves the affix settings if texts were applied. The ribbon template decides which controls
// exist, so the helpers look a control up by id and do nothing when it is absent.
IMPLEMENT_DYNCREATE(SkModDimCmd, SkModify)

BEGIN_MESSAGE_MAP(SkModDimCmd, SkModify)
  MapMouse<&SkModDimCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapKey<&SkModDimCmd::OnKeyDown>(WM_KEYDOWN),
  MapKey<&SkModDimCmd::OnKeyUp>(WM_KEYUP),
  MapMessage<&SkModDimCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkModDimCmd::OnMenuCommand>(kDimRibbonMenuMessage),
  MapNotification<&SkModDimCmd::OnStyleSelected>(CBN_SELENDOK, kDimStyleCombo),
  MapNotification<&SkModDimCmd::OnAffixButton>(BN_CLICKED, SkModDimCmd::kAffixButton),
  MapNotification<&SkModDimCmd::OnDrivingButton>(BN_CLICKED, SkModDimCmd::kDrivingButton),
  MapNotification<&SkModDimCmd::OnDisplayTypeButton>(BN_CLICKED, SkModDimCmd::kDisplayTypeButton),
  MapNotification<&SkModDimCmd::OnPrecisionSelected>(CBN_SELENDOK, kDimPrecisionCombo),
  MapNotification<&SkModDimCmd::OnStyleFlagButton>(BN_CLICKED, SkModDimCmd::kStyleFlagButton),
  MapNotification<&SkModDimCmd::OnJogButton>(BN_CLICKED, SkModDimCmd::kJogButton),
  MapNotification<&SkModDimCmd::OnUpperToleranceEdited>(EN_KILLFOCUS, SkModDimCmd::kUpperToleranceField),
  MapNotification<&SkModDimCmd::OnLowerToleranceEdited>(EN_KILLFOCUS, SkModDimCmd::kLowerToleranceField),
  MapNotification<&SkModDimCmd::OnToleranceClassEdited>(EN_KILLFOCUS, SkModDimCmd::kToleranceClassField),
  MapNotification<&SkModDimCmd::OnDisplayTypeChosen>(ZPelnValueSet::kItemPicked, SkModDimCmd::kDisplayTypeValueSet),
  MapMessage<&SkModDimCmd::OnAffixOk>(DimAffixDlg::kOkMessage),
  MapMessage<&SkModDimCmd::OnAffixApply>(DimAffixDlg::kApplyMessage),
  MapMessage<&SkModDimCmd::OnAffixCancel>(DimAffixDlg::kCancelMessage),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkModDimCmd, RUNTIME_CLASS(SkModDimCmd)};

constexpr UINT kToleranceTemplate = 6098;
constexpr UINT kClassFitTemplate = 6099;
constexpr SHORT kRadiusSubType = 2;
constexpr int kAxisButton = 1310;
constexpr int kAngleOptionButton = 1297;
// Reset disables and unchecks these four, like the two buttons above: the message map of this
// command has no entry for them.
constexpr int kModeButtons[] = {1307, 1305, 1303, 1301};

// The modify command has none of the controls of the other settings.
bool NoControl(int) { return false; }

}  // namespace

SkModDimCmd::SkModDimCmd() = default;

SkModDimCmd::~SkModDimCmd() = default;

void SkModDimCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkModDimCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  UINT templateId = 0;
  if (SUCCEEDED(result)) result = ReadDimRibbonTemplate(&templateId);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // commandRibbon_ is a raw pointer, so a former ribbon is deleted by hand here; the other two
  // sections free theirs by assignment.
  delete commandRibbon_;
  commandRibbon_ = new SkDimRibbon(document, this, templateId, resources);
  toleranceSection_ = std::make_unique<SkDimRibbon>(document, this, kToleranceTemplate, resources);
  classFitSection_ = std::make_unique<SkDimRibbon>(document, this, kClassFitTemplate, resources);
  // The dialog, and the picture set further down, are made only if the loaded template has their
  // button. Otherwise the pointer stays null, which is why later code tests it.
  if (MainControl(kAffixButton) != nullptr && !affixDialog_) {
    affixDialog_ = std::make_unique<DimAffixDlg>(this, resources, nullptr);
  }
  // Only the affix keys: no control of this command sets the others.
  result = ExchangeDimPlacementSettings(&affixSettings_, NoControl, false);
  if (SUCCEEDED(result) && MainControl(kDisplayTypeButton) != nullptr) {
    result = CreateDimValueSet(mainSection(), kDisplayTypeValueSet, kDimDisplayTypePictures, kDimDisplayTypeColumns,
                               &displayTypeSet_, &displayTypeDropdown_);
  }
  return result;
}

HRESULT SkModDimCmd::Activate(LONG flags) {
  const HRESULT result = SkModify::Activate(flags);
  if (FAILED(result)) return result;
  // Delete does not start the delete command while dimensions are modified.
  SetDeleteKeyHook(0, nullptr);
  mainSection()->Show();
  const HRESULT reset = Reset();
  // Set after Reset, because ApplyToSelection writes only while active: a notification sent while
  // the ribbon is being filled must not change the dimensions.
  active_ = 1;
  return reset;
}

HRESULT SkModDimCmd::Deactivate(LONG flags) {
  // Cleared before anything is hidden: hiding a field that has the focus makes it send
  // EN_KILLFOCUS, and that must not write to the dimensions any more.
  active_ = 0;
  mainSection()->Hide();
  const HRESULT result = SkModify::Deactivate(flags);
  shiftDown_ = ctrlDown_ = 0;
  ShowSectionOf(values_.displayType, false);
  HideAffixDialog();
  // True writes the settings, where Initialize passed false to read them. If no texts were
  // applied, the stored keys are left as they are.
  if (affixesApplied_) ExchangeDimPlacementSettings(&affixSettings_, NoControl, true);
  affixesApplied_ = false;
  return result;
}

// held owns a reference to each selected element, and elements lists the same ones as the plain
// pointers that GatherDimensionValues takes, good only while held lives. An empty selection is
// gathered too, and the cleared chosenStyle_ makes Reset blank the style box. If the walk fails,
// values_ keeps its former content.
HRESULT SkModDimCmd::LoadFromSelection() {
  std::vector<host::ComPtr<IUnknown>> held;
  const HRESULT result = ForEachSelected(selectSet_, [&held](IUnknown* element) {
    held.push_back(host::ComPtr<IUnknown>::Share(element));
    return S_OK;
  });
  if (FAILED(result)) return result;
  std::vector<IUnknown*> elements;
  for (const host::ComPtr<IUnknown>& element : held) elements.push_back(element.Get());
  if (elements.empty()) chosenStyle_.clear();
  return GatherDimensionValues(elements, &values_);
}

// Null has three causes: no main section, a section without a window, or a template that lacks the
// id. Callers treat them alike, as a control that is not offered.
HWND SkModDimCmd::MainControl(int id) const {
  SkDimRibbon* main = mainSection();
  return main != nullptr && main->GetSafeHwnd() != nullptr ? main->GetDlgItem(id) : nullptr;
}

bool SkModDimCmd::ButtonChecked(int id) const {
  const HWND button = MainControl(id);
  return button != nullptr && SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SkModDimCmd::EnableButton(int id, bool enabled, bool checked) const {
  const HWND button = MainControl(id);
  if (button == nullptr) return;
  EnableWindow(button, enabled ? TRUE : FALSE);
  SendMessage(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Display types 2 and 4 share the tolerance section and 3 has the class section. Other values,
// such as 1, have none, and ShowSectionOf then does nothing.
SkDimRibbon* SkModDimCmd::SectionOf(LONG displayType) const {
  if (displayType == 2 || displayType == 4) return toleranceSection_.get();
  if (displayType == 3) return classFitSection_.get();
  return nullptr;
}

void SkModDimCmd::ShowSectionOf(LONG displayType, bool show) {
  SkDimRibbon* section = SectionOf(displayType);
  if (section == nullptr) return;
  if (!show) {
    section->Hide();
    return;
  }
  section->Show();
  const std::pair<int, const std::string*> fields[] = {{kUpperToleranceField, &values_.upperTolerance},
                                                       {kLowerToleranceField, &values_.lowerTolerance},
                                                       {kToleranceClassField, &values_.toleranceClass}};
  for (const auto& [id, text] : fields) {
    if (const HWND field = section->GetDlgItem(id); field != nullptr) {
      SetWindowText(field, text->empty() ? " " : text->c_str());
    }
  }
}

void SkModDimCmd::ResetPrecisionList() {
  const HWND combo = MainControl(kDimPrecisionCombo);
  if (combo == nullptr) return;
  // A mixed class or a format of -1 leaves no list to offer; the index -1 sent below then clears
  // the shown choice.
  const bool offered = values_.angularClass != kDimClassMixed && values_.format != -1;
  EnableWindow(combo, offered ? TRUE : FALSE);
  if (!offered) {
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    return;
  }
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  mainSection()->FillPrecisionList(values_.subType, values_.unitMode, resources);
  // The precision counts from 1 and the list from 0, so a precision of 3 selects entry 2.
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(values_.precision - 1), 0);
}

void SkModDimCmd::ResetValueField() {
  const HWND field = MainControl(kValueField);
  if (field == nullptr) return;
  SkDimRibbon* main = mainSection();
  if (!valueFieldAdded_) {
    main->AddField(kValueField);
    valueFieldAdded_ = true;
  }
  // A window without a permanent C++ object gives null here, which dynamic_cast passes on, so such
  // a field just gets no unit type. The type is set before the value that is to be shown in it; a
  // mixed class gets 1.
  if (auto* edit = dynamic_cast<ZUnitEdit*>(CWnd::FromHandlePermanent(field))) {
    edit->SetUnitType(values_.angularClass == kDimClassAngular ? 2 : 1);
  }
  const bool shared = values_.angularClass != kDimClassMixed;
  main->SetFieldValueAndEntered(kValueField, shared ? values_.value : 0.0, 0, 1);
  EnableWindow(field, shared ? TRUE : FALSE);
}

HRESULT SkModDimCmd::Reset() {
  const HRESULT result = ResetState();
  if (FAILED(result)) return result;
  valueEntered_ = 0;
  SkDimRibbon* main = mainSection();
  main->FillStyleList();
  ResetPrecisionList();
  if (const HWND style = MainControl(kDimStyleCombo); style != nullptr) {
    if (chosenStyle_.empty()) {
      SetWindowText(style, " ");
    } else {
      SendMessage(style, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(chosenStyle_.c_str()));
    }
  }
  ResetValueField();
  EnableButton(kDrivingButton, true, values_.driving != 0);
  if (const HWND affix = MainControl(kAffixButton); affix != nullptr) {
    SendMessage(affix, BM_SETCHECK, affixShown_ != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  // The gathered texts go to the dialog itself: the user's affix keys stay.
  if (affixDialog_ && affixDialog_->IsBuilt()) affixDialog_->LoadCurrentTexts(values_.affixes);
  if (displayTypeSet_) displayTypeSet_->SetCurrentItem(static_cast<int>(values_.displayType) - 1);
  SetDimValueButtonText(MainControl(kDisplayTypeButton), kDimDisplayTypePictures,
                        static_cast<int>(values_.displayType) - 1);
  // Type 2 stands for 4 as well, since both use one section, so this loop hides both sections.
  // Going from type 3 to 4, the class section would otherwise stay visible beside the tolerance
  // section.
  for (LONG type : {2L, 3L}) ShowSectionOf(type, false);
  ShowSectionOf(values_.displayType, true);
  // For other sub types both values are cleared, so that the disabled buttons show unchecked and
  // values_ agrees with them.
  if (values_.subType != kRadiusSubType) values_.styleFlag = values_.jog = 0;
  EnableButton(kStyleFlagButton, values_.subType == kRadiusSubType, values_.styleFlag != 0);
  EnableButton(kJogButton, values_.subType == kRadiusSubType, values_.jog != 0);
  EnableButton(kAxisButton, false, false);
  EnableButton(kAngleOptionButton, false, false);
  for (int mode : kModeButtons) EnableButton(mode, false, false);
  return S_OK;
}

void SkModDimCmd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  constexpr UINT kPreviousStateBit = 1u << 30;
  // Windows sets bit 30 of a key down's lParam when the key was already down, as in auto-repeat. A
  // key whose flags carry that bit stops here and does not reach the base.
  if ((flags & kPreviousStateBit) != 0) return;
  SkModify::OnKeyDown(key, repeat, flags);
}

void SkModDimCmd::OnKeyUp(UINT key, UINT repeat, UINT flags) { SkModify::OnKeyUp(key, repeat, flags); }
