// The rectangle command's life: its ribbons and prompts, the machine-wide
// switch that drops rectangles into lines, finishing a rectangle with the
// dimensions of its typed values, and its construction graphics.
#include "placement/rectangle_command.h"

#include <numbers>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_dimension.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "host/zengine/iz_group.h"
#include "placement/environment_switch.h"

// Carries a rectangle command from activation to the finished element: ribbons, prompts,
// construction graphics, typed dimensions and clean-up. The steps share shape_ (points, typed
// values, locks), stepIndex_ and two flag arrays: given_ marks a point the pointer has supplied,
// accepted_ one that was settled. ShowStepPrompt derives the step from accepted_ and the locks,
// and the prompt and the side guide follow that step. FinishElement hands the element to the
// document before dropping it into lines or dimensioning it, then lets it go and restarts for the
// next rectangle.
IMPLEMENT_DYNCREATE(SkRectCmd, PlacementCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkRectCmd, RUNTIME_CLASS(SkRectCmd)};

// The first three are indexed by stepIndex_ and the last by kStrokePrompt, so the order matters.
constexpr int kDefaultPromptIds[] = {12434, 12435, 12436, 12437};
constexpr int kPromptCount = 4;
constexpr int kStrokePrompt = 3;
constexpr UINT kStyleRibbonTemplate = 6084;
constexpr UINT kCommandRibbonTemplate = 6025;
constexpr int kDefaultFieldIds[] = {1568, 1567, 1569};  // width, height, angle

// The member line of a rectangle that shows each typed value.
constexpr int kWidthMember = 2;
constexpr int kHeightMember = 3;
constexpr int kAngleMember = 0;

// The path is "l" and one digit, so member 2 is asked for as "l2"; a member above 9 would not give
// a digit. The pointer handed back is the IZLineGeometry2d interface, although it is typed as
// IUnknown.
HRESULT MemberLine(IZGroup* group, int member, IUnknown** line) {
  const std::u16string name = u"l" + std::u16string(1, static_cast<char16_t>(u'0' + member));
  const ZMemberRoadmap path(name);
  return group->GetMember(&path, IZLineGeometry2d::iid, reinterpret_cast<void**>(line));
}

}  // namespace

SkRectCmd::SkRectCmd() { InitDefaults(); }

// Covers a command destroyed while a rectangle is still held; FinishElement sets the pointer to
// null after its own release.
SkRectCmd::~SkRectCmd() {
  if (rectangleInterface_ != nullptr) rectangleInterface_->Release();
}

// Unlike Restart, this also empties fields_, so it has to run before OpenRibbons receives them.
HRESULT SkRectCmd::InitDefaults() {
  strokeMode_ = 0;
  for (int i = 0; i < 3; ++i) accepted_[i] = given_[i] = 0;
  shape_ = RectangleInput{};
  for (ValueField& field : fields_) field = ValueField{};
  return LoadStrings(kPromptCount, kDefaultPromptIds, prompts_);
}

void SkRectCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkRectCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // The ribbons come before Restart, which writes zeros into the fields of commandRibbon_.
  result = OpenRibbons(document, kStyleRibbonTemplate, kCommandRibbonTemplate, kDefaultFieldIds, fields_, 3,
                       catalogue::CLSID_SkRectCmd);
  if (FAILED(result)) return result;
  Restart();
  ShowStepPrompt();
  // Read once per activation: a change of the switch counts from the next Initialize.
  dropGeometry_ = EnvironmentCmdInfoHasValue("DropGeometry") ? 1 : 0;
  return S_OK;
}

// The guide is cleared even when the base class reports a failure, so it does not stay in the
// view.
HRESULT SkRectCmd::Deactivate(LONG flags) {
  const HRESULT result = SkPlace::Deactivate(flags);
  ClearConstruction();
  return result;
}

// Goes back to the first corner with nothing given, typed or locked. The old coordinates stay in
// shape_.points; the cleared given_ and accepted_ flags are what make them count for nothing.
HRESULT SkRectCmd::Restart() {
  SkPlace::Restart();
  for (int i = 0; i < 3; ++i) accepted_[i] = given_[i] = 0;
  stepIndex_ = 0;
  shape_.width = shape_.height = shape_.angle = 0.0;
  shape_.widthLocked = shape_.heightLocked = shape_.angleLocked = 0;
  shape_.square = 0;
  shape_.side = 1;
  if (commandRibbon_ != nullptr) {
    for (const ValueField& field : fields_) {
      if (field.present) commandRibbon_->SetFieldValueAndEntered(field.controlId, 0.0, 0, 0);
    }
  }
  return S_OK;
}

