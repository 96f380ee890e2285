// The chamfer command's steps: which values place the chamfer, its preview
// with the construction lines, angle arc and leg markers, and the A, B and
// C fields.
#include "transform/chamfer_command.h"

#include <cmath>
#include <numbers>

#include "framework/command/catalogue_factory.h"
#include "framework/command/interface_holder.h"
#include "framework/create/create_fillet.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/preferences/color_prefs.h"
#include "framework/ribbon/z_ribbon.h"
#include "framework/strokes/relation_flag.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "platform/win32/message_box.h"
#include "platform/win32/window.h"
#include "transform/chamfer_dimensions.h"

// Places a chamfer between two picked lines, from the first pick to the committed element. Picks,
// clicks, strokes and ribbon entries change values_, entered_, locked_ and position_, and
// ApplyByValues turns that state into one creation or re-fit call. Preview makes the element
// without a document, SolveFromValues re-fits it, ContinueStep draws or erases it, and Commit
// makes the call again with the document. valuesEntered_ links these steps: it tells whether the
// last fit left a usable chamfer. The second pick sets corner_, which the angle and the stroke's
// setbacks are measured from.
IMPLEMENT_DYNCREATE(SkChamferCmd, CornerPickTarget)

BEGIN_MESSAGE_MAP(SkChamferCmd, CornerPickTarget)
  MapMessage<&SkChamferCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkChamferCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkChamferCmd, RUNTIME_CLASS(SkChamferCmd)};

constexpr int kRibbonTemplate = 6028;
// The order matches the Value enum, so one index reaches a field here and its entry in values_,
// entered_ and locked_.
constexpr int kFields[3] = {1292, 1300, 1312};
constexpr HRESULT kNoChamfer = S_FALSE;
constexpr double kRightAngle = std::numbers::pi / 2.0;
// The bisector's length when the view has no window.
constexpr double kBisectorWithoutWindow = 100.0;
// Keyed values become dimensions only while connections at end points are
// remembered.
constexpr RelationKind kEndPointConnection = 1;

bool Answers(IUnknown* element, const IID& iid) {
  InterfaceHolder<IUnknown> answer;
  return SUCCEEDED(element->QueryInterface(iid, answer.OutVoid())) && answer.Get() != nullptr;
}

// The direction along the leg from the corner towards the point's side.
Vector2d AwayFromCorner(const Line2d& leg, Point2d corner, Point2d side) {
  const Vector2d along{leg.direction.x, leg.direction.y};
  return DotVector2d(along, side - corner) >= 0.0 ? along : Vector2d{-along.x, -along.y};
}

double AngleOf(Vector2d v) { return std::atan2(v.y, v.x); }

}  // namespace

SkChamferCmd::SkChamferCmd() : CornerPickTarget({{12193, 12194, 12195}, false, &IZLineGeometry2d::iid}) {
  InitDefaults();
}

SkChamferCmd::~SkChamferCmd() { ReleaseInterface(chamfer_); }

void SkChamferCmd::InitDefaults() {
  ReleaseInterface(chamfer_);
  lastMove_ = POINT{-500, -500};
}

HRESULT SkChamferCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = CornerPickTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  decorations_.LoadGlyphs(resources);
  result = OpenRibbons(document, kRibbonTemplate, {kFields[0], kFields[1], kFields[2]});
  if (FAILED(result)) return result;
  dynamics_.Attach(view_, 1);
  // Restart keeps locked values, so the locks are cleared before it runs.
  locked_[0] = locked_[1] = locked_[2] = 0;
  return Restart();
}

HRESULT SkChamferCmd::Activate(LONG flags) {
  HRESULT result = CornerPickTarget::Activate(flags);
  if (FAILED(result)) return result;
  SkColorPrefs colours;
  result = colours.GetColor(kSheetColor, &sheetColour_);
  if (SUCCEEDED(result)) result = colours.GetColor(kSelectedColor, &selectedColour_);
  if (SUCCEEDED(result)) result = colours.GetColor(kHighlightColor, &highlightColour_);
  decorations_.SetGlyphColours(selectedColour_, sheetColour_);
  return result;
}

HRESULT SkChamferCmd::Deactivate(LONG flags) {
  EraseDynamics();
  return CornerPickTarget::Deactivate(flags);
}

