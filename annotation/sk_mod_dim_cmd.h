// SkModDimCmd: the modify command of dimensions ("ModDim_Command"), which
// the select tool starts for selected dimensions. Its ribbon shows what the
// selected dimensions share and writes each value the user changes to every
// one of them; its context menu switches the value text between measured and
// overridden.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "annotation/dim_affix_dialog.h"
#include "annotation/dim_placement_settings.h"
#include "annotation/dim_selection_values.h"
#include "annotation/sk_dim_ribbon.h"
#include "framework/modify/sk_modify.h"
#include "host/control/value_set.h"

class SkModDimCmd : public SkModify {
  DECLARE_DYNCREATE(SkModDimCmd)

 public:
  static constexpr UINT kContextMenu = 8004;
  static constexpr UINT kOverrideItem = 32783;

  SkModDimCmd();
  ~SkModDimCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT LoadFromSelection() override;
  HRESULT Reset() override;
  HRESULT ReleaseSelection() override { return S_OK; }

  // Writes the value of the control (or menu item) to every selected
  // dimension, only while active; the first failure ends it.
  HRESULT ApplyToSelection(int control);

  const DimSelectionValues& gathered() const { return values_; }
  SkDimRibbon* mainSection() const { return static_cast<SkDimRibbon*>(commandRibbon_); }
  SkDimRibbon* toleranceSection() const { return toleranceSection_.get(); }
  SkDimRibbon* classFitSection() const { return classFitSection_.get(); }
  DimAffixDlg* affixDialog() const { return affixDialog_.get(); }

 protected:
  void OnRButtonUp(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  LRESULT OnValueEntered(WPARAM field, LPARAM);
  LRESULT OnMenuCommand(WPARAM templateId, LPARAM command);
  void OnStyleSelected();
  void OnAffixButton();
  void OnDrivingButton();
  void OnDisplayTypeButton();
  void OnDisplayTypeChosen();
  void OnPrecisionSelected();
  void OnStyleFlagButton() { OnCheckButton(kStyleFlagButton, &values_.styleFlag); }
  void OnJogButton() { OnCheckButton(kJogButton, &values_.jog); }
  void OnUpperToleranceEdited() { OnToleranceEdited(kUpperToleranceField); }
  void OnLowerToleranceEdited() { OnToleranceEdited(kLowerToleranceField); }
  void OnToleranceClassEdited() { OnToleranceEdited(kToleranceClassField); }
  LRESULT OnAffixOk(WPARAM, LPARAM);
  LRESULT OnAffixApply(WPARAM, LPARAM);
  LRESULT OnAffixCancel(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  static constexpr int kValueField = 1283;
  static constexpr int kDrivingButton = 1228;
  static constexpr int kAffixButton = 1237;
  static constexpr int kDisplayTypeButton = 1209;
  static constexpr int kStyleFlagButton = 1215;
  static constexpr int kJogButton = 1248;
  static constexpr int kUpperToleranceField = 20257;
  static constexpr int kLowerToleranceField = 20258;
  static constexpr int kToleranceClassField = 20256;
  static constexpr int kDisplayTypeValueSet = 33334;

  HWND MainControl(int id) const;
  bool ButtonChecked(int id) const;
  void EnableButton(int id, bool enabled, bool checked) const;
  void OnCheckButton(int id, SHORT* kept);
  void OnToleranceEdited(int field);
  // The section the display type shows (tolerances, class), or null.
  SkDimRibbon* SectionOf(LONG displayType) const;
  void ShowSectionOf(LONG displayType, bool show);
  void ResetPrecisionList();
  void ResetValueField();
  // Writes the control's value to one dimension.
  HRESULT ApplyTo(IUnknown* element, int control);
  HRESULT ApplyValue(IUnknown* element);
  HRESULT ShowValueOf(IUnknown* element);
  void HideAffixDialog();

  std::unique_ptr<SkDimRibbon> toleranceSection_;
  std::unique_ptr<SkDimRibbon> classFitSection_;
  std::unique_ptr<DimAffixDlg> affixDialog_;
  int affixShown_ = 0;
  int active_ = 0;
  int valueEntered_ = 0;
  bool valueFieldAdded_ = false;
  DimSelectionValues values_;
  // The texts the user applies, from the affix dialog and the tolerance edits.
  std::array<std::string, kDimAffixCount> appliedAffixes_;
  std::string editedTolerances_[3];  // upper, lower, class
  // The "Dimension" affix keys: read at the start and, once the user applied
  // texts, written at the end.
  DimPlacementSettings affixSettings_;
  bool affixesApplied_ = false;
  std::string chosenStyle_;
  std::unique_ptr<ZPelnValueSet> displayTypeSet_;
  std::unique_ptr<ZValueSetDropdown> displayTypeDropdown_;
};
