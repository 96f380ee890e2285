// The rectangular pattern: copies at (column x column spacing, row x row
// spacing) turned by the pattern angle, the source at (0, 0); a fit takes
// the origin from a first click and the spacings from the second.
#include "transform/rec_matrix_command.h"

#include <cmath>
#include <numbers>

#include "framework/command/catalogue_factory.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/box2d.h"
#include "host/vecmath/transform2d.h"
#include "platform/win32/messages.h"
#include "transform/rec_matrix_dialog.h"

// Lays copies of the selection out on a turned grid and keeps guides and ribbon fields in step
// with it. Counts, spacings, angle and stagger are the shared state: the ribbon handlers, the
// options dialog and the fit write them and call Remake, while CreateCopies and UpdateGuides read
// them. step_ drives the fit: at 0 the pointer carries the origin, at 1 it feeds FitToPointer, and
// at 2 no fit runs. The options dialog starts a fit and the second click ends it.
IMPLEMENT_DYNCREATE(RecMatrixCmd, SkMatrix)

BEGIN_MESSAGE_MAP(RecMatrixCmd, SkMatrix)
  MapMouse<&RecMatrixCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&RecMatrixCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&RecMatrixCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapNotification<&RecMatrixCmd::OnColumnCountChange>(EN_CHANGE, RecMatrixCmd::kColumnCountField),
  MapNotification<&RecMatrixCmd::OnRowCountChange>(EN_CHANGE, RecMatrixCmd::kRowCountField),
  MapNotification<&RecMatrixCmd::OnColumnCountLeft>(EN_KILLFOCUS, RecMatrixCmd::kColumnCountField),
  MapNotification<&RecMatrixCmd::OnRowCountLeft>(EN_KILLFOCUS, RecMatrixCmd::kRowCountField),
  MapCommand<&RecMatrixCmd::OnFieldReturn>(IDOK),
  MapCommand<&RecMatrixCmd::OnOptions>(RecMatrixCmd::kOptionsButton),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_RecMatrixCmd, RUNTIME_CLASS(RecMatrixCmd)};

constexpr UINT kRibbonTemplate = 6066;
constexpr int kNoSelectionText = 12224;
constexpr int kPromptIds[4] = {12220, 12221, 12222, 12223};
constexpr int kStaggerTextIds[3] = {12233, 12234, 12235};
// Odd rows or columns shift by two thirds of a centimetre unless the user says otherwise.
constexpr double kDefaultStaggerOffset = 6.666666666666667;
// The step while no fit runs.
constexpr int kNoFitStep = 2;
constexpr double kPi = std::numbers::pi;

}  // namespace

// A virtual call in a constructor runs this class's own version, so an override in a class derived
// from this one is not reached from here.
RecMatrixCmd::RecMatrixCmd() { LoadDefaults(); }

HRESULT RecMatrixCmd::LoadDefaults() {
  SkMatrix::LoadDefaults();
  LoadStrings(1, &kNoSelectionText, &baseTexts_[3]);
  LoadStrings(4, kPromptIds, prompts_);
  LoadStrings(3, kStaggerTextIds, staggerTexts_);
  patternAngle_ = 0.0;
  rowCount_ = 2;
  columnCount_ = 3;
  fitMode_ = 0;
  frameOption_ = 1;
  staggerKind_ = kNoStagger;
  staggerOffset_ = kDefaultStaggerOffset;
  carriedOptions_[0] = carriedOptions_[1] = 0;
  step_ = kNoFitStep;
  return S_OK;
}

HRESULT RecMatrixCmd::CreateRibbon() {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  commandRibbon_ = new ZRibbon(document_, this, kRibbonTemplate, resources, nullptr);
  if (commandRibbon_->GetSafeHwnd() == nullptr) return E_FAIL;
  for (int field : {kOptionsButton, kColumnSpacingField, kRowSpacingField, kColumnCountField, kRowCountField,
                    kAngleField}) {
    commandRibbon_->AddField(field);
  }
  return S_OK;
}