// Copies the fitted chamfer's measures into the fields that were not entered, once for each
// request that ContinueStep makes through idleRefresh_. With only B entered, A and C are rewritten
// and B keeps what was typed.
HRESULT SkChamferCmd::OnIdle(LONG) {
  if (idleRefresh_ && commandRibbon_ != nullptr && chamfer_ != nullptr && valuesEntered_) {
    double shown[3] = {};
    if (SUCCEEDED(chamfer_->GetAngle(&shown[kAngle])) && SUCCEEDED(chamfer_->GetFirstSetback(&shown[kFirstSetback])) &&
        SUCCEEDED(chamfer_->GetSecondSetback(&shown[kSecondSetback]))) {
      for (int i = 0; i < 3; ++i) {
        if (!entered_[i]) commandRibbon_->SetFieldValue(kFields[i], shown[i], 0);
      }
    }
    commandRibbon_->FocusCurrentField();
    idleRefresh_ = 0;
  }
  return 1;
}

void SkChamferCmd::ShowValue(Value value, int focus) {
  if (commandRibbon_ != nullptr) {
    commandRibbon_->SetFieldValueAndEntered(kFields[value], values_[value], entered_[value], focus);
  }
}

HRESULT SkChamferCmd::Restart() {
  const HRESULT result = CornerPickTarget::Restart();
  retry_ = pointGiven_ = listChoice_ = strokeMade_ = 0;
  // Keyed values are locked and carry over to the next chamfer; a stroke's setbacks are entered
  // but not locked, so they end here.
  for (int i = 0; i < 3; ++i) {
    if (!locked_[i]) values_[i] = 0.0, entered_[i] = 0;
  }
  ShowValue(kAngle, 1);
  ShowValue(kFirstSetback, 0);
  ShowValue(kSecondSetback, 0);
  if (view_ != nullptr) SetupSelector();
  return result;
}

HRESULT SkChamferCmd::Classify(IUnknown* candidate, CornerCurve* curve) {
  if (candidate == nullptr || curve == nullptr) return E_POINTER;
  if (Answers(candidate, IZLine2dKind::iid)) return GetLegCurve(candidate, curve);
  if (!Answers(candidate, IZChamfer2dKind::iid)) return E_FAIL;
  InterfaceHolder<IZChamfer2d> chamfer;
  HRESULT result = QueryInterfaceOf(candidate, chamfer.Out());
  if (SUCCEEDED(result)) result = chamfer->GetLine(&curve->geometry.line);
  if (FAILED(result)) return result;
  curve->elementKind = kLegLine;
  curve->recordType = kCurveKindLine;
  return S_OK;
}

// A second leg is accepted only if its line can be intersected with the first. OnSecondPick
// repeats the intersection to set corner_ and relies on this test, since it does not look at the
// result.
bool SkChamferCmd::AcceptsPair(const SkTrimPick& reference, IUnknown*, const CornerCurve& curve) {
  Point2d crossing{};
  double onFirst = 0.0, onSecond = 0.0;
  return IntersectLines2d(&reference.geometry->line, &curve.geometry.line, &crossing, &onFirst, &onSecond) == 0;
}

void SkChamferCmd::OnSecondPick() {
  double onFirst = 0.0, onSecond = 0.0;
  IntersectLines2d(&first_.geometry->line, &second_.geometry->line, &corner_, &onFirst, &onSecond);
}

// Needs corner_ and both legs. With the directed legs at 170 and -170 degrees, the raw difference
// of 340 folds to 20 and the result is (180 - 20) / 2 = 80 degrees; legs at right angles give 45.
double SkChamferCmd::AngleTowards(Point2d onFirstSide, Point2d onSecondSide) const {
  const double first = AngleOf(AwayFromCorner(first_.geometry->line, corner_, onFirstSide));
  const double second = AngleOf(AwayFromCorner(second_.geometry->line, corner_, onSecondSide));
  double between = std::fabs(first - second);
  while (between >= std::numbers::pi) between = std::fabs(2.0 * std::numbers::pi - between);
  return (std::numbers::pi - between) / 2.0;
}

// Splitting the point along the two leg directions finds the right side even for oblique legs.
// With legs at 0 and 30 degrees and the pointer at 130, the split lands forward on the second leg,
// while the pointer itself, 100 degrees from that leg, would give a negative product.
void SkChamferCmd::ShowAngleFromPoint(Point2d at) {
  // The point's side of each leg: where lines through it parallel to the
  // other leg meet it.
  Line2d throughFirst{};
  Line2d throughSecond{};
  CreateLine2dFromPointDirection(&throughFirst, at, second_.geometry->line.direction, 0.0, 1.0);
  CreateLine2dFromPointDirection(&throughSecond, at, first_.geometry->line.direction, 0.0, 1.0);
  Point2d onFirst{};
  Point2d onSecond{};
  double unused[2] = {};
  if (IntersectLines2d(&first_.geometry->line, &throughFirst, &onFirst, &unused[0], &unused[1]) != 0 ||
      IntersectLines2d(&second_.geometry->line, &throughSecond, &onSecond, &unused[0], &unused[1]) != 0) {
    return;
  }
  const double angle = AngleTowards(onFirst, onSecond);
  // The angle is the same throughout a sector between the leg lines, so the field is rewritten
  // only when the pointer crosses into a sector with another angle.
  if (std::fabs(angle - values_[kAngle]) <= GetDistanceTolerance()) return;
  values_[kAngle] = angle;
  ShowValue(kAngle, 0);
}

