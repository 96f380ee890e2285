// Switching the pinpoint aid on and off, its bar and ribbon shared by every
// run of the toggle, and the ribbon's values written to the precision options.
#include "relationships/pinpoint_command.h"

#include <cmath>
#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/command_state_table.h"
#include "framework/command/interface_holder.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/control/control_messages.h"
#include "host/framekit/ribbon_bar.h"
#include "host/zengine/iz_command_manager.h"
#include "platform/win32/message_box.h"

// Toggles a drafting aid whose bar, ribbon and running command sit in one static PinpointAid
// shared by all runs. Initialize looks at that state to decide whether this run switches the aid
// off or on. When switching on, Activate takes a reference on its own command, sets up the
// precision options and ribbon fields, and starts the target command. Later edits in the ribbon
// arrive as messages and are written to the options. The reference is given back by the next run's
// Initialize or by OnDestroy.
IMPLEMENT_DYNCREATE(ZPinPointCmd, SkMsgTarget)

BEGIN_MESSAGE_MAP(ZPinPointCmd, SkMsgTarget)
  MapMessage<&ZPinPointCmd::OnDestroy>(WM_DESTROY),
  MapNotification<&ZPinPointCmd::OnToggleAxisLock>(BN_CLICKED, 1085),
  MapNotification<&ZPinPointCmd::StartTargetCommand>(BN_CLICKED, 1092),
  MapMessage<&ZPinPointCmd::OnFieldEntered>(ZM_VALUE_ENTERED),
  MapMessage<&ZPinPointCmd::OnFieldCleared>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

constexpr UINT kBarId = 6019;
constexpr int kBarCaptionId = 12409;
constexpr UINT kRibbonTemplate = 6015;
constexpr int kRotationField = 1127;
constexpr int kStepField = 1102;
constexpr int kFirstLockField = 1114;
constexpr int kSecondLockField = 1123;
constexpr int kBothAxes = 2;
constexpr int kFirstAxis = 0;
// The target command's place in the fatal-error report.
constexpr int kTargetReportLine = 357;

// The ribbon's owner is whichever run of the toggle keeps the aid on.
class PinpointRibbon : public ZRibbon {
 public:
  using ZRibbon::ZRibbon;
  // Both pointers move together. They are set to null when the aid ends, because the ribbon
  // outlives the run and must not keep pointing at a command that may be gone.
  void SetOwner(ZMsgTarget* owner) {
    owner_ = owner;
    acceleratorTarget_ = owner;
  }
};

// Made on first use and kept while the library is loaded; it goes with the library.
struct PinpointAid {
  // The ribbon is deleted before the bar it was constructed on, the same order ShowAid follows.
  ~PinpointAid() {
    delete ribbon;
    delete bar;
    if (running != nullptr) running->Release();
  }
  ZDialogBar* bar = nullptr;
  PinpointRibbon* ribbon = nullptr;
  IZCommand* running = nullptr;  // referenced
  // The same run as running, kept as an object pointer so that OnDestroy can compare it with this;
  // it holds no reference of its own.
  ZMsgTarget* runningObject = nullptr;
};

PinpointAid& Aid() {
  static PinpointAid aid;
  return aid;
}

// A bar whose window went with a closed main frame is made again.
bool BarAlive() {
  const PinpointAid& aid = Aid();
  return aid.bar != nullptr && aid.ribbon != nullptr && IsWindow(aid.bar->GetSafeHwnd());
}

// Shows the command as checked while the aid is on. The answer comes from the running flag in the
// precision options and not from Aid(), so code that starts or ends the aid has to write that flag
// as well. A failed read counts as not running.
int PinPointCommandActive(std::intptr_t, std::intptr_t, std::intptr_t queryState, const GUID* commandSet,
                          const char*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  LONG running = 0;
  if (queryState == 0 || commandSet == nullptr || *commandSet != catalogue::CLSID_ZPinPointCmd) {
    return kCommandAvailable;
  }
  SkPrecisionPrefs precision;
  if (FAILED(precision.GetPinRunning(&running))) return kCommandAvailable;
  return running != 0 ? kCommandChecked : kCommandAvailable;
}

const CatalogueFactory g_factory{catalogue::CLSID_ZPinPointCmd, RUNTIME_CLASS(ZPinPointCmd)};
const CommandStateRegistration g_state{catalogue::CLSID_ZPinPointCmd, nullptr, &PinPointCommandActive};

}  // namespace

void ZPinPointCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT ZPinPointCmd::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kInteractiveCommandInfo, kind, other);
}

