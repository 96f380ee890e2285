// Placing a text: gathering its box by click, drag or typed size, creating
// the host text and opening it for typing, and ending it.
#include "annotation/sk_text_cmd.h"

#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "framework/command/interface_holder.h"
#include "framework/document/document_helpers.h"
#include "framework/module/locale_instance.h"
#include "host/control/control_messages.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_errors.h"
#include "host/elements/iz_text_box2d.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "platform/win32/input.h"
#include "platform/win32/window.h"

// Turns mouse input and typed sizes into a host text box that is then typed into in place. Until a
// text exists, the handlers store corners and sizes and call Step, which rebuilds and displays the
// box through ComputeBox; releasing the button calls CreateText, which makes the text and keeps
// its editor. During the edit, Step commits the text when a finish is requested, or else passes on
// the selection. Restart clears the gathered state for the next text but keeps the toggles and the
// justification. After a box change the size fields are rewritten at idle.
IMPLEMENT_DYNCREATE(SkTextCmd, TextTarget)

namespace {

// The justification palettes' ids in this command.
constexpr UINT kHorizontalPalette = 33333;
constexpr UINT kVerticalPalette = 33334;

}  // namespace

// OnPaletteButton needs the button id as its argument, so each palette button is mapped as a range
// whose two ends are equal.
BEGIN_MESSAGE_MAP(SkTextCmd, TextTarget)
  MapMouse<&SkTextCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkTextCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkTextCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkTextCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapCommand<&SkTextCmd::OnStrikeToggle>(kTextStrikeToggle),
  MapCommand<&SkTextCmd::OnSpareToggle>(kTextSpareToggle),
  MapCommand<&SkTextCmd::OnSizeToggle>(kTextSizeToggle),
  MapCommandRange<&SkTextCmd::OnPaletteButton>(kHorizontalJustifyButton, kHorizontalJustifyButton),
  MapCommandRange<&SkTextCmd::OnRadioButton>(TextRadioPairs::kFirstButton, TextRadioPairs::kLastButton),
  MapCommandRange<&SkTextCmd::OnPaletteButton>(kVerticalJustifyButton, kVerticalJustifyButton),
  MapNotification<&SkTextCmd::OnHorizontalChosen>(ZPelnValueSet::kItemPicked, kHorizontalPalette),
  MapNotification<&SkTextCmd::OnVerticalChosen>(ZPelnValueSet::kItemPicked, kVerticalPalette),
  MapMessage<&SkTextCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkTextCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkTextCmd, RUNTIME_CLASS(SkTextCmd)};

// [0] while the box is gathered, [1] while a text is typed into.
constexpr int kHeight = 0;
// These slots index sizes_, sizeEntered_ and kTextSizeFields alike, so their order must match the
// field order in the ribbon header.
constexpr int kWidth = 1;
constexpr int kAngle = 2;

// Gives -1 for a field that is not a size field; both value handlers then ignore the message.
int SizeSlot(WPARAM field) {
  for (int slot = 0; slot < 3; ++slot) {
    if (static_cast<WPARAM>(kTextSizeFields[slot]) == field) return slot;
  }
  return -1;
}

// A side under the least size is made positive and at least that size.
double LeastSide(double side) { return std::max(std::fabs(side), kLeastTextBoxSide); }

}  // namespace

SkTextCmd::SkTextCmd() { SkTextCmd::InitMembers(); }

SkTextCmd::~SkTextCmd() = default;

// The constructor calls this by its qualified name. Unlike Restart it also clears the toggles and
// sizeRibbonShown_.
void SkTextCmd::InitMembers() {
  TextTarget::InitMembers();
  box_ = Box2d{};
  boxValid_ = step_ = firstCornerGiven_ = oppositeCornerGiven_ = finishRequested_ = 0;
  clickPlaced_ = 0;
  for (int slot = 0; slot < 3; ++slot) {
    sizes_[slot] = 0.0;
    sizeEntered_[slot] = 0;
  }
  sizeRefreshPending_ = strikeToggle_ = spareToggle_ = sizeRibbonShown_ = 0;
}

// The callback makes sizeBar_ during StartPlacement. Restart has to come last, since it reads
// sizeBar_ and shows the choices in the palettes made just before it.
HRESULT SkTextCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = StartPlacement(document, view, argument, kMainTextRibbon, [&](HINSTANCE resources) {
    sizeBar_ = std::make_unique<TextSizeBar>(document, this, resources);
  });
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  auto* mainRibbon = dynamic_cast<SkTxtRibbon*>(mainRibbon_);
  if (!palettes_.Create(mainRibbon, kHorizontalPalette, kVerticalPalette, resources)) return E_FAIL;
  return Restart();
}

