// SkDimCmd: the dimension placement command. The user points at one, two or
// three elements; the command picks the dimension kind, creates it at once,
// lets it follow the pointer to where its text goes and makes it final with
// a click (two when jogged). Distances and angles then chain onto the
// dimension just placed. Its ribbon sections and settings live here too.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "annotation/dim_affix_dialog.h"
#include "annotation/dim_kind_choice.h"
#include "annotation/dim_placement_settings.h"
#include "annotation/dim_style_record.h"
#include "annotation/sk_dim_ribbon.h"
#include "host/control/value_set.h"
#include "host/dimensions/iz_dimension.h"
#include "host/styles/iz_style_manager.h"
#include "relationships/key_point_command.h"

class SkDimCmd : public KeyPointCommand {
  DECLARE_DYNAMIC(SkDimCmd)

 public:
  static constexpr int kStepCount = 5;  // first, second, third element, placement, jog point
  static constexpr int kPlacementStep = 3;
  static constexpr int kJogStep = 4;
  static constexpr int kPromptCount = 10;
  // The type code of a relationship that binds a key point of an element.
  static constexpr LONG kKeyPointRelationship = 2;
  // The pointer's modifier bits the Shift and Ctrl keys set.
  static constexpr UINT kShiftBit = 4;
  static constexpr UINT kControlBit = 8;
  static constexpr int kFailurePrompt = 9;
  static constexpr int kLengthButton = 1307;
  static constexpr int kAngleButton = 1305;
  static constexpr int kRadiusButton = 1303;
  static constexpr int kDiameterButton = 1301;
  static constexpr int kValueField = 1283;
  static constexpr int kDrivingButton = 1228;
  static constexpr int kAffixButton = 1237;
  static constexpr int kDisplayTypeButton = 1209;
  static constexpr int kStyleFlagButton = 1215;
  static constexpr int kJogButton = 1248;
  static constexpr int kCoordJogButton = 1309;
  static constexpr int kAxisButton = 1310;
  static constexpr int kAngleOptionButton = 1297;
  static constexpr int kUpperToleranceField = 20257;
  static constexpr int kLowerToleranceField = 20258;
  static constexpr int kToleranceClassField = 20256;
  static constexpr int kAxisValueSet = 33333;
  static constexpr int kDisplayTypeValueSet = 33334;
  static constexpr UINT kToleranceTemplate = 6098;
  static constexpr UINT kClassFitTemplate = 6099;

  explicit SkDimCmd(DimensionCommandType type = kDimSmart);
  ~SkDimCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;

  // The pick of the current step: a click, a bar choice or a chained dimension.
  HRESULT ProcessPick() override;
  HRESULT StartOver() override;
  bool KeepsPicksWhileSuspended() const override { return true; }
  HRESULT ShowStepPrompt() override;
  HRESULT ResetSteps() override;

  // Creates the dimension once its elements are taken, moves it to the
  // pointer and commits it when its points are given; then the step.
  HRESULT Update();
  HRESULT CreateDimension();
  // Removes the unfinished dimension from the document, and the displays.
  HRESULT DropDimension();

  DimensionCommandType commandType() const { return type_; }
  DimensionSubType subType() const { return subType_; }
  int step() const { return step_; }
  IZDimension* unfinishedDimension() const { return dimension_.Get(); }
  const DimPlacementSettings& settings() const { return settings_; }
  UINT ribbonTemplate() const { return templateId_; }
  SkDimRibbon* mainSection() const { return static_cast<SkDimRibbon*>(commandRibbon_); }
  SkDimRibbon* toleranceSection() const { return toleranceSection_.get(); }
  SkDimRibbon* classFitSection() const { return classFitSection_.get(); }
  DimAffixDlg* affixDialog() const { return affixDialog_.get(); }
  ZPelnValueSet* axisValueSet() const { return axisSet_.get(); }
  ZPelnValueSet* displayTypeValueSet() const { return displayTypeSet_.get(); }

  // Whether the element is one this command type measures; its class then.
  bool ClassifyElement(IUnknown* element, DimElementClass* elementClass) const;

 protected:
  HRESULT ShowKeyPointCandidates() override;