HRESULT SkRectCmd::ShowStepPrompt() {
  // A second point lying on the corner is taken back before the step is chosen, so the command
  // keeps asking for it.
  if (stepIndex_ == 1 && OnFirstCorner()) accepted_[1] = 0;
  if (!accepted_[0]) {
    stepIndex_ = 0;
  } else if (!accepted_[1]) {
    // Typed width and angle fix the first side completely, so after the corner the second point is
    // skipped and the pointer gives the height. With the height locked as well, the step stays at
    // 1.
    stepIndex_ = shape_.widthLocked && shape_.angleLocked && !shape_.heightLocked ? 2 : 1;
  } else {
    stepIndex_ = 2;
  }
  return ShowPhasePrompt();
}

HRESULT SkRectCmd::ShowPhasePrompt() {
  if (!defaultPrompts_ && !promptsGiven_) return S_OK;
  return ShowPrompt(prompts_[strokeUnderWay_ ? kStrokePrompt : stepIndex_]);
}

// Each stage runs only if the earlier ones succeeded, and the first failure is returned. The
// release and Restart at the end run whatever the result, also when there is no element to attach.
HRESULT SkRectCmd::FinishElement() {
  HRESULT result = S_OK;
  if (attach_ && element() != nullptr) {
    if (strokeMode_) result = rectangleInterface_->GetCurve(&box_);
    if (SUCCEEDED(result)) result = SetOwnerToDocument(element());
    ClearConstruction();
    // A rectangle dropped into lines is gone: its typed values have no
    // rectangle left to be dimensions of.
    if (SUCCEEDED(result) && dropGeometry_) {
      result = DropIntoLines();
    } else if (SUCCEEDED(result) && autoDimension_) {
      result = CreateKeyedDimensions();
    }
    if (SUCCEEDED(result)) result = Recompute();
    if (SUCCEEDED(result) && helper_.engine() != nullptr) result = helper_.engine()->NoteFinishedElement(element());
  }
  // This reference is held apart from the one behind element(), so both are let go here.
  if (rectangleInterface_ != nullptr) rectangleInterface_->Release();
  rectangleInterface_ = nullptr;
  ReleaseElement();
  Restart();
  return result;
}

HRESULT SkRectCmd::DropIntoLines() {
  InterfaceHolder<IZRectangle2dKind> rectangle;
  const HRESULT result = element()->QueryInterface(IZRectangle2dKind::iid, rectangle.OutVoid());
  if (FAILED(result)) return result;
  return rectangle->DropToLines();
}

