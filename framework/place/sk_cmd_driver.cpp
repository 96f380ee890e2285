// The command driver: its children's creation and switching, the host's
// calls passed on to the current child, and the site the children report to.
#include "framework/place/sk_cmd_driver.h"

#include <algorithm>

#include "host/comkit/create_instance.h"
#include "host/zassoc/steps.h"

// Keeps one current child as a pair of held pointers, command and control, and routes calls by
// that pair: host calls go to childCommand_, points and connections to childControl_. With no
// child, the forwarded calls succeed without effect. StartChild replaces the pair and EndChild
// clears it, while children_ separately holds every control created or started until the
// destructor. Reports travel the other way, through SitePart to the virtual OnChild methods, which
// a derived driver overrides to react.
IMPLEMENT_DYNAMIC(SkCmdDriver, SkMsgTarget)

BEGIN_INTERFACE_MAP(SkCmdDriver, SkMsgTarget)
  MapInterface<&SkCmdDriver::sitePart_>(),
END_INTERFACE_MAP()

namespace {

// The pointer is cleared before Release, so code that the release sets off finds null instead of
// an object on its way out.
template <class Interface>
void Drop(Interface*& held) {
  if (held == nullptr) return;
  Interface* object = held;
  held = nullptr;
  object->Release();
}

// A child switched away ends its placement and hides its ribbons.
constexpr LONG kSwitchFlags = 1;

}  // namespace

// The current pair can go first because children_ has its own reference to each control, which
// keeps them alive for the loop.
SkCmdDriver::~SkCmdDriver() {
  Drop(childControl_);
  Drop(childCommand_);
  for (IZPlaceControl* child : children_) {
    child->SetListener(nullptr);
    child->Release();
  }
}

// Null and already listed controls are skipped, so each distinct control costs one reference
// however often it is started. Entries stay until the destructor.
void SkCmdDriver::RememberChild(IZPlaceControl* placeControl) {
  if (placeControl == nullptr || std::ranges::find(children_, placeControl) != children_.end()) return;
  placeControl->AddRef();
  children_.push_back(placeControl);
}

// While the driver runs only its child keeps an association step open.
HRESULT SkCmdDriver::Activate(LONG flags) {
  const HRESULT result = SkMsgTarget::Activate(flags);
  // stepOpen_ is not reset here, because Deactivate reads it to learn that a step has to be
  // reopened for the base.
  if (SUCCEEDED(result) && stepOpen_) EndAssocStep();
  return result;
}

HRESULT SkCmdDriver::Deactivate(LONG flags) {
  // Reopened only so that the base closes what it opened.
  if (stepOpen_) stepOpen_ = BeginAssocStep() != 0;
  return SkMsgTarget::Deactivate(flags);
}

HRESULT SkCmdDriver::OnIdle(LONG count) {
  SkMsgTarget::OnIdle(count);
  if (childCommand_ == nullptr) return 1;
  const HRESULT result = childCommand_->Idle(count);
  // The child's success codes are all flattened to 1, the same answer as without a child; only its
  // failures get through.
  return FAILED(result) ? result : 1;
}

HRESULT SkCmdDriver::OnViewChange(LONG first, LONG second, LONG third) {
  SkMsgTarget::OnViewChange(first, second, third);
  return childCommand_ != nullptr ? childCommand_->ViewChanged(first, second, third) : S_OK;
}

HRESULT SkCmdDriver::SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) {
  return childCommand_ != nullptr ? childCommand_->SetCursor(document, view, window, hitTest, message) : S_OK;
}

HRESULT SkCmdDriver::GetInfo(LONG* kind, LONG* other) {
  return childCommand_ != nullptr ? childCommand_->GetInfo(kind, other) : S_OK;
}

