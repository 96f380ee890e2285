// Shaking the selection: its ghosts, the amount list and the shakes.
#include "relationships/shake_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/solve/iz_relationship2d.h"
#include "host/zengine/iz_command_manager.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/registered_messages.h"

// Shakes the selected elements within a shake session and leaves uncounted, ownerless copies of
// them on display as ghosts. The first activation begins the session, collects elements and
// ghosts, and shakes once; the ribbon button ends that session and starts another from the current
// geometry. state_ carries the session between the calls, and the ghosts must be made before a
// shake, since they are copies of the elements as they stand.
IMPLEMENT_DYNCREATE(SkShakeCmd, SkMsgTarget)

namespace {
// The end button's click is still being delivered by the ribbon that the
// end destroys: the end is posted to the view and taken from there.
const UINT g_endShake = RegisterWindowMessage("SkShakeCmdEnd");
}  // namespace

BEGIN_MESSAGE_MAP(SkShakeCmd, SkMsgTarget)
  MapNotification<&SkShakeCmd::OnAmountChanged>(CBN_SELCHANGE, 1579),
  MapNotification<&SkShakeCmd::OnAmountChanged>(CBN_DBLCLK, 1579),
  MapNotification<&SkShakeCmd::OnShakeAgain>(BN_CLICKED, 1577),
  MapNotification<&SkShakeCmd::OnEnd>(BN_CLICKED, 1578),
  MapMessage<&SkShakeCmd::OnPostedEnd>(g_endShake),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkShakeCmd, RUNTIME_CLASS(SkShakeCmd)};

// The first text is the prompt; the other five are the entries of the amount list.
constexpr int kTextIds[6] = {12447, 12448, 12449, 12450, 12451, 12452};
constexpr UINT kRibbonTemplate = 6082;
constexpr int kAmountList = 1579;
// Parallel to list entries 0 to 4, because OnAmountChanged uses the list's selection as an index
// here.
constexpr double kAmounts[] = {0.5, 0.75, 1.0, 1.5, 2.0};
// Index 2 is 1.0, the value Initialize gives amount_. The two must agree, since CB_SETCURSEL sends
// no change notification.
constexpr int kFirstAmount = 2;

}  // namespace

// Covers a command destroyed without Deactivate; after a Deactivate copies_ is already empty.
SkShakeCmd::~SkShakeCmd() {
  for (IUnknown* copy : copies_) copy->Release();
  EndShake(&state_);
}

void SkShakeCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// A missing selection set or a failed count reads as an empty selection.
LONG SkShakeCmd::SelectedCount() const {
  LONG count = 0;
  if (selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count))) return 0;
  return count;
}

HRESULT SkShakeCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  amount_ = 1.0;
  HRESULT result = LoadStrings(6, kTextIds, texts_);
  if (FAILED(result)) return result;
  result = SkMsgTarget::Initialize(document, view, argument);
  // An empty selection is no error here: no ribbon is built, and Activate stops the command.
  if (FAILED(result) || SelectedCount() == 0) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  commandRibbon_ = new ZRibbon(document, this, kRibbonTemplate, resources, nullptr);
  const HWND list = commandRibbon_->GetDlgItem(kAmountList);
  if (list == nullptr) return E_FAIL;
  for (int i = 1; i < 6; ++i) {
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts_[i].Narrow().c_str()));
  }
  SendMessage(list, CB_SETCURSEL, kFirstAmount, 0);
  return S_OK;
}

HRESULT SkShakeCmd::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // A resume after a suspension does not shake: only the first activation and the button do.
  if (started_ != 0) return S_OK;
  started_ = 1;
  BeginShake(&state_);
  if (SelectedCount() == 0) {
    if (commandManager_ != nullptr) commandManager_->StopCommand();
    return S_OK;
  }
  ShowPrompt(texts_[0]);
  // Comes before ShakeOnce, so the ghosts are copied from the unshaken geometry.
  result = CollectShakeElements();
  if (FAILED(result)) {
    if (commandManager_ != nullptr) commandManager_->StopCommand();
    return result;
  }
  return ShakeOnce();
}

// The display list is emptied before the command gives up its own references to the copies.
void SkShakeCmd::ReleaseGhosts() {
  ghosts_.RemoveAllElements(1);
  for (IUnknown* copy : copies_) copy->Release();
  copies_.clear();
}