HRESULT ZPinPointCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  PinpointAid& aid = Aid();
  // A held run alone is not enough to switch off: if the bar's window has gone with its frame,
  // this run shows the aid again instead.
  if (aid.running != nullptr && BarAlive()) {
    // Makes this run's Activate stop after the base call, so it does not switch the aid on again.
    switchingOff_ = 1;
    precision_.SetPinRunning(0);
    firstAxisLock_ = 0;
    aid.ribbon->Hide();
    aid.ribbon->SetOwner(nullptr);
    ShowWindow(aid.bar->GetSafeHwnd(), SW_HIDE);
    LayOutMainFrame();
    // The shared fields are cleared before Release, since that call may destroy the other command;
    // code run by its teardown then finds no running command to release a second time.
    IZCommand* running = aid.running;
    aid.running = nullptr;
    aid.runningObject = nullptr;
    running->Release();
    return result;
  }
  switchingOff_ = 0;
  // The bar is only hidden when the aid goes off, so a later run can show the same window and just
  // take over the ribbon.
  if (BarAlive()) {
    ShowWindow(aid.bar->GetSafeHwnd(), SW_SHOW);
    aid.ribbon->SetOwner(this);
    LayOutMainFrame();
    return result;
  }
  return ShowAid();
}

// First use, or a main frame opened again: the bar docked in the frame and the ribbon in it.
HRESULT ZPinPointCmd::ShowAid() {
  PinpointAid& aid = Aid();
  // The ribbon was built on the old bar window, so it goes before that window is destroyed and is
  // made again below.
  delete aid.ribbon;
  aid.ribbon = nullptr;
  if (aid.bar == nullptr) aid.bar = new ZDialogBar;
  aid.bar->DestroyWindow();
  // A bar that cannot be created does not fail the command: ribbon stays null, and the code that
  // fills or reads its fields checks for that.
  if (!aid.bar->Create(GetMainFrameWindow(), kBarId)) return S_OK;
  GUserText caption;
  LoadStrings(1, &kBarCaptionId, &caption);
  SetWindowText(aid.bar->GetSafeHwnd(), caption.Narrow().c_str());
  DockBarInMainFrame(aid.bar);
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  aid.ribbon = new PinpointRibbon(document_, this, kRibbonTemplate, resources, aid.bar);
  for (int field : {kRotationField, kStepField, kFirstLockField, kSecondLockField}) aid.ribbon->AddField(field);
  return S_OK;
}

HRESULT ZPinPointCmd::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result) || switchingOff_ != 0) return result;
  PinpointAid& aid = Aid();
  if (aid.ribbon != nullptr) aid.ribbon->Show();
  // The object outlives its end as a command while the aid runs.
  aid.running = CommandInterface();
  aid.running->AddRef();
  aid.runningObject = this;
  result = precision_.SetPinRunning(1);
  if (SUCCEEDED(result)) result = precision_.SetPinAxisFlag(kBothAxes, 1);
  if (FAILED(result)) return result;
  // Matches the flag just set for both axes, so the first click on the lock button writes 0 for
  // the first axis.
  firstAxisLock_ = 1;
  result = precision_.SetTarget(0.0, 0.0);
  double rotation = 0.0;
  double step = 0.0;
  // Rotation and step carry over from the stored options, whereas the two lock values below start
  // at zero with flag 0, the same call OnFieldCleared makes for an emptied field.
  if (SUCCEEDED(result)) result = precision_.GetRotation(&rotation);
  if (SUCCEEDED(result)) result = precision_.GetStepValue(&step);
  if (FAILED(result)) return result;
  if (aid.ribbon != nullptr) {
    aid.ribbon->SetFieldValueAndEntered(kRotationField, rotation, 1, 0);
    aid.ribbon->SetFieldValueAndEntered(kStepField, step, 1, 0);
  }
  result = precision_.SetXLockValue(0.0, 0);
  if (SUCCEEDED(result)) result = precision_.SetYLockValue(0.0, 0);
  if (FAILED(result)) return result;
  if (aid.ribbon != nullptr) {
    aid.ribbon->SetFieldValueAndEntered(kFirstLockField, 0.0, 1, 0);
    aid.ribbon->SetFieldValueAndEntered(kSecondLockField, 0.0, 1, 0);
  }
  if (commandManager_ != nullptr) {
    // The reference taken above must already be held here: stopping the current command may end
    // this run, yet StartTargetCommand is still called on the object afterwards.
    result = commandManager_->StopCommand();
    if (FAILED(result)) return result;
  }
  StartTargetCommand();
  return S_OK;
}