HRESULT SkTextCmd::Activate(LONG flags) {
  const HRESULT result = TextTarget::Activate(flags);
  if (SUCCEEDED(result) && sizeRibbonShown_ != 0) sizeBar_->Show();
  return result;
}

// Hiding leaves sizeRibbonShown_ as it is, so that Activate can bring the bar back if the user had
// it open.
HRESULT SkTextCmd::Deactivate(LONG flags) {
  if (sizeBar_ != nullptr) sizeBar_->Hide();
  return TextTarget::Deactivate(flags);
}

HRESULT SkTextCmd::Restart() {
  TextTarget::Restart();
  sizeRefreshPending_ = boxValid_ = step_ = 0;
  firstCornerGiven_ = oppositeCornerGiven_ = finishRequested_ = 0;
  for (int slot = 0; slot < 3; ++slot) {
    sizes_[slot] = 0.0;
    sizeEntered_[slot] = 0;
  }
  // Stands until CreateText measures the finished box and decides anew.
  clickPlaced_ = 1;
  UpdateState();
  if (auto* ribbon = dynamic_cast<SkTxtRibbon*>(mainRibbon_)) {
    ribbon->SetCheck(kTextStrikeToggle, strikeToggle_);
    ribbon->SetCheck(kTextSizeToggle, sizeRibbonShown_);
    ribbon->SetCheck(kTextSpareToggle, spareToggle_);
  }
  palettes_.ShowChoice(false, justificationIndex_[0]);
  palettes_.ShowChoice(true, justificationIndex_[1]);
  radios_.Restart();
  radios_.ShowChecks(sizeBar_->ribbon());
  if (SkTxtRibbon* sizes = sizeBar_ != nullptr ? sizeBar_->ribbon() : nullptr) {
    // Enables the fields again, which CreateText disabled for the time of the edit. The loop runs
    // downwards so that the height field is set last, the one call that passes 1 at the end.
    for (int slot = 2; slot >= 0; --slot) {
      EnableWindow(sizes->GetDlgItem(kTextSizeFields[slot]), TRUE);
      sizes->SetFieldValueAndEntered(kTextSizeFields[slot], 0.0, 0, slot == 0 ? 1 : 0);
    }
  }
  return S_OK;
}

void SkTextCmd::UpdateState() {
  ShowStepPrompt(firstCornerGiven_, oppositeCornerGiven_, finishRequested_, step_);
}

// Typed height and width suffice without a press: the box then has its full size and follows the
// pointer from corners_[0].
bool SkTextCmd::Ready() const {
  return firstCornerGiven_ != 0 || (sizeEntered_[kHeight] != 0 && sizeEntered_[kWidth] != 0);
}

// Takes one of three paths: a requested finish is committed first, an unplaced box is recomputed,
// and a selection made in the edited text goes to the editor. A failure returns before the prompt
// is updated.
HRESULT SkTextCmd::Step() {
  if (finishRequested_ != 0) {
    const HRESULT result = CommitEdit();
    if (FAILED(result)) return result;
  } else if (Ready() && editing_ == 0 && oppositeCornerGiven_ == 0) {
    // Once the text is made its box is no longer gathered.
    sizeRefreshPending_ = 1;
    const HRESULT result = ComputeBox();
    if (FAILED(result)) return result;
  } else if (editing_ == 1 && selectionActive_ != 0 && selectionAnchor_ != selectionEnd_ && editor_ != nullptr) {
    // The selection may run backwards, so the ends are sorted: anchor 9 and end 4 are passed as 4,
    // 9.
    const HRESULT result =
        editor_->SetSelection(std::min(selectionAnchor_, selectionEnd_), std::max(selectionAnchor_, selectionEnd_), 0);
    if (FAILED(result)) return result;
  }
  UpdateState();
  return S_OK;
}

