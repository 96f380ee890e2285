// Every deactivation ends the child and writes the values, so the last one
// left is what the feature reads; a failure is answered after the base's
// deactivation has run.
#include "profile/patterns/rect_pattern_command.h"

#include <string>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "host/comkit/com_object.h"
#include "host/control/unit_edit.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "profile/common/feature_profiles.h"
#include "profile/patterns/pattern_count.h"

// Lets the user draw a rectangle with a child command while the spacings and counts of a
// rectangular pattern are typed into this command's own ribbon. Each field is taken over when it
// loses the focus, through the message map, into the spacing and count members. Deactivate ends
// the child, hides the ribbon and only then writes the four values to the content's profiles
// collection. Ribbon and child are made in Initialize and may each be absent later, so both are
// tested before use.
IMPLEMENT_DYNCREATE(SkRectPatternCmd, SkCmdDriver)

BEGIN_MESSAGE_MAP(SkRectPatternCmd, SkCmdDriver)
  MapNotification<&SkRectPatternCmd::OnSpacingALeft>(EN_KILLFOCUS, SkRectPatternCmd::kSpacingAField),
  MapNotification<&SkRectPatternCmd::OnSpacingBLeft>(EN_KILLFOCUS, SkRectPatternCmd::kSpacingBField),
  MapNotification<&SkRectPatternCmd::OnCountALeft>(EN_KILLFOCUS, SkRectPatternCmd::kCountAField),
  MapNotification<&SkRectPatternCmd::OnCountBLeft>(EN_KILLFOCUS, SkRectPatternCmd::kCountBField),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkRectPatternCmd, RUNTIME_CLASS(SkRectPatternCmd)};
constexpr UINT kRibbonTemplate = 6005;
// Show flags of an activation that brings its ribbons.
constexpr LONG kShowRibbons = 3;

}  // namespace

// The command owns the ribbon; deleting null is harmless when Initialize never got as far as
// making it.
SkRectPatternCmd::~SkRectPatternCmd() { delete ribbon_; }

void SkRectPatternCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkRectPatternCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkCmdDriver::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  // Made before the child, so the value fields exist even if the child cannot be created.
  ribbon_ = new ZRibbon(document, this, kRibbonTemplate, resources, nullptr);
  result = CreateChild(&catalogue::CLSID_SkRectCmd, &childCommand_, &childControl_);
  if (childControl_ != nullptr) {
    childControl_->SetRibbonOptions(0, 1);
    childControl_->EnableStroke(0);
    // Attached before the child's own initialization, so that calls made during it are not lost.
    childControl_->SetListener(SiteInterface());
    childCommand_->Initialize(document, view, argument);
  }
  return result;
}

HRESULT SkRectPatternCmd::Activate(LONG flags) {
  SkCmdDriver::Activate(flags);
  // Either bit of the mask is enough: flags of 1, 2 or 3 show the ribbon, 4 does not.
  if ((flags & kShowRibbons) != 0 && ribbon_ != nullptr) ribbon_->Show();
  const HRESULT result = StartChild(childCommand_, childControl_, flags);
  // Every deactivation takes the listener off, so it is set again here.
  if (childControl_ != nullptr) childControl_->SetListener(SiteInterface());
  return result;
}

HRESULT SkRectPatternCmd::Deactivate(LONG flags) {
  // Taken off first, so that nothing the child reports while it is being ended reaches this
  // command.
  if (childControl_ != nullptr) childControl_->SetListener(nullptr);
  HRESULT result = EndChild(flags);
  // Hiding the ribbon takes the focus from a field still being typed in, which takes its value.
  if ((flags & kShowRibbons) != 0 && ribbon_ != nullptr) {
    const HRESULT hidden = ribbon_->Hide();
    if (SUCCEEDED(result)) result = hidden;
  }
  // This has to follow the hiding of the ribbon, or a value still being typed would miss the
  // write. It runs even if an earlier step failed. A spacing whose field has not yet been taken
  // over goes out as its initial -1.0.
  host::ComPtr<IZProfiles> profiles;
  HRESULT written = GetContentProfiles(document_, profiles.Out());
  if (SUCCEEDED(written)) written = profiles->SetRectangularPattern(spacingA_, spacingB_, countA_, countB_);
  if (SUCCEEDED(result)) result = written;
  const HRESULT base = SkCmdDriver::Deactivate(flags);
  // The earliest failure wins over the base's answer, which counts only when all steps before it
  // succeeded.
  return FAILED(result) ? result : base;
}

// The rectangle's size is not read: spacings and counts come from the ribbon alone.
HRESULT SkRectPatternCmd::OnChildElementPlaced(IUnknown*) { return S_OK; }

void SkRectPatternCmd::OnSpacingALeft() { TakeSpacing(kSpacingAField, &spacingA_); }
void SkRectPatternCmd::OnSpacingBLeft() { TakeSpacing(kSpacingBField, &spacingB_); }
void SkRectPatternCmd::OnCountALeft() { TakeCount(kCountAField, &countA_); }
void SkRectPatternCmd::OnCountBLeft() { TakeCount(kCountBField, &countB_); }

// FromHandlePermanent finds only windows that already have a lasting CWnd object, and the cast
// accepts only a unit edit. If either test fails, the spacing keeps its last value.
void SkRectPatternCmd::TakeSpacing(int field, double* spacing) {
  const HWND control = ribbon_ != nullptr ? ribbon_->GetDlgItem(field) : nullptr;
  if (const auto* edit = control != nullptr ? dynamic_cast<ZUnitEdit*>(CWnd::FromHandlePermanent(control)) : nullptr) {
    *spacing = edit->GetValue();
  }
}

void SkRectPatternCmd::TakeCount(int field, LONG* count) {
  if (ribbon_ == nullptr) return;
  const HWND control = ribbon_->GetDlgItem(field);
  // ReadPatternCount changes *count only when it accepts the text. With a count of 4, typing "6"
  // stores 6 and returns here; typing "6x" goes on and the field shows 4 again.
  if (control == nullptr || ReadPatternCount(ControlText(control), count)) return;
  // Anything but a count puts the count back.
  SetWindowText(control, std::to_string(*count).c_str());
}