HRESULT ZPinPointCmd::Deactivate(LONG flags) {
  const HRESULT result = SkMsgTarget::Deactivate(flags);
  // The object may live on while the aid runs; the view it was started in need not.
  IUnknown* const held[] = {view_, viewObjects_, selectSet_, views_, viewGraphics_};
  // commandManager_ is not among these pointers, because Activate still needs it to start the
  // target command after the stop.
  for (IUnknown* each : held) {
    if (each != nullptr) each->Release();
  }
  // Cleared so that an object kept alive by the aid neither uses nor releases these pointers
  // again.
  view_ = nullptr;
  viewObjects_ = nullptr;
  selectSet_ = nullptr;
  views_ = nullptr;
  viewGraphics_ = nullptr;
  return result;
}

// Runs at the end of Activate and again on each click of button 1092. If the target command cannot
// be created, the failure is reported and the aid stays on.
void ZPinPointCmd::StartTargetCommand() {
  InterfaceHolder<IUnknown> target;
  HRESULT result =
      ZCoCreateInstance(catalogue::CLSID_ZTargetCmd, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, target.OutVoid());
  if (FAILED(result)) {
    RCfatalerr(catalogue::CLSID_ZTargetCmd, 1, result, "PP_CMD", kTargetReportLine);
    return;
  }
  InterfaceHolder<IZCommand> command;
  result = target->QueryInterface(IZCommand::iid, command.OutVoid());
  if (SUCCEEDED(result) && commandManager_ != nullptr) commandManager_->StartCommand(command.Get(), nullptr, 0);
}

void ZPinPointCmd::SetField(int controlId, double value) {
  if (ZRibbon* ribbon = Aid().ribbon) ribbon->SetFieldValue(controlId, value, 0);
}

LRESULT ZPinPointCmd::OnFieldEntered(WPARAM controlId, LPARAM) {
  ZRibbon* ribbon = Aid().ribbon;
  if (ribbon == nullptr) return 0;
  const int id = static_cast<int>(controlId);
  const double value = ribbon->GetFieldValue(id);
  switch (id) {
    case kStepField: {
      // A zero step is refused with a beep, and the stored step is put back in the field.
      if (value == 0.0) {
        MessageBeep(kSimpleBeep);
        double stored = 0.0;
        precision_.GetStepValue(&stored);
        SetField(id, stored);
        return 0;
      }
      // The sign is dropped in both places: entering -2.5 shows 2.5 in the field and stores 2.5.
      if (value < 0) SetField(id, -value);
      precision_.SetStepValue(std::fabs(value));
      return 0;
    }
    // Rotation alone keeps its sign.
    case kRotationField:
      precision_.SetRotation(value);
      return 0;
    case kFirstLockField:
    case kSecondLockField:
      // Entering -3 shows 3 and stores 3 with flag 1. A typed 0 is also stored with flag 1, which
      // sets it apart from an emptied field, stored as 0 with flag 0.
      if (value < 0) SetField(id, -value);
      if (id == kFirstLockField) {
        precision_.SetXLockValue(std::fabs(value), 1);
      } else {
        precision_.SetYLockValue(std::fabs(value), 1);
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT ZPinPointCmd::OnFieldCleared(WPARAM controlId, LPARAM) {
  switch (static_cast<int>(controlId)) {
    case kStepField: {
      // A zero step is refused on entry; an emptied field keeps the stored step too.
      double stored = 0.0;
      precision_.GetStepValue(&stored);
      SetField(kStepField, stored);
      return 0;
    }
    case kFirstLockField:
      precision_.SetXLockValue(0.0, 0);
      SetField(kFirstLockField, 0.0);
      return 0;
    case kSecondLockField:
      precision_.SetYLockValue(0.0, 0);
      SetField(kSecondLockField, 0.0);
      return 0;
    // An emptied rotation field ends up here, and the stored rotation stays as it was.
    default:
      return 0;
  }
}

// Flips the local mirror first and then writes it out for the first axis only; the second axis
// keeps the flag set in Activate.
void ZPinPointCmd::OnToggleAxisLock() {
  firstAxisLock_ = firstAxisLock_ == 0 ? 1 : 0;
  precision_.SetPinAxisFlag(kFirstAxis, firstAxisLock_);
}

LRESULT ZPinPointCmd::OnDestroy(WPARAM, LPARAM) {
  precision_.SetPinRunning(0);
  firstAxisLock_ = 0;
  PinpointAid& aid = Aid();
  if (aid.ribbon != nullptr) aid.ribbon->SetOwner(nullptr);
  // Only the run that keeps the aid on holds the reference, and drops it once.
  if (aid.runningObject == this && aid.running != nullptr) {
    IZCommand* running = aid.running;
    aid.running = nullptr;
    aid.runningObject = nullptr;
    // Release may destroy this very object, so it comes last and no member is used after it.
    running->Release();
  }
  return 0;
}