void SkChamferCmd::OnPairComplete(Point2d at) {
  // Restart zeroes unlocked setbacks, so when both were keyed the second pick also serves as the
  // placing click.
  if (values_[kFirstSetback] != 0.0 && values_[kSecondSetback] != 0.0) {
    pointGiven_ = 1;
    position_ = at;
  }
  if (!locked_[kAngle]) {
    values_[kAngle] = AngleTowards(first_.pickPoint, second_.pickPoint);
    ShowValue(kAngle, 0);
  }
}

void SkChamferCmd::OnPlaceClick(Point2d at) {
  pointGiven_ = 1;
  position_ = at;
}

void SkChamferCmd::OnPointerWithPair(Point2d at) {
  position_ = at;
  if (!locked_[kAngle]) ShowAngleFromPoint(at);
}

// Turns a stroke's picks into setbacks: with the corner at (0, 0), picks at (10, 0) and (0, 5)
// give B = 10 and C = 5. Marking both as entered makes ApplyByValues take the B and C call.
void SkChamferCmd::OnStrokePicks(Point2d first, Point2d second) {
  values_[kFirstSetback] = GetDistancePoint2d(first, corner_);
  values_[kSecondSetback] = GetDistancePoint2d(second, corner_);
  entered_[kFirstSetback] = entered_[kSecondSetback] = 1;
  position_ = InterpolatePoint2d(first, second, 0.9);
  strokeMade_ = pointGiven_ = 1;
}

int SkChamferCmd::CanSolve(int ready) { return ready && (pointGiven_ || strokeUnderWay_); }

// Chooses the routine from the entered flags; both setbacks together take precedence over the
// angle. While creating, a lone setback is passed over: with only B = 5 entered, Preview creates
// through the A routine with the current angle, and SolveFromValues or Commit then goes through
// the B routine. With nothing entered, the angle worked out from the picks or the pointer is used.
HRESULT SkChamferCmd::ApplyByValues(IUnknown* document, Point2d at, int batchOpen, bool creating) {
  IUnknown* const first = first_.element;
  IUnknown* const second = second_.element;
  IUnknown** const made = &previewElement_;
  const double a = values_[kAngle], b = values_[kFirstSetback], c = values_[kSecondSetback];
  const bool bc = entered_[kFirstSetback] && entered_[kSecondSetback];
  if (bc) return ApplyChamfer2dBC(document, first, second, at.x, at.y, b, c, nullptr, made, batchOpen);
  if (entered_[kAngle] || creating) {
    if (!entered_[kAngle]) return ApplyChamfer2dA(document, first, second, at.x, at.y, a, nullptr, made, batchOpen);
    if (entered_[kFirstSetback]) return ApplyChamfer2dAB(document, first, second, at.x, at.y, a, b, nullptr, made, batchOpen);
    if (entered_[kSecondSetback]) return ApplyChamfer2dAC(document, first, second, at.x, at.y, a, c, nullptr, made, batchOpen);
    return ApplyChamfer2dA(document, first, second, at.x, at.y, a, nullptr, made, batchOpen);
  }
  if (entered_[kFirstSetback]) return ApplyChamfer2dB(document, first, second, at.x, at.y, b, nullptr, made, batchOpen);
  if (entered_[kSecondSetback]) return ApplyChamfer2dC(document, first, second, at.x, at.y, c, nullptr, made, batchOpen);
  return ApplyChamfer2dA(document, first, second, at.x, at.y, a, nullptr, made, batchOpen);
}