// Goes through the selection twice. The first enumerator is handed whole to AddShakeElements, and
// the loop asks for one of its own so that it starts at the first element.
HRESULT SkShakeCmd::CollectShakeElements() {
  ReleaseGhosts();
  if (view_ != nullptr) ghosts_.Attach(view_, 1);
  InterfaceHolder<IUnknown> handed;
  HRESULT result = selectSet_->Enumerate(handed.Out());
  if (FAILED(result)) return result;
  result = AddShakeElements(handed.Get(), &state_);
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> listed;
  InterfaceHolder<IEnumUnknown> elements;
  result = selectSet_->Enumerate(listed.Out());
  if (SUCCEEDED(result)) result = listed->QueryInterface(IEnumUnknown::iid, elements.OutVoid());
  if (FAILED(result)) return result;
  IUnknown* next = nullptr;
  while (elements->Next(1, &next, nullptr) == S_OK) {
    // Next hands over a counted reference; the holder takes it and releases it at the end of the
    // pass, also on the paths that continue.
    InterfaceHolder<IUnknown> element;
    *element.Out() = next;
    InterfaceHolder<IUnknown> probe;
    // Relationships and dimensions get no ghost, though they were passed to the shake with the
    // rest of the selection.
    if (SUCCEEDED(element->QueryInterface(IZRelationship2d::iid, probe.OutVoid())) ||
        SUCCEEDED(element->QueryInterface(IZDimension::iid, probe.OutVoid()))) {
      continue;
    }
    InterfaceHolder<IZElement2d> flat;
    if (FAILED(element->QueryInterface(IZElement2d::iid, flat.OutVoid()))) continue;
    VARIANT zero;
    VariantInit(&zero);
    zero.vt = VT_R8;
    zero.dblVal = 0.0;
    InterfaceHolder<IUnknown> copy;
    // Zero for both transform values leaves the copy on top of its original. An element that
    // cannot be copied goes without a ghost.
    if (FAILED(flat->CopyTransformed(zero, zero, copy.Out()))) continue;
    // The ghost belongs to no document.
    InterfaceHolder<IZOwnedObject> owned;
    if (SUCCEEDED(copy->QueryInterface(IZOwnedObject::iid, owned.OutVoid()))) owned->SetOwner(nullptr);
    ghosts_.AddElement(copy.Get(), 1);
    // This reference belongs to copies_; the holder's own ends with the pass. ReleaseGhosts or the
    // destructor gives it back.
    copy->AddRef();
    copies_.push_back(copy.Get());
  }
  // With no ghost at all the collection fails: Activate then stops the command, and OnShakeAgain
  // returns without shaking.
  if (copies_.empty()) return E_FAIL;
  return Refresh();
}

// Each step runs only if the one before succeeded, so a failed shake is neither recomputed nor
// redrawn.
HRESULT SkShakeCmd::ShakeOnce() {
  HRESULT result = Shake(amount_, &state_);
  if (SUCCEEDED(result)) result = Recompute();
  if (SUCCEEDED(result)) result = Refresh();
  return result;
}

// Only stores the amount for the next shake. Entry 3 gives 1.5; no selection (CB_ERR, which is -1)
// or a missing list gives 1.0.
void SkShakeCmd::OnAmountChanged() {
  const HWND list = commandRibbon_ != nullptr ? commandRibbon_->GetDlgItem(kAmountList) : nullptr;
  const LRESULT index = list != nullptr ? SendMessage(list, CB_GETCURSEL, 0, 0) : CB_ERR;
  amount_ = index >= 0 && index < static_cast<LRESULT>(std::size(kAmounts)) ? kAmounts[index] : 1.0;
}

void SkShakeCmd::OnShakeAgain() {
  // A new session after the old one: the shaken elements are the ghosts' originals now.
  EndShake(&state_);
  BeginShake(&state_);
  if (FAILED(Recompute()) || FAILED(CollectShakeElements())) return;
  ShakeOnce();
}

void SkShakeCmd::OnEnd() {
  HWND window = nullptr;
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window))) PostMessage(window, g_endShake, 0, 0);
}

LRESULT SkShakeCmd::OnPostedEnd(WPARAM, LPARAM) {
  if (commandManager_ != nullptr) commandManager_->StopCommand();
  return 0;
}

// The ghosts and the session go while the command is still active, before the base class
// deactivates it. started_ stays set, so after a resume it is OnShakeAgain that begins the next
// session.
HRESULT SkShakeCmd::Deactivate(LONG flags) {
  ReleaseGhosts();
  ClearPrompt();
  EndShake(&state_);
  Recompute();
  return SkMsgTarget::Deactivate(flags);
}