HRESULT RecMatrixCmd::SetDefaultsFromRange() {
  if (commandRibbon_ == nullptr) return E_FAIL;
  // A selection 40 wide gets columns 60 apart, which leaves a gap of 20 between neighbours.
  columnSpacing_ = 1.5 * rangeWidth_;
  rowSpacing_ = 1.5 * rangeHeight_;
  commandRibbon_->SetFieldValue(kColumnSpacingField, columnSpacing_, 0);
  commandRibbon_->SetFieldValue(kRowSpacingField, rowSpacing_, 0);
  ShowCount(kColumnCountField, columnCount_);
  ShowCount(kRowCountField, rowCount_);
  commandRibbon_->SetFieldValue(kAngleField, patternAngle_, 0);
  commandRibbon_->FocusCurrentField();
  return S_OK;
}

// Each place is worked out on the unturned grid and turned last, so the stagger shifts along the
// pattern's own axes. Three columns 60 apart and two rows 30 apart make five copies; at an angle
// of pi/2 the one at (60, 0) lands at (0, 60).
HRESULT RecMatrixCmd::CreateCopies() {
  const Matrix2d turn = CreateRotationMatrix2d(patternAngle_);
  for (unsigned row = 0; row < rowCount_; ++row) {
    for (unsigned column = 0; column < columnCount_; ++column) {
      if (row == 0 && column == 0) continue;  // the source itself
      Point2d at{columnSpacing_ * column, rowSpacing_ * row};
      // Rows count from the source's row 0, so rows 1, 3 and so on shift: with an offset of 5 the
      // place (60, 30) becomes (65, 30) before the turn.
      if (staggerKind_ == kOddRowsShifted && row % 2 == 1) at.x += staggerOffset_;
      if (staggerKind_ == kOddColumnsShifted && column % 2 == 1) at.y += staggerOffset_;
      const Point2d offset = TransformPoint2d(turn, at);
      if (const HRESULT result = CreateCopyAt(offset.x, offset.y); FAILED(result)) return result;
    }
  }
  return S_OK;
}

// Several rows and columns give a rectangle of four lines, a single row or column gives one line,
// and a lone source gives an empty list. The stagger is not drawn into the guides.
HRESULT RecMatrixCmd::UpdateGuides() {
  std::vector<Guide> guides;
  const double alongLength = (columnCount_ - 1.0) * columnSpacing_;
  const double acrossLength = (rowCount_ - 1.0) * rowSpacing_;
  const Point2d origin = rangeCenter_;
  // A line of a negative length runs the other way, as the copies do.
  const auto lineFrom = [&guides](Point2d start, double angle, double length) {
    Guide guide{{}, kCurveKindLine};
    if (CreateLine2dFromPointAngle(&guide.geometry.line, start, length < 0 ? angle + kPi : angle, std::fabs(length)) !=
        kCurveOk) {
      return false;
    }
    guides.push_back(guide);
    return true;
  };
  // Reads the guide added last, so a corner needed later, such as alongEnd, has to be taken before
  // the next line is added.
  const auto endOf = [&guides]() {
    Point2d end{};
    GetLine2dEndPoint(&guides.back().geometry.line, &end);
    return end;
  };
  bool made = true;
  if (columnCount_ > 1 && rowCount_ > 1) {
    made = lineFrom(origin, patternAngle_, alongLength);
    const Point2d alongEnd = made ? endOf() : origin;
    made = made && lineFrom(origin, patternAngle_ + kPi / 2, acrossLength);
    made = made && lineFrom(made ? endOf() : origin, patternAngle_, alongLength);
    if (made) {
      Guide closing{{}, kCurveKindLine};
      // endOf is now the corner opposite the origin, and this line joins it to the end of the
      // first one.
      made = CreateLine2dFromPoints(&closing.geometry.line, endOf(), alongEnd) == kCurveOk;
      guides.push_back(closing);
    }
  } else if (columnCount_ > 1) {
    made = lineFrom(origin, patternAngle_, alongLength);
  } else if (rowCount_ > 1) {
    made = lineFrom(origin, patternAngle_ + kPi / 2, acrossLength);
  }
  // While a fit runs, the rectangle of the selection's size at the origin.
  if (made && fitMode_ && step_ == 1) {
    Guide frame{{}, kCurveKindBox};
    // A selection of 40 by 20 at an angle of pi/2 puts this corner at (-20, 40) from the origin.
    const Point2d corner = origin + TransformVector2d(CreateRotationMatrix2d(patternAngle_), {rangeWidth_, rangeHeight_});
    made = CreateRectangle2dFromCorners(&frame.geometry.box, origin, corner, patternAngle_) == kCurveOk;
    guides.push_back(frame);
  }
  if (!made) return E_FAIL;
  return SetGuides(guides);
}