// The locks decide, not the values: a typed angle of 0 still gets its dimension. With width and
// angle typed, member 2 gets a length dimension and member 0 an angle dimension. The first failure
// ends the loop; dimensions made before it are not taken back here.
HRESULT SkRectCmd::CreateKeyedDimensions() {
  InterfaceHolder<IZGroup> group;
  HRESULT result = element()->QueryInterface(IZGroup::iid, group.OutVoid());
  if (FAILED(result)) return result;
  struct KeyedDimension {
    int locked;
    int member;
    bool angle;
  };
  const KeyedDimension dimensions[] = {{shape_.widthLocked, kWidthMember, false},
                                       {shape_.heightLocked, kHeightMember, false},
                                       {shape_.angleLocked, kAngleMember, true}};
  for (const KeyedDimension& dimension : dimensions) {
    if (!dimension.locked) continue;
    InterfaceHolder<IUnknown> line;
    result = MemberLine(group.Get(), dimension.member, line.Out());
    if (SUCCEEDED(result)) {
      result = dimension.angle ? CreateLineAngleDimension(document_, line.Get(), 0, 0, nullptr, nullptr, nullptr)
                               : CreateLineLengthDimension(document_, line.Get(), 0, 0, nullptr, nullptr, nullptr);
    }
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT SkRectCmd::ReleaseTemporaryElement() {
  ClearConstruction();
  return DropElement(&rectangleInterface_);
}

HRESULT SkRectCmd::ResetDisplay() {
  // Relationships gathered at the first two points go together with the helper's state.
  const HRESULT result = helper_.Reset();
  collectors_[0].Clear();
  collectors_[1].Clear();
  return result;
}

HRESULT SkRectCmd::UpdateDynamics() {
  helper_.EraseIndicators();
  if (strokeUnderWay_) return S_OK;
  // Nothing is drawn until a point is given or a stroke has supplied the rectangle.
  if (given_[0] || given_[1] || given_[2] || strokeMode_) {
    DrawConstruction();
    helper_.DrawRelationshipGraphics(view_);
    Refresh();
  }
  helper_.ShowIndicators(view_);
  // OnIdle reads this flag, updates the ribbon once and clears it, so a resting pointer does not
  // rewrite the fields on every idle call.
  graphicsShown_ = 1;
  return S_OK;
}

HRESULT SkRectCmd::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  if (strokeUnderWay_) {
    UpdateDynamics();
  } else if (graphicsShown_) {
    // The pointer rests: the ribbon shows the rectangle it chose.
    double values[3] = {};
    const bool placed = rectangleInterface_ != nullptr;
    if (placed) {
      rectangleInterface_->GetWidth(&values[kWidthKind]);
      rectangleInterface_->GetHeight(&values[kHeightKind]);
      rectangleInterface_->GetAngle(&values[kAngleKind]);
    }
    // The last argument is true without a rectangle, or for a value that is typed and locked. With
    // a rectangle shown and only the width locked, the three measures get true, false, false.
    const auto measure = [&](int kind) {
      return RestingMeasure{fields_[kind], values[kind], !placed || *ValueOf(kind).locked != 0};
    };
    ShowRestingMeasures({measure(0), measure(1), measure(2)});
    graphicsShown_ = 0;
  }
  return 1;
}

HRESULT SkRectCmd::DrawConstruction() {
  // Once the rectangle exists, box_ is read back from it, so the outline shows the element as it
  // stands.
  if (element() != nullptr) {
    if (FAILED(rectangleInterface_->GetCurve(&box_))) return E_FAIL;
    return construction_.SetGeometry(view_, 1, &box_, kCurveKindBox, 0, 0, highlightColor_);
  }
  return DrawSideGuide();
}

// Before the rectangle exists: the first side as far as it is known.
HRESULT SkRectCmd::DrawSideGuide() {
  const Point2d corner = shape_.points[0];
  const Point2d pointer = shape_.points[stepIndex_];
  const double pointerAngle = GetAngleBetweenVectors2d({1.0, 0.0}, pointer - corner);
  Line2d side;
  // Starts as degenerate, so that when no branch builds a side, as at step 0 with nothing typed,
  // the guide is cleared instead of drawing an unset line.
  int error = kCurveDegenerate;
  if (stepIndex_ == 1) {
    if (shape_.widthLocked) {
      // The typed width fixes the length and the pointer only turns the side: width 10, corner
      // (0,0) and pointer (3,3) give a side of 10 at pi/4, unless the angle is locked too.
      error = CreateLine2dFromPointAngle(&side, corner, shape_.angleLocked ? shape_.angle : pointerAngle, shape_.width);
    } else if (shape_.angleLocked) {
      // The length is the full distance to the pointer, not its projection: with angle 0, corner
      // (0,0) and pointer (3,4) the side is 5 long along x.
      error = CreateLine2dFromPointAngle(&side, corner, shape_.angle, GetDistancePoint2d(corner, pointer));
    } else {
      error = CreateLine2dFromPoints(&side, corner, pointer);
    }
  } else if (shape_.widthLocked) {
    // Outside step 1 the pointer does not set the direction, so an untyped angle counts as 0.
    error = CreateLine2dFromPointAngle(&side, corner, shape_.angleLocked ? shape_.angle : 0.0, shape_.width);
  } else if (shape_.heightLocked) {
    // The height runs a quarter turn from the width: with angle 0 it points along positive y.
    const double across = (shape_.angleLocked ? shape_.angle : 0.0) + std::numbers::pi / 2;
    error = CreateLine2dFromPointAngle(&side, corner, across, shape_.height);
  }
  // A side that cannot be built is a normal state while the pointer moves, so the old guide goes
  // and the caller sees success.
  if (error != kCurveOk) {
    ClearConstruction();
    return S_OK;
  }
  return construction_.SetGeometry(view_, 1, &side, kCurveKindLine, 1, 0, handleColor_);
}

void SkRectCmd::ClearConstruction() { construction_.ClearGeometries(view_, 1); }