HRESULT SkCmdDriver::WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result) {
  // Without a document or view the message never reaches the child. It goes to the driver's own
  // WindowProc if the driver has both, and is otherwise dropped with *result untouched.
  if (document == nullptr || view == nullptr) {
    // The driver's own ribbon reports without a view.
    if (view_ != nullptr && document_ != nullptr) {
      const LRESULT answer = WindowProc(message, wParam, lParam);
      if (result != nullptr) *result = answer;
    }
    return S_OK;
  }
  // An unacceptable view only skips SetView; the child still receives the message with that view.
  if (IsViewAcceptable(view)) {
    const HRESULT viewResult = SetView(view);
    if (FAILED(viewResult)) return viewResult;
  }
  if (childCommand_ == nullptr) return S_OK;
  return childCommand_->WindowMessage(document, view, message, wParam, lParam, result);
}

HRESULT SkCmdDriver::OnChildElementPlaced(IUnknown*) { return S_OK; }

HRESULT SkCmdDriver::OnChildRibbon(const CLSID*, ZRibbon*) { return S_OK; }

HRESULT SkCmdDriver::OnChildRestart() { return S_OK; }

HRESULT SkCmdDriver::OnChildNotify(int, double) { return S_OK; }

HRESULT SkCmdDriver::CreateChild(const CLSID* childClass, IZCommand** command, IZPlaceControl** placeControl) {
  if (childClass == nullptr || command == nullptr || placeControl == nullptr) return E_POINTER;
  IZCommand* created = nullptr;
  HRESULT result = ZCoCreateInstance(*childClass, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                     reinterpret_cast<void**>(&created), 1);
  if (FAILED(result)) return result;
  if (created == nullptr) return E_NOINTERFACE;
  IZPlaceControl* control = nullptr;
  result = QueryInterfaceOf(created, &control);
  if (FAILED(result)) {
    // Without the control interface the object is no use as a child, so its only reference is
    // given back and both outputs stay as they were.
    created->Release();
    return result;
  }
  RememberChild(control);
  *command = created;
  *placeControl = control;
  return result;
}

HRESULT SkCmdDriver::StartChild(IZCommand* command, IZPlaceControl* placeControl, LONG flags) {
  // Held before the current child is let go: it may be the same one.
  if (command != nullptr) command->AddRef();
  if (placeControl != nullptr) placeControl->AddRef();
  // If the old child refuses to end, the references just taken are returned and the old pair stays
  // current.
  const HRESULT ended = EndChild(kSwitchFlags);
  if (FAILED(ended)) {
    if (command != nullptr) command->Release();
    if (placeControl != nullptr) placeControl->Release();
    return ended;
  }
  // The references taken above now belong to the members. The new child is current before Activate
  // runs, and it stays so even if Activate fails.
  childCommand_ = command;
  childControl_ = placeControl;
  RememberChild(placeControl);
  return childCommand_ != nullptr ? childCommand_->Activate(flags) : S_OK;
}

HRESULT SkCmdDriver::EndChild(LONG flags) {
  if (childCommand_ != nullptr) {
    // Deactivation comes before the pointers are dropped, so a refusal leaves the pair intact for
    // another try.
    const HRESULT result = childCommand_->Deactivate(flags);
    if (FAILED(result)) return result;
  }
  Drop(childControl_);
  Drop(childCommand_);
  return S_OK;
}

void SkCmdDriver::InputPointToChild(LONG pointId, double x, double y) {
  if (childControl_ != nullptr) childControl_->InputPoint(pointId, x, y);
}

void SkCmdDriver::SetChildStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  if (childControl_ != nullptr) childControl_->SetStartConnection(previous, x, y, keyPoint);
}

// IZCmdDriverSite: thin forwarders.

SkCmdDriver& SkCmdDriver::SitePart::Owner() { return OwnerAs<SkCmdDriver>(); }

HRESULT SkCmdDriver::SitePart::OnChildElementPlaced(IUnknown* element) {
  return Owner().OnChildElementPlaced(element);
}

HRESULT SkCmdDriver::SitePart::OnChildRibbon(const CLSID* childClass, ZRibbon* ribbon) {
  return Owner().OnChildRibbon(childClass, ribbon);
}

HRESULT SkCmdDriver::SitePart::OnChildRestart() { return Owner().OnChildRestart(); }

HRESULT SkCmdDriver::SitePart::OnChildNotify(int controlId, double value) {
  return Owner().OnChildNotify(controlId, value);
}