HRESULT SkChamferCmd::Preview() {
  ReleasePreview();
  // The first attempt uses the point where the second leg was picked; after a failure, or for a
  // stroke, position_ is used instead.
  const Point2d at = retry_ || strokeMade_ ? position_ : second_.pickPoint;
  HRESULT result = ApplyByValues(nullptr, at, 0, true);
  // Finding no chamfer at this point is not an error: the answer is S_FALSE, and retry_ makes the
  // next attempt start from position_.
  if (result == E_FAIL || result == kNoChamfer || previewElement_ == nullptr) {
    ReleaseInterface(previewElement_);
    retry_ = 1;
    return kNoChamfer;
  }
  if (FAILED(result)) return result;
  retry_ = 0;
  valuesEntered_ = 1;
  result = QueryInterfaceOf(previewElement_, &chamfer_);
  if (FAILED(result)) return result;
  InterfaceHolder<IZOwnedObject> owned;
  InterfaceHolder<IUnknown> document;
  if (SUCCEEDED(QueryInterfaceOf(previewElement_, owned.Out())) && SUCCEEDED(view_->GetDocument(document.Out()))) {
    owned->SetOwner(document.Get());
  }
  return S_OK;
}

HRESULT SkChamferCmd::SolveFromValues() {
  // Cleared first, so that an early return leaves it zero and ContinueStep erases the preview
  // instead of drawing it.
  valuesEntered_ = 0;
  Line2d saved{};
  HRESULT result = chamfer_->GetLine(&saved);
  if (FAILED(result)) return result;
  result = ApplyByValues(nullptr, position_, 0, false);
  if (result != S_OK) return FAILED(result) && result != E_FAIL ? result : kNoChamfer;
  Line2d line{};
  result = chamfer_->GetLine(&line);
  if (FAILED(result)) return result;
  const int check = CheckChamferLegs(line, first_.geometry->line, second_.geometry->line);
  if (check == 0) {
    valuesEntered_ = 1;
    return S_OK;
  }
  // Out of range is the one mismatch that is recovered from: the saved line is put back and counts
  // as usable, so the preview stays where it was while the pointer moves on.
  if (check != kCurveOutOfRange) return E_FAIL;
  valuesEntered_ = 1;
  return chamfer_->SetLine(&saved);
}

HRESULT SkChamferCmd::ContinueStep() {
  if (valuesEntered_) {
    idleRefresh_ = 1;
    return DrawDynamics();
  }
  // Without a usable chamfer the click is forgotten, so another one is needed to place it.
  pointGiven_ = 0;
  return EraseDynamics();
}

HRESULT SkChamferCmd::DrawDynamics() {
  Point2d ends[2]{};
  HRESULT result = chamfer_->GetEndPoints(&ends[0].x, &ends[0].y, &ends[1].x, &ends[1].y);
  Point2d chamferCorner{};
  if (SUCCEEDED(result)) result = chamfer_->GetCorner(&chamferCorner.x, &chamferCorner.y);
  if (FAILED(result)) return result;
  DisplayGeometry records[4]{};
  char types[4] = {};
  int kinds[4] = {0, 1, 1, 1};
  int weights[4] = {};
  COLORREF colours[4] = {highlightColour_, highlightColour_, highlightColour_, highlightColour_};
  // Record 0 is the chamfer, record 1 the bisector, and AddConstruction appends at most two more,
  // which fills the four places.
  int count = 0;
  CreateLine2dFromPoints(&records[count].line, ends[0], ends[1]);
  types[count++] = static_cast<char>(kCurveKindLine);
  // The bisector of the legs, from the corner as far as the view reaches.
  const double bisector = (AngleOf(ends[0] - corner_) + AngleOf(ends[1] - corner_)) / 2.0;
  // Width plus height is never less than the client area's diagonal, so the line reaches the edge
  // from a corner anywhere in view: 800 by 600 pixels gives 1400 against a diagonal of 1000.
  const double reach = [&] {
    HWND window = nullptr;
    RECT client{};
    double length = kBisectorWithoutWindow;
    if (SUCCEEDED(view_->GetWindow(&window)) && window != nullptr && GetClientRect(window, &client)) {
      ConvertPixelsToWorld(viewGraphics_, (client.right - client.left) + (client.bottom - client.top), &length);
    }
    return length;
  }();
  // Averaging angles goes wrong across the seam at 180 degrees: ends at 170 and -170 average to 0,
  // though the bisector points to 180. A difference above half a turn marks this case, and half a
  // turn is added.
  const double toEnds = AngleOf(ends[0] - corner_) - AngleOf(ends[1] - corner_);
  const double direction = std::fabs(toEnds) > std::numbers::pi ? bisector + std::numbers::pi : bisector;
  CreateLine2dFromPointAngle(&records[count].line, corner_, direction, reach);
  types[count++] = static_cast<char>(kCurveKindLine);
  count += decorations_.AddConstruction(view_, records[0].line, ends[0], corner_, &records[count], &types[count]);
  result = dynamics_.SetGeometries(view_, 1, records, types, count, kinds, weights, colours);
  Refresh();
  decorations_.DrawGlyphs(view_, ends, chamferCorner);
  return result;
}