  void OnMouseMove(UINT flags, POINT point);
  void OnLButtonDown(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnModeLength() { ChooseMode(kDimLengthMode); }
  void OnModeAngle() { ChooseMode(kDimAngleMode); }
  void OnModeRadius() { ChooseMode(kDimRadiusMode); }
  void OnModeDiameter() { ChooseMode(kDimDiameterMode); }
  void OnDrivingButton();
  void OnAffixButton();
  void OnJogButton();
  void OnStyleFlagButton();
  void OnAngleOptionButton();
  void OnPrecisionSelected();
  void OnStyleSelected();
  void OnStyleNameEntered();
  void OnUpperToleranceChanged() { ToleranceChanged(kUpperToleranceField); }
  void OnLowerToleranceChanged() { ToleranceChanged(kLowerToleranceField); }
  void OnToleranceClassChanged() { ToleranceChanged(kToleranceClassField); }
  void OnDisplayTypeButton();
  void OnAxisButton();
  void OnDisplayTypeChosen();
  void OnAxisChosen();
  LRESULT OnAffixOk(WPARAM, LPARAM);
  LRESULT OnAffixApply(WPARAM, LPARAM);
  LRESULT OnAffixCancel(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  static int AcceptCandidate(void* userData, IUnknown* element);
  bool IsTwoElementFamily() const { return type_ >= kDimAngleBetween; }
  // The pointer position of a step, in world units.
  Point2d& PickPoint(int step) { return step < kMaxCollectors ? points_[step] : placementPoints_[step - kMaxCollectors]; }
  // The element bound by the relationship inferred at the current step.
  HeldKeyPoint InferredElement();
  bool IsNewOperand(const HeldKeyPoint& operand) const;
  void TakeElement(int index, IUnknown* element, LONG keyPoint);
  void SetPickFilter();
  void AdvanceStep();
  bool IsComplete() const;
  HRESULT MoveDimension();
  HRESULT Commit();
  HRESULT CreateByType(IUnknown* document, IUnknown** made);
  HRESULT StyleNewDimension();
  HRESULT SetFactoryOptions(IUnknown* document);
  // The message, then the last element taken is given up to be picked again.
  void RefuseCreation(const char* text, const char* caption, UINT type);
  HRESULT RecreateDimension();

  // Ribbon state and handlers.
  HRESULT ReadStyleDefaults();
  // The document's style manager, counted.
  HRESULT StyleManager(IZStyleManager** manager) const;
  void UseStylePrecision();
  HWND MainControl(int id) const;
  void EnableButton(int id, bool enabled, bool checked) const;
  bool ButtonChecked(int id) const;
  void UpdateModeButtons() const;
  void UpdateRibbon();
  void EnableModesFor(DimElementClass elementClass);
  void ChooseMode(DimensionCommandType mode);
  void ShowDisplayTypeSection(bool show);
  void ToleranceChanged(int field);
  HRESULT SendAffixes();
  using TextSetter = HRESULT (IZDimension::*)(BSTR);
  // Dimensions take an empty text as one blank.
  static HRESULT SendText(IZDimension* dimension, TextSetter setter, const std::string& text);
  // The four affix settings with their setters, in the order they are sent.
  std::array<std::pair<TextSetter, const std::string*>, 4> Affixes() const;
  // The axis and display-type pictures, each in a drop-down under its button.
  HRESULT CreateValueSets();

  DimensionCommandType type_;
  DimensionSubType subType_ = kDimSubLength;
  int step_ = 0;
  int located_[kStepCount] = {};
  Point2d placementPoints_[2] = {};
  host::ComPtr<IUnknown> elements_[3];
  LONG keyPoints_[3] = {-1, -1, -1};
  DimElementClass firstClass_ = DimElementClass::kNone;
  int firstIsLine_ = 0;
  LONG relationCodes_[kStepCount] = {17, 17, 17, 17, 17};
  host::ComPtr<IZDimension> dimension_;
  int jog_ = 0;
  SHORT drivingToApply_ = 0;
  UINT modifiers_ = 0;
  UINT lastFlags_ = 0;
  GUserText prompts_[kPromptCount];
  int shownPrompt_ = -1;

  UINT templateId_ = 0;
  std::unique_ptr<SkDimRibbon> toleranceSection_;
  std::unique_ptr<SkDimRibbon> classFitSection_;
  std::unique_ptr<DimAffixDlg> affixDialog_;
  int affixShown_ = 0;
  DimPlacementSettings settings_;
  DimStyleRecord style_;
  SHORT styleFlag_ = 0;
  int currentFormat_ = 0;
  int currentPrecision_ = 0;
  SHORT angleOption_ = 0;
  bool valueFieldAdded_ = false;
  std::unique_ptr<ZPelnValueSet> axisSet_;
  std::unique_ptr<ZPelnValueSet> displayTypeSet_;
  std::unique_ptr<ZValueSetDropdown> axisDropdown_;
  std::unique_ptr<ZValueSetDropdown> displayTypeDropdown_;
};

// The three creatable classes differ only in their command type.
class SkDimSmtCmd : public SkDimCmd {
  DECLARE_DYNCREATE(SkDimSmtCmd)

 public:
  SkDimSmtCmd() : SkDimCmd(kDimSmart) {}
};

class SkDimAngCmd : public SkDimCmd {
  DECLARE_DYNCREATE(SkDimAngCmd)

 public:
  SkDimAngCmd() : SkDimCmd(kDimAngleBetween) {}
};

class SkDimDstCmd : public SkDimCmd {
  DECLARE_DYNCREATE(SkDimDstCmd)

 public:
  SkDimDstCmd() : SkDimCmd(kDimDistanceBetween) {}
};
