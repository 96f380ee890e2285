// The dimension command's creation: the kind made from the elements taken,
// the settings a new dimension gets, its following the pointer, the commit
// and the chaining onto the dimension just placed.
#include <string>

#include "annotation/dim_modifier.h"
#include "annotation/dim_ribbon_template.h"
#include "annotation/sk_dim_cmd.h"
#include "framework/command/interface_holder.h"
#include "framework/create/create_dimension.h"
#include "framework/document/assoc_helpers.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/helper/extension_object.h"
#include "host/zassoc/objects.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/win32/message_box.h"

namespace {

// Turns the taken elements and points into one unfinished dimension, held in dimension_, moves it
// with the pointer and makes it final. Update drives this: it creates the dimension when the
// placement step is reached, otherwise moves the existing one, then commits once the needed points
// are located. Creation picks the sub type, sets the factory options, runs the matching routine
// and applies the settings, in that order. A commit can feed the finished dimension back in as the
// next pick, so Update may run again inside itself.
constexpr const char* kMismatchText = "Mismatched dimType and LocatedEle";
constexpr RelationKind kCommitKind = 18;
// Selectors for PutNumber; in the pairs 11/13 and 19/21 the first belongs to unit mode 1.
constexpr LONG kLinearPrecision1Put = 11;
constexpr LONG kLinearPrecision2Put = 13;
constexpr LONG kAngularPrecisionPut = 17;
constexpr LONG kAngularPrecision1Put = 19;
constexpr LONG kAngularPrecision2Put = 21;
constexpr LONG kStyleFlagPut = 125;

bool IsAngular(DimensionSubType subType) { return subType == kDimSubAngle || subType == kDimSubArcSweep; }

}  // namespace

// The BSTR belongs to this function and is freed whether or not the setter succeeds.
HRESULT SkDimCmd::SendText(IZDimension* dimension, TextSetter setter, const std::string& text) {
  BSTR sent = platform::BstrFromUtf8(text.empty() ? " " : text);
  const HRESULT result = (dimension->*setter)(sent);
  SysFreeString(sent);
  return result;
}

// The pointers lead into settings_, so a caller reads the current texts and must not keep the
// array beyond the command.
std::array<std::pair<SkDimCmd::TextSetter, const std::string*>, 4> SkDimCmd::Affixes() const {
  return {{{&IZDimension::SetPrefix, &settings_.prefix},
           {&IZDimension::SetSuffix, &settings_.suffix},
           {&IZDimension::SetSuperfix, &settings_.superfix},
           {&IZDimension::SetSubfix, &settings_.subfix}}};
}

// With jog_ at 0 the placement click is enough. With jog_ at 1 that same click leaves this false
// until the jog step is located too.
bool SkDimCmd::IsComplete() const { return located_[kJogStep] != 0 || (located_[kPlacementStep] != 0 && jog_ == 0); }

HRESULT SkDimCmd::Update() {
  // A commit chains by picking again, which updates inside this update.
  bool created = false;
  if (!dimension_ && (IsComplete() || step_ >= kPlacementStep)) {
    LONG remember = 0;
    // Without the remember flag this stays 0, and Commit then leaves the driving state alone.
    drivingToApply_ =
        SUCCEEDED(relationPrefs_.GetRememberFlag(kCommitKind, &remember)) && remember != 0 ? settings_.driving : 0;
    HRESULT result = CreateDimension();
    if (FAILED(result)) return result;
    created = true;
    UpdateRibbon();
    if (dimension_) {
      result = MoveDimension();
      if (FAILED(result)) return result;
      double value = 0.0;
      dimension_->GetValue(&value);
      if (SkDimRibbon* main = mainSection(); main != nullptr) main->SetFieldValue(kValueField, value, 0);
      // UpdateRibbon has just cleared the option and disabled its button, so this has to come
      // after that call.
      if (type_ == kDimAngleBetween || type_ == kDimThreeElementAngle) EnableButton(kAngleOptionButton, true, angleOption_ != 0);
      EnableButton(kAxisButton, false, false);
    }
  }
  // The click's point places the dimension before it is made final.
  if (!created) {
    const HRESULT moved = MoveDimension();
    if (FAILED(moved)) return moved;
  }
  if (IsComplete()) {
    const HRESULT committed = Commit();
    if (FAILED(committed)) return committed;
  }
  AdvanceStep();
  return S_OK;
}

HRESULT SkDimCmd::MoveDimension() {
  if (!dimension_) return S_OK;
  const LONG modifier = DimensionModifier((modifiers_ & kShiftBit) != 0, (modifiers_ & kControlBit) != 0);
  // Announced first, so that locating and repainting see the new place.
  HRESULT result = NotifyAssocInterfaceChanged(dimension_.Get(), &IZDimension::iid);
  if (FAILED(result)) return result;
  // The jog step sets the second point of a jogged dimension. Before it, the same pointer position
  // goes to PlaceJogAt or PlaceAt, depending on jog_.
  if (step_ == kJogStep) {
    const Point2d& at = PickPoint(kJogStep);
    result = dimension_->PlaceJogPointAt(at.x, at.y, 0, 0, modifier);
  } else {
    const Point2d& at = PickPoint(step_);
    result = jog_ != 0 ? dimension_->PlaceJogAt(at.x, at.y, 0, 0, modifier)
                       : dimension_->PlaceAt(at.x, at.y, 0, 0, modifier);
  }
  if (FAILED(result)) return result;
  return Recompute();
}

