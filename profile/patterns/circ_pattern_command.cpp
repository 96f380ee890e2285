// The arc command works in radians; the pattern angle is kept in degrees,
// the unit of its default of 90.
#include "profile/patterns/circ_pattern_command.h"

#include <numbers>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/comkit/com_object.h"
#include "host/elements/iz_arc2d.h"
#include "platform/win32/window.h"
#include "profile/common/feature_profiles.h"
#include "profile/patterns/pattern_count.h"

// Runs the centre-point arc command as a child and turns its arc into the angle and count of a
// circular pattern. The child reports back through the listener: placed arcs and sweep values set
// angle_, the count field sets count_. Deactivate reads the count a last time, ends the child and
// writes both values to the content's profiles collection. The listener is attached at each
// activation and taken off at each deactivation.
IMPLEMENT_DYNCREATE(SkCircPatternCmd, SkCmdDriver)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkCircPatternCmd, RUNTIME_CLASS(SkCircPatternCmd)};
constexpr int kRibbonTemplate = 6004;
// The arc command's field kind of its sweep.
constexpr int kSweepKind = 1;
// Must agree with the initial value of count_, so that the field shows the count in force before
// anything is typed.
constexpr const char* kFirstCount = "3";

// A quarter circle, pi / 2, gives 90.
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

void SkCircPatternCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkCircPatternCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkCmdDriver::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  result = CreateChild(&catalogue::CLSID_SkArcCenterCmd, &childCommand_, &childControl_);
  // The control decides whether setup can go on; without it CreateChild's result is the answer.
  if (childControl_ == nullptr) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  childControl_->SetRibbonOptions(0, 1);
  // Parallel arrays with one entry each: the child's sweep goes to field 1041, the id that
  // OnChildNotify tests for.
  const int kinds[] = {kSweepKind};
  const int fields[] = {kSweepField};
  if (const HRESULT given = childControl_->SetRibbonTemplate(document, resources, kRibbonTemplate, 1, kinds, fields);
      FAILED(given)) {
    return given;
  }
  childControl_->EnableStroke(0);
  // Set before the child is initialized, so that a call the child makes during its initialization
  // already finds a listener.
  childControl_->SetListener(SiteInterface());
  childCommand_->Initialize(document, view, argument);
  return result;
}

HRESULT SkCircPatternCmd::Activate(LONG flags) {
  SkCmdDriver::Activate(flags);
  const HRESULT result = StartChild(childCommand_, childControl_, flags);
  // Deactivate cleared the listener, so a later activation has to set it again.
  if (childControl_ != nullptr) childControl_->SetListener(SiteInterface());
  return result;
}

HRESULT SkCircPatternCmd::Deactivate(LONG flags) {
  // Read while the child is still running, since the count field sits in the child's ribbon. A
  // failure is only remembered: the child is still ended, the values written and the base
  // deactivated, and the earliest failure is returned.
  HRESULT result = ReadCount();
  if (childControl_ != nullptr) childControl_->SetListener(nullptr);
  const HRESULT ended = EndChild(flags);
  if (SUCCEEDED(result)) result = ended;
  host::ComPtr<IZProfiles> profiles;
  HRESULT written = GetContentProfiles(document_, profiles.Out());
  if (SUCCEEDED(written)) written = profiles->SetCircularPattern(angle_, count_);
  if (SUCCEEDED(result)) result = written;
  const HRESULT base = SkCmdDriver::Deactivate(flags);
  return FAILED(result) ? result : base;
}

// Fails only when the ribbon or its field is absent. Text that is no count still answers S_OK and
// keeps the old number: with count_ at 3, "12" makes it 12, while "0", "1001" or "-5" leave 3.
HRESULT SkCircPatternCmd::ReadCount() {
  const HWND control = childRibbon_ != nullptr ? childRibbon_->GetDlgItem(kCountField) : nullptr;
  if (control == nullptr) return E_FAIL;
  ReadPatternCount(ControlText(control), &count_);
  return S_OK;
}

HRESULT SkCircPatternCmd::OnChildElementPlaced(IUnknown* element) {
  const auto arc = host::QueryPtr<IZArc2d>(element);
  if (!arc) return E_NOINTERFACE;
  double sweep = 0.0;
  if (const HRESULT read = arc->GetSweepAngle(&sweep); FAILED(read)) return read;
  // Stored before the count is read, so the angle holds even if ReadCount fails.
  angle_ = Degrees(sweep);
  return ReadCount();
}

HRESULT SkCircPatternCmd::OnChildRibbon(const CLSID*, ZRibbon* ribbon) {
  // A null ribbon is stored too; ReadCount then answers E_FAIL instead of using an old pointer.
  childRibbon_ = ribbon;
  if (const HWND control = ribbon != nullptr ? ribbon->GetDlgItem(kCountField) : nullptr) {
    SetWindowText(control, kFirstCount);
  }
  return S_OK;
}

// The sweep arrives in radians. The count is cut toward zero, so 4.9 becomes 4, and a value
// outside 1 to 1000 leaves count_ unchanged.
HRESULT SkCircPatternCmd::OnChildNotify(int controlId, double value) {
  if (controlId == kSweepField) angle_ = Degrees(value);
  if (controlId == kCountField) TruncatePatternCount(value, &count_);
  return S_OK;
}