// Builds box_ from the two corners, or from corners_[0] and the typed sides when both are typed.
// Angle, direction and sides are then corrected in that order, so a single typed side still
// replaces the dragged one. On success box_ is level unless an angle was typed.
HRESULT SkTextCmd::ComputeBox() {
  int error = kCurveOk;
  if (sizeEntered_[kHeight] == 0 || sizeEntered_[kWidth] == 0) {
    Point2d& opposite = corners_[1];
    const Point2d first = corners_[0];
    // Keeps the corners at least 0.01 apart on each axis. With first.x 5, an opposite.x of 5.004
    // becomes 5.01, and an equal one becomes 4.99. The opposite corner is a reference, so the
    // moved value stays in corners_[1] for later calls.
    if (std::fabs(opposite.x - first.x) < kLeastTextBoxSide) {
      opposite.x = opposite.x > first.x ? first.x + kLeastTextBoxSide : first.x - kLeastTextBoxSide;
    }
    if (std::fabs(opposite.y - first.y) < kLeastTextBoxSide) {
      opposite.y = opposite.y > first.y ? first.y + kLeastTextBoxSide : first.y - kLeastTextBoxSide;
    }
    error = CreateRectangle2dFromCorners(&box_, first, opposite, sizes_[kAngle]);
  } else {
    error = CreateRectangle2d(&box_, corners_[0], sizes_[kWidth], sizes_[kHeight], sizes_[kAngle]);
  }
  if (error != kCurveOk) return E_FAIL;
  if (sizeEntered_[kAngle] != 0) {
    SetAngleRectangle2d(&box_, sizes_[kAngle]);
  } else if (GetAngleRectangle2d(&box_) != 0.0) {
    // An untyped box is always level.
    sizes_[kAngle] = 0.0;
    SetAngleRectangle2d(&box_, 0.0);
  }
  // A box dragged leftwards or downwards starts at its other corner, so
  // that it covers the drag.
  const UnitVector2d along = box_.xAxis;
  const double least = kLeastTextBoxSide + GetDistanceTolerance();
  // A level box with origin x 5 and width -3 becomes origin x 2 and width 3, covering the same
  // span. The tolerance in the limit keeps a side of about -0.01 from being turned round because
  // of rounding; the least-side steps below see to it.
  if (box_.width < -least) {
    box_.origin = box_.origin + box_.width * along;
    box_.width = -box_.width;
  }
  if (box_.height < -least) {
    box_.origin = box_.origin + box_.height * Vector2d{-along.y, along.x};
    box_.height = -box_.height;
  }
  if (sizeEntered_[kHeight] != 0) {
    error = SetHeightRectangle2d(&box_, sizes_[kHeight]);
  } else if (GetHeightRectangle2d(&box_) < kLeastTextBoxSide) {
    error = SetHeightRectangle2d(&box_, LeastSide(GetHeightRectangle2d(&box_)));
  }
  if (error == kCurveOk && sizeEntered_[kWidth] != 0) {
    error = SetWidthRectangle2d(&box_, sizes_[kWidth]);
  } else if (error == kCurveOk && GetWidthRectangle2d(&box_) < kLeastTextBoxSide) {
    error = SetWidthRectangle2d(&box_, LeastSide(GetWidthRectangle2d(&box_)));
  }
  if (error != kCurveOk) return E_FAIL;
  boxValid_ = 1;
  Box2d shown = box_;
  return boxDisplay_.SetGeometry(view_, 1, &shown, static_cast<char>(kCurveKindBox), 0, 0, 0);
}

// Drops any open edit, computes the box a last time and makes the host text from it, then opens
// the text for typing. Each step runs only if the ones before it succeeded.
HRESULT SkTextCmd::CreateText() {
  HRESULT result = CancelEdit();
  if (SUCCEEDED(result)) result = ComputeBox();
  if (FAILED(result)) return result;
  const double angle = sizes_[kAngle];
  // The text is created from two diagonal corners, which describe only a level box. The box is
  // therefore levelled while its corners are read, and the angle is applied to the finished text.
  if (angle != 0.0) SetAngleRectangle2d(&box_, 0.0);
  Point2d corners[4];
  GetOriginRectangle2d(&box_, corners);
  const Point3d corner{corners[0].x, corners[0].y, 0.0};
  const Point3d opposite{corners[2].x, corners[2].y, 0.0};
  InterfaceHolder<IUnknown> text;
  result = CreateTextBox(document_, &corner, &opposite, text.Out());
  InterfaceHolder<IZTextBox2d> textBox;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(text.Get(), textBox.Out());
  if (SUCCEEDED(result) && angle != 0.0) {
    SetAngleRectangle2d(&box_, angle);
    result = textBox->SetAngle(angle);
    if (SUCCEEDED(result)) result = textBox->SetReferencePoint(Point3d{corners[3].x, corners[3].y, 0.0});
  }
  if (SUCCEEDED(result)) result = textBox->SetJustification(Justification());
  InterfaceHolder<IZText2d> editor;
  if (SUCCEEDED(result)) result = QueryInterfaceOf(text.Get(), editor.Out());
  InterfaceHolder<IDispatch> viewDispatch;
  if (SUCCEEDED(result)) result = viewGraphics_->QueryInterface(IID_IDispatch, viewDispatch.OutVoid());
  if (SUCCEEDED(result)) result = editor->BeginEdit(viewDispatch.Get());
  if (FAILED(result)) {
    // A text that was filed but cannot be typed into goes again.
    if (text) RemoveAssocObject(text.Get());
    return result;
  }
  // This extra reference goes with the pointer handed to SetEditor, apart from the one the local
  // holder has.
  editor->AddRef();
  SetEditor(editor.Get());
  // A click without a drag gives the least box (as near as its corners'
  // rounding allows); typed or dragged ones are wider.
  clickPlaced_ = GetWidthRectangle2d(&box_) <= kLeastTextBoxSide + GetDistanceTolerance() ? 1 : 0;
  // Cleared before RefreshSizeFields, which then takes its other branch and sets the sizes and
  // fields to zero.
  boxValid_ = 0;
  boxDisplay_.ClearGeometries(view_, 1);
  RefreshSizeFields();
  if (SkTxtRibbon* sizes = sizeBar_->ribbon()) {
    for (int field : kTextSizeFields) EnableWindow(sizes->GetDlgItem(field), FALSE);
  }
  return S_OK;
}