// Finds the spacings that put the last column and row, stagger left out, at fitCorner_. With a
// single row or column only one spacing is left to fit, so the angle is fitted too. The lone
// source returns first, as no spacing can be derived from it and the divisors below would be 0.
HRESULT RecMatrixCmd::FitToPointer() {
  if (columnCount_ == 1 && rowCount_ == 1) return S_OK;
  const Vector2d reach = fitCorner_ - rangeCenter_;
  if (columnCount_ > 1 && rowCount_ > 1) {
    // The reach is split by dot products with the pattern's two unit axes. At angle 0 with 3
    // columns and 2 rows, a reach of (120, -30) gives spacings of 60 and -30, and the negative one
    // sends the rows to the other side.
    const double along = DotVector2d(reach, {std::cos(patternAngle_), std::sin(patternAngle_)});
    const double across = DotVector2d(reach, {-std::sin(patternAngle_), std::cos(patternAngle_)});
    columnSpacing_ = along / (columnCount_ - 1);
    rowSpacing_ = across / (rowCount_ - 1);
    commandRibbon_->SetFieldValue(kColumnSpacingField, columnSpacing_, 0);
    commandRibbon_->SetFieldValue(kRowSpacingField, rowSpacing_, 0);
    return S_OK;
  }
  // Two equal points give no direction, so angle and spacing stay as they were.
  if (IsEqualPoint2d(fitCorner_, rangeCenter_)) return S_OK;
  Line2d line{};
  if (CreateLine2dFromPoints(&line, rangeCenter_, fitCorner_) != kCurveOk) return E_FAIL;
  // The angle points at the pointer, so the fitted spacing keeps its sign
  // whatever way the line runs.
  const double length = GetLengthLine2d(&line);
  if (rowCount_ == 1) {
    patternAngle_ = GetAngleLine2d(&line);
    columnSpacing_ = length / (columnCount_ - 1);
    commandRibbon_->SetFieldValue(kColumnSpacingField, columnSpacing_, 0);
  } else {
    // The rows stand at right angles to the pattern angle.
    patternAngle_ = GetAngleLine2d(&line) - kPi / 2;
    // For a pointer straight above the origin the line's angle is pi/2 and the pattern angle 0,
    // with the rows running up to the pointer.
    rowSpacing_ = length / (rowCount_ - 1);
    commandRibbon_->SetFieldValue(kRowSpacingField, rowSpacing_, 0);
  }
  commandRibbon_->SetFieldValue(kAngleField, patternAngle_, 0);
  return S_OK;
}

void RecMatrixCmd::OnMouseMove(UINT, POINT point) {
  Default();
  if (!fitMode_) return;
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return;
  const Point2d world = WorldPoint(point);
  // lastPointer_ is updated only when a move is taken, so small moves add up until they reach the
  // tolerance.
  if (GetDistancePoint2d(world, WorldPoint(lastPointer_)) < distanceTolerance_) return;
  InferAt(point.x, point.y);
  lastPointer_ = point;
  if (step_ == 0) {
    rangeCenter_ = world;
  } else if (step_ == 1) {
    fitCorner_ = world;
    if (SUCCEEDED(FitToPointer())) Remake();
  }
}

// The click reads no coordinates: it settles the origin or corner that OnMouseMove stored last.
void RecMatrixCmd::OnLButtonUp(UINT, POINT) {
  if (step_ == 0) {
    step_ = 1;
    Redraw();
  } else if (step_ == 1) {
    step_ = kNoFitStep;
    // From here on TakeCount leaves the spacing alone when a count changes.
    fitMode_ = 0;
    Redraw();
  }
  ShowStepPrompt();
}