HRESULT SkChamferCmd::EraseDynamics() {
  decorations_.EraseGlyphs();
  return dynamics_.ClearGeometries(view_, 1);
}

HRESULT SkChamferCmd::Commit() {
  EraseDynamics();
  HRESULT result = ApplyByValues(document_, position_, 1, false);
  if (FAILED(result)) return result;
  if (!strokeMade_ && autoDimension_ && (entered_[kAngle] || entered_[kFirstSetback] || entered_[kSecondSetback])) {
    SkRelationPrefs relations;
    if (RememberFlagOf(relations, kEndPointConnection)) {
      InterfaceHolder<IUnknown> owner;
      result = view_->GetDocument(owner.Out());
      if (SUCCEEDED(result)) {
        result = DimensionKeyedChamfer(document_, owner.Get(), chamfer_, corner_,
                                       {locked_[kAngle] != 0, entered_[kFirstSetback] != 0,
                                        entered_[kSecondSetback] != 0});
      }
      if (FAILED(result)) return result;
    }
  }
  NotifyAssocInterfaceChanged(previewElement_, &IZGraphicObject::iid);
  result = LetCutLegsGo();
  if (SUCCEEDED(result)) result = Recompute();
  if (FAILED(result)) return result;
  // The document keeps the chamfer; the command lets go of its references.
  ReleaseInterface(chamfer_);
  ReleaseInterface(previewElement_);
  AfterCommit();
  return Restart();
}

// The element is removed before the legs are restored, and the recompute comes last so that it
// sees both changes. Without a preview nothing happens, so Preview can call this before each
// attempt.
HRESULT SkChamferCmd::ReleasePreview() {
  if (previewElement_ == nullptr) return S_OK;
  EraseDynamics();
  ReleaseInterface(chamfer_);
  RemoveAssocObject(previewElement_);
  ReleaseInterface(previewElement_);
  RestoreLegs();
  return Recompute();
}

LRESULT SkChamferCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  if (commandRibbon_ == nullptr) return 0;
  const int id = static_cast<int>(controlId);
  // An id that matches no field ends up as the second setback here and is turned away by the check
  // that follows.
  const Value value = id == kFields[kAngle] ? kAngle : id == kFields[kFirstSetback] ? kFirstSetback : kSecondSetback;
  if (id != kFields[value]) return 0;
  double typed = commandRibbon_->GetFieldValue(id);
  // The angle has to be at least 0 and below a right angle; otherwise the field goes back to the
  // stored value and takes the focus.
  if (value == kAngle && (typed >= kRightAngle || typed < 0.0)) {
    MessageBeep(0xFFFFFFFF);
    ShowValue(kAngle, 1);
    return 0;
  }
  // A setback is a length, so -5 is taken as 5 and written back to the field.
  if (typed < 0.0) {
    typed = -typed;
    commandRibbon_->SetFieldValue(id, typed, 0);
  }
  // Zero frees the value instead of fixing it, and the step is not run again.
  if (typed == 0.0) {
    locked_[value] = entered_[value] = 0;
    return 0;
  }
  values_[value] = typed;
  locked_[value] = entered_[value] = 1;
  // Two values fix a chamfer: the third one entered gives way.
  const Value others[3][2] = {{kFirstSetback, kSecondSetback}, {kAngle, kSecondSetback}, {kAngle, kFirstSetback}};
  // The angle never yields: with A and B entered, a new C displaces B, and with B and C entered, a
  // new A displaces C.
  const Value yielding = value == kSecondSetback ? kFirstSetback : kSecondSetback;
  if (entered_[others[value][0]] && entered_[others[value][1]]) locked_[yielding] = entered_[yielding] = 0;
  ProcessStep();
  return 0;
}

LRESULT SkChamferCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  if (commandRibbon_ == nullptr) return 0;
  const int id = static_cast<int>(controlId);
  for (int i = 0; i < 3; ++i) {
    if (id != kFields[i]) continue;
    locked_[i] = entered_[i] = 0;
    // AngleTowards reads both legs and the corner, so a freed angle is worked out only once two
    // picks exist.
    values_[i] = i == kAngle && PickCount() == 2 ? AngleTowards(position_, position_) : 0.0;
    ShowValue(static_cast<Value>(i), 1);
    ProcessStep();
  }
  return 0;
}