// Fills in only the sizes that were not typed, measured from box_, so typed values survive a drag.
// Without a valid box all three become zero.
HRESULT SkTextCmd::RefreshSizeFields() {
  if (Ready() && boxValid_ != 0) {
    if (sizeEntered_[kHeight] == 0) sizes_[kHeight] = GetHeightRectangle2d(&box_);
    if (sizeEntered_[kWidth] == 0) sizes_[kWidth] = GetWidthRectangle2d(&box_);
    if (sizeEntered_[kAngle] == 0) sizes_[kAngle] = GetAngleRectangle2d(&box_);
    Refresh();
  } else {
    sizes_[kHeight] = sizes_[kWidth] = sizes_[kAngle] = 0.0;
  }
  if (SkTxtRibbon* sizes = sizeBar_ != nullptr ? sizeBar_->ribbon() : nullptr) {
    for (int slot = 0; slot < 3; ++slot) sizes->SetFieldValue(kTextSizeFields[slot], sizes_[slot], 0);
  }
  return S_OK;
}

// Several pointer moves between two idle calls set the same pending flag and so cost one rewrite
// of the fields.
HRESULT SkTextCmd::OnIdle(LONG) {
  radios_.ShowChecks(sizeBar_ != nullptr ? sizeBar_->ribbon() : nullptr);
  if (sizeRefreshPending_ != 0 && SUCCEEDED(RefreshSizeFields())) sizeRefreshPending_ = 0;
  return 1;
}

// A point that cannot be converted leaves the corner as it was. While step_ is 0 the pointer
// drives corners_[0], and corners_[1] stays where StartBox put it.
void SkTextCmd::SetStepCorner(POINT point) {
  Point2d world{};
  if (ToWorld(point, &world)) corners_[step_ == 0 ? 0 : 1] = world;
}

// The capture keeps moves and the release coming to the view window when the pointer leaves it. A
// press at (5, 7) puts corners_[1] at (5.01, 7.01), so a click without a drag already has a least
// box.
void SkTextCmd::StartBox(POINT point) {
  SetCapture(viewWindow_);
  SetStepCorner(point);
  firstCornerGiven_ = 1;
  corners_[1] = corners_[0] + Vector2d{kLeastTextBoxSide, kLeastTextBoxSide};
}

// The defaults count a text as empty if the editor gives no answer. A dragged or typed-size box is
// committed even when empty; Restart then clears finishRequested_.
void SkTextCmd::FinishByClick() {
  int changed = 0;
  int empty = 1;
  editor_->IsChanged(&changed);
  editor_->IsEmpty(&empty);
  if (clickPlaced_ == 0 || empty == 0) {
    finishRequested_ = 1;
    Step();
  }
  // Drops the text when it was not committed.
  CancelEdit();
  Restart();
}

// selectionActive_ is read after the base handler has dealt with the press. StartBox must follow
// FinishByClick, whose Restart would otherwise clear firstCornerGiven_.
void SkTextCmd::OnLButtonDown(UINT flags, POINT point) {
  TextTarget::OnLButtonDown(flags, point);
  if (editing_ == 0) {
    StartBox(point);
  } else if (editor_ != nullptr && selectionActive_ == 0) {
    // A press outside the text ends it and starts the next one.
    FinishByClick();
    StartBox(point);
  }
  Step();
}