void SkDimCmd::RefuseCreation(const char* text, const char* caption, UINT type) {
  MessageBox(nullptr, text, caption, type);
  // The highest located element is the one given up: with elements 0 and 1 taken, last is 1 and
  // element 0 stays. With only element 0, everything is reset.
  const int last = located_[2] != 0 ? 2 : (located_[1] != 0 ? 1 : 0);
  // Without its element a one-element mode has nothing to measure: smart again.
  if (last == 0) {
    ResetSteps();
    return;
  }
  elements_[last].Reset();
  keyPoints_[last] = -1;
  located_[last] = 0;
  AdvanceStep();
}

// The creation routines are not passed the axis or the angle option, so both must be set on the
// document's factory before CreateByType runs.
HRESULT SkDimCmd::SetFactoryOptions(IUnknown* document) {
  InterfaceHolder<IUnknown> extension;
  HRESULT result = GetExtensionObject(kDimensionFactoryExtensionId, document, extension.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZDimensionFactory> factory;
  result = extension->QueryInterface(IZDimensionFactory::iid, factory.OutVoid());
  if (SUCCEEDED(result)) result = factory->SetAxis(settings_.axis);
  if (SUCCEEDED(result)) result = factory->SetAngleOption(angleOption_);
  return result;
}

HRESULT SkDimCmd::CreateByType(IUnknown* document, IUnknown** made) {
  const auto pickOf = [this](int step) {
    const Point2d& at = PickPoint(step);
    return DimPick{at.x, at.y, 0, 0};
  };
  // Taken at an inferred key point rather than as a whole element.
  const auto flagOf = [this](int step) { return relationCodes_[step] == kKeyPointRelationship ? 1 : 0; };
  const DimPick picks[3] = {pickOf(0), pickOf(1), pickOf(2)};
  switch (type_) {
    case kDimAngleBetween:
      return CreateAngleDimension(document, elements_[0].Get(), &picks[0], flagOf(0), elements_[1].Get(), &picks[1],
                                  flagOf(1), 0, 0, nullptr, nullptr, made);
    case kDimDistanceBetween:
      return CreateDistanceDimension(document, elements_[0].Get(), &picks[0], flagOf(0), elements_[1].Get(),
                                     &picks[1], flagOf(1), 0, 0, nullptr, nullptr, made);
    case kDimThreeElementAngle:
      return CreateThreeElementAngleDimension(document, elements_[0].Get(), &picks[0], flagOf(0), elements_[1].Get(),
                                              &picks[1], flagOf(1), elements_[2].Get(), &picks[2], flagOf(2), 0, 0,
                                              nullptr, nullptr, made);
    default:
      break;
  }
  // Relies on CreateDimension having stored subType_ already; a one-element routine gets no pick
  // point.
  const OneElementDimensionRoutine routine = OneElementRoutine(firstClass_, subType_);
  if (routine == nullptr) return E_FAIL;
  return routine(document, elements_[0].Get(), 0, 0, nullptr, nullptr, made);
}

HRESULT SkDimCmd::CreateDimension() {
  // Dropping first keeps a second unfinished dimension from being left in the document.
  DropDimension();
  const DimensionSubType subType = ChooseSubType(type_, IsTwoElementFamily() ? DimElementClass::kLine : firstClass_);
  // The two-element family has its own cases in CreateByType, so only one-element kinds need a
  // routine from the lookup.
  const bool madeByRoutine = IsTwoElementFamily() || OneElementRoutine(firstClass_, subType) != nullptr;
  if (subType == kDimSubNone || !madeByRoutine) {
    // Given up like a failed creation, so that no pointer move asks again.
    RefuseCreation(kMismatchText, nullptr, MB_OK);
    return E_FAIL;
  }
  subType_ = subType;
  InterfaceHolder<IUnknown> document;
  HRESULT result = view_ != nullptr ? view_->GetDocument(document.Out()) : E_FAIL;
  if (SUCCEEDED(result)) result = SetFactoryOptions(document.Get());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> made;
  result = CreateByType(document.Get(), made.Out());
  if (SUCCEEDED(result) && made) result = QueryInterfaceOf(made.Get(), dimension_.Out());
  // A call that succeeds but yields no object counts as a failure too, and E_FAIL is returned so
  // that Update does not go on to move or commit.
  if (FAILED(result) || !dimension_) {
    dimension_.Reset();
    std::string caption;
    InterfaceHolder<IZApplication> application;
    if (SUCCEEDED(GetAppObject(IZApplication::iid, application.OutVoid())) && application) {
      BSTR text = nullptr;
      if (SUCCEEDED(application->GetCaption(&text))) caption = platform::BstrToUtf8(text);
      SysFreeString(text);
    }
    RefuseCreation(prompts_[kFailurePrompt].Narrow().c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
    return FAILED(result) ? result : E_FAIL;
  }
  return StyleNewDimension();
}

HRESULT SkDimCmd::StyleNewDimension() {
  IZDimension* dimension = dimension_.Get();
  jog_ = 0;
  HRESULT result = S_OK;
  // Only a radius dimension takes the jog setting; for the others jog_ stays 0, so one placement
  // click completes them.
  if (subType_ == kDimSubRadius) {
    result = dimension->SetJog(settings_.jog);
    jog_ = settings_.jog != 0 ? 1 : 0;
  }
  if (SUCCEEDED(result)) result = dimension->SetDisplayType(settings_.displayType);
  // Display types 2 and 4 carry an upper and a lower tolerance, type 3 a tolerance class; other
  // types get none of these texts.
  if (SUCCEEDED(result) && (settings_.displayType == 2 || settings_.displayType == 4)) {
    result = SendText(dimension, &IZDimension::SetUpperTolerance, settings_.upperTolerance);
    if (SUCCEEDED(result)) result = SendText(dimension, &IZDimension::SetLowerTolerance, settings_.lowerTolerance);
  }
  if (SUCCEEDED(result) && settings_.displayType == 3) {
    result = SendText(dimension, &IZDimension::SetToleranceClass, settings_.toleranceClass);
  }
  // Empty affixes are skipped here, as a new dimension has no earlier text to overwrite;
  // SendAffixes sends them as blanks.
  for (const auto& [setter, text] : Affixes()) {
    if (SUCCEEDED(result) && !text->empty()) result = SendText(dimension, setter, *text);
  }
  InterfaceHolder<IZDimensionProperties> properties;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(dimension, properties.Out());
  if (SUCCEEDED(result)) result = properties->PutNumber(kStyleFlagPut, styleFlag_);
  if (FAILED(result)) return result;
  // Must follow the choice of subType_, which decides whether the angular or the linear fields of
  // the style are read.
  UseStylePrecision();
  LONG method = 0;
  // An angle with format 1 uses selector 17; with another format it uses 19 in unit mode 1 and 21
  // otherwise. A radius in unit mode 1 uses 11.
  if (IsAngular(subType_)) {
    if (currentFormat_ == 1) {
      method = kAngularPrecisionPut;
    } else {
      method = style_.Number(DimField::kUnitMode) == 1 ? kAngularPrecision1Put : kAngularPrecision2Put;
    }
  } else {
    method = style_.Number(DimField::kUnitMode) == 1 ? kLinearPrecision1Put : kLinearPrecision2Put;
  }
  return properties->PutNumber(method, currentPrecision_);
}

HRESULT SkDimCmd::Commit() {
  if (drivingToApply_ != 0) {
    const HRESULT driven = dimension_->SetDriving(drivingToApply_);
    if (FAILED(driven)) return driven;
  }
  host::ComPtr<IUnknown> chained;
  // The identity has to be taken while dimension_ still holds the object. The profile ribbon does
  // not chain.
  if (IsTwoElementFamily() && templateId_ != kProfileDimRibbon) chained = ElementIdentity(dimension_.Get());
  // Letting go of the pointer before DropDimension is what keeps the finished dimension: the drop
  // then finds nothing to remove and only clears the displays.
  dimension_.Reset();
  HRESULT result = Recompute();
  const HRESULT dropped = DropDimension();
  if (SUCCEEDED(result)) result = dropped;
  ResetSteps();
  if (chained) {
    // Comes after ResetSteps, so that the finished dimension is picked into a fresh sequence.
    pick_ = chained;
    const HRESULT picked = ProcessPick();
    if (SUCCEEDED(result)) result = picked;
  }
  return result;
}

// The displays are cleared even when the removal or the recompute fails; the first failure is
// returned.
HRESULT SkDimCmd::DropDimension() {
  HRESULT result = S_OK;
  if (dimension_) {
    result = RemoveAssocObject(dimension_.Get());
    dimension_.Reset();
    const HRESULT recomputed = Recompute();
    if (SUCCEEDED(result)) result = recomputed;
  }
  helper_.Reset();
  highlightList_.RemoveAllElements(1);
  selectionList_.RemoveAllElements(1);
  pickSelector_.ClearHighlight();
  Refresh();
  return result;
}

// For changes that need a newly created dimension. Update then finds dimension_ set, so it moves
// the new one without refreshing the ribbon; a caller that needs the refresh does it itself.
HRESULT SkDimCmd::RecreateDimension() {
  if (!dimension_) return S_OK;
  RemoveAssocObject(dimension_.Get());
  dimension_.Reset();
  HRESULT result = Recompute();
  if (SUCCEEDED(result)) result = CreateDimension();
  if (SUCCEEDED(result)) result = Update();
  return result;
}