HRESULT RecMatrixCmd::ShowStepPrompt() {
  switch (step_) {
    case 0:
    case 1:
      return ShowPrompt(prompts_[step_]);
    case kNoFitStep:
      return ClearPrompt();
    default:
      return E_FAIL;
  }
}

LRESULT RecMatrixCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  // Counts are taken on EN_CHANGE while they are typed, so their entry needs no handling here.
  if (id == kColumnCountField || id == kRowCountField) return 0;
  if (id != kColumnSpacingField && id != kRowSpacingField && id != kAngleField) return 0;
  const double value = commandRibbon_->GetFieldValue(id);
  if (id == kAngleField) {
    patternAngle_ = value;
  } else {
    double& spacing = id == kColumnSpacingField ? columnSpacing_ : rowSpacing_;
    // Copies closer than the tolerance would stand on each other.
    if (std::fabs(value) < distanceTolerance_) {
      // The test goes by size, not sign: -60 is taken and sends the copies the other way, while a
      // value too close to 0 is replaced in the field by the spacing in force.
      commandRibbon_->SetFieldValue(id, spacing, 0);
      return 0;
    }
    spacing = value;
  }
  Remake();
  return 0;
}

// Count and spacing come in by pointer, so one body serves columns and rows. A 0 from ChangedCount
// leaves everything as it is, which keeps 0 out of the division below and out of the counts that
// FitToPointer reduces by 1.
void RecMatrixCmd::TakeCount(int controlId, unsigned* count, unsigned otherCount, double* spacing, int spacingField) {
  const unsigned value = ChangedCount(controlId, *count, otherCount);
  if (value == 0) return;
  if (fitMode_) {
    *spacing = *count * *spacing / value;
    commandRibbon_->SetFieldValue(spacingField, *spacing, 0);
  }
  *count = value;
  Remake();
}

void RecMatrixCmd::OnColumnCountChange() {
  TakeCount(kColumnCountField, &columnCount_, rowCount_, &columnSpacing_, kColumnSpacingField);
}

void RecMatrixCmd::OnRowCountChange() {
  TakeCount(kRowCountField, &rowCount_, columnCount_, &rowSpacing_, kRowSpacingField);
}

// The count was already taken while it was typed, so this only puts the count in force back,
// whatever text the field was left with.
void RecMatrixCmd::OnColumnCountLeft() { ShowCount(kColumnCountField, columnCount_); }

void RecMatrixCmd::OnRowCountLeft() { ShowCount(kRowCountField, rowCount_); }

void RecMatrixCmd::OnFieldReturn() {
  ShowCount(kColumnCountField, columnCount_);
  ShowCount(kRowCountField, rowCount_);
}

void RecMatrixCmd::OnOptions() {
  UseOwnResources();
  RecMatrixDlg dialog;
  dialog.fitMode = fitMode_;
  dialog.carriedOptions[0] = carriedOptions_[0];
  dialog.carriedOptions[1] = carriedOptions_[1];
  dialog.frameOption = frameOption_;
  dialog.staggerKind = staggerKind_;
  dialog.staggerOffset = staggerOffset_;
  for (int i = 0; i < 3; ++i) dialog.staggerTexts[i] = staggerTexts_[i];
  // The dialog works on copies of the options, so leaving it without OK changes nothing here.
  if (dialog.DoModal() != IDOK) return;
  // Has to be compared before the members are overwritten; OK without a change then does not
  // rebuild the copies.
  const bool changed = dialog.fitMode != fitMode_ || dialog.carriedOptions[0] != carriedOptions_[0] ||
                       dialog.carriedOptions[1] != carriedOptions_[1] || dialog.frameOption != frameOption_ ||
                       dialog.staggerKind != staggerKind_ || dialog.staggerOffset != staggerOffset_;
  fitMode_ = dialog.fitMode;
  carriedOptions_[0] = dialog.carriedOptions[0];
  carriedOptions_[1] = dialog.carriedOptions[1];
  frameOption_ = dialog.frameOption;
  staggerKind_ = dialog.staggerKind;
  staggerOffset_ = dialog.staggerOffset;
  if (changed) Remake();
  // With the fit chosen, OK starts it over at the first click, even if no option changed.
  if (fitMode_ == 1) {
    step_ = 0;
    ShowStepPrompt();
  }
}