void SkTextCmd::OnMouseMove(UINT flags, POINT point) {
  TextTarget::OnMouseMove(flags, point);
  if (editing_ != 0) return;
  SetStepCorner(point);
  Step();
}

void SkTextCmd::OnLButtonUp(UINT flags, POINT point) {
  TextTarget::OnLButtonUp(flags, point);
  // Only a release that ends a captured press creates a text; other releases just go on to Step.
  if (editing_ == 0 && viewWindow_ != nullptr && GetCapture() == viewWindow_) {
    ReleaseCapture();
    SetStepCorner(point);
    (step_ == 0 ? firstCornerGiven_ : oppositeCornerGiven_) = 1;
    if (FAILED(CreateText())) return;
  }
  Step();
}

void SkTextCmd::OnRButtonUp(UINT flags, POINT point) {
  if (editing_ == 1 && editor_ != nullptr) {
    int changed = 0;
    int empty = 1;
    editor_->IsChanged(&changed);
    editor_->IsEmpty(&empty);
    if (changed != 0 || empty == 0) {
      finishRequested_ = 1;
      Step();
    }
  }
  TextTarget::OnRButtonUp(flags, point);
}

// Sides are made positive and at least 0.01: -2 becomes 2 and 0 becomes 0.01. An angle is kept as
// typed, zero and negative values included.
LRESULT SkTextCmd::OnValueEntered(WPARAM field, LPARAM) {
  const int slot = SizeSlot(field);
  if (slot < 0 || sizeBar_->ribbon() == nullptr) return 0;
  const double value = sizeBar_->ribbon()->GetFieldValue(kTextSizeFields[slot]);
  sizeEntered_[slot] = 1;
  sizes_[slot] = slot == kAngle ? value : LeastSide(value);
  Step();
  return 0;
}

LRESULT SkTextCmd::OnValueWithdrawn(WPARAM field, LPARAM) {
  const int slot = SizeSlot(field);
  if (slot < 0) return 0;
  sizes_[slot] = 0.0;
  sizeEntered_[slot] = 0;
  if (SkTxtRibbon* sizes = sizeBar_->ribbon()) sizes->SetFieldValueAndEntered(kTextSizeFields[slot], 0.0, 0, 1);
  Step();
  return 0;
}

// With a text open the toggle changes that text alone. Otherwise it is remembered in
// strikeToggle_, which Restart shows on the ribbon again.
void SkTextCmd::OnStrikeToggle() {
  auto* ribbon = dynamic_cast<SkTxtRibbon*>(mainRibbon_);
  const int on = ribbon != nullptr && ribbon->IsPressed(kTextStrikeToggle) ? 1 : 0;
  if (editor_ == nullptr) {
    strikeToggle_ = on;
  } else if (SUCCEEDED(editor_->SetStyleFlag4(on))) {
    editor_->Redraw();
  }
}

void SkTextCmd::OnSpareToggle() {
  auto* ribbon = dynamic_cast<SkTxtRibbon*>(mainRibbon_);
  if (editor_ == nullptr) spareToggle_ = ribbon != nullptr && ribbon->IsPressed(kTextSpareToggle) ? 1 : 0;
}

void SkTextCmd::OnSizeToggle() {
  auto* ribbon = dynamic_cast<SkTxtRibbon*>(mainRibbon_);
  if (ribbon != nullptr && ribbon->IsPressed(kTextSizeToggle)) {
    sizeRibbonShown_ = 1;
    sizeBar_->Show();
  } else {
    sizeRibbonShown_ = 0;
    sizeBar_->Hide();
  }
}

LONG SkTextCmd::Justification() const {
  return TextPalettes::JustificationOf(false, justificationIndex_[0]) |
         TextPalettes::JustificationOf(true, justificationIndex_[1]);
}

// The index is stored before the open text is changed, so it also serves the next text. If the
// text refuses the change, the palette keeps showing the earlier choice.
void SkTextCmd::OnJustificationChosen(bool vertical) {
  const int index = palettes_.ChosenIndex(vertical);
  if (index < 0 || index > 2) return;
  justificationIndex_[vertical ? 1 : 0] = index;
  if (editor_ != nullptr) {
    InterfaceHolder<IZTextBox2d> box;
    HRESULT result = QueryInterfaceOf(editor_, box.Out());
    if (SUCCEEDED(result)) result = box->SetJustification(Justification());
    if (SUCCEEDED(result)) result = editor_->Redraw();
    if (FAILED(result)) return;
  }
  palettes_.ShowChoice(vertical, index);
}
