// The line-and-arc chain: its two children made and set up, the switch from
// one to the other with the chain's end handed over, the chain closing on
// its first point, and the buttons and letters that switch.
#include "placement/line_arc_command.h"

#include <string>

#include "catalogue/class_ids.h"

#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/textkit/user_text.h"

IMPLEMENT_DYNCREATE(SkLineArcCmd, SkCmdDriver)

BEGIN_MESSAGE_MAP(SkLineArcCmd, SkCmdDriver)
  MapCommand<&SkLineArcCmd::OnLineButton>(1163),
  MapCommand<&SkLineArcCmd::OnArcButton>(1173),
  MapMessage<&SkLineArcCmd::OnAcceleratorKey>(kRibbonAcceleratorMessage),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkLineArcCmd, RUNTIME_CLASS(SkLineArcCmd)};

constexpr UINT kStyleRibbonTemplate = 6083;
constexpr UINT kChainRibbonTemplate = 6049;
constexpr UINT kLineLetterString = 12462;
constexpr UINT kArcLetterString = 12461;
// A switch ends the child's placement and shows the new child's ribbon.
constexpr LONG kSwitchFlags = 1;
// The key points the chain goes on from: a line's end, an arc's end.
constexpr int kLineEnd = 1;
constexpr int kArcEnd = 2;

}  // namespace

void SkLineArcCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkLineArcCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkCmdDriver::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  if (resources == nullptr) return E_FAIL;
  // The children show their value ribbons; the chain owns the style ribbon.
  styleRibbon_ = new SkRibbon(document, this, kStyleRibbonTemplate, resources);
  commandRibbon_ = new ZRibbon(document, this, kChainRibbonTemplate, resources, nullptr);
  LoadLetters(resources);
  ResetChain();
  result = CreateChildCommand(catalogue::CLSID_SkLineCmd, argument, &commands_[kLineChild]);
  if (SUCCEEDED(result)) result = CreateChildCommand(catalogue::CLSID_SkArcCmd, "TANGENT", &commands_[kArcChild]);
  if (FAILED(result)) {
    // A chain that cannot run keeps no child.
    ListenToChildren(nullptr);
    for (ChildCommand& child : commands_) {
      child.control.Release();
      child.command.Release();
    }
  }
  return result;
}

HRESULT SkLineArcCmd::CreateChildCommand(const CLSID& childClass, const char* argument, ChildCommand* child) {
  HRESULT result = CreateChild(&childClass, child->command.Out(), child->control.Out());
  if (FAILED(result)) return result;
  IZPlaceControl* control = child->control.Get();
  control->SetRibbonOptions(0, 1);
  control->EnableStroke(0);
  control->SetListener(SiteInterface());
  return child->command->Initialize(document_, view_, argument);
}

void SkLineArcCmd::ListenToChildren(IZCmdDriverSite* listener) {
  for (ChildCommand& child : commands_) {
    if (child.control) child.control->SetListener(listener);
  }
}

HRESULT SkLineArcCmd::Activate(LONG flags) {
  HRESULT result = SkCmdDriver::Activate(flags);
  if (FAILED(result)) return result;
  ChildCommand& child = commands_[current_];
  result = StartChild(child.command.Get(), child.control.Get(), flags);
  ListenToChildren(SiteInterface());
  return result;
}

HRESULT SkLineArcCmd::Deactivate(LONG flags) {
  ListenToChildren(nullptr);
  const HRESULT ended = EndChild(flags);
  const HRESULT result = SkCmdDriver::Deactivate(flags);
  return FAILED(ended) ? ended : result;
}

void SkLineArcCmd::ResetChain() {
  current_ = kLineChild;
  previousKeyPoint_ = kLineEnd;
  previous_ = {};
  newChain_ = 1;
}

// The new child goes on from the chain's end, the point first: its start
// connection is made to the point it took.
HRESULT SkLineArcCmd::SwitchTo(int child, LONG flags) {
  ChildCommand& next = commands_[child];
  if (!next.command) return E_UNEXPECTED;  // a chain whose start failed
  HRESULT result = StartChild(next.command.Get(), next.control.Get(), flags);
  if (FAILED(result)) return result;
  result = next.control->CancelPlacement();
  if (!newChain_ && child != current_) {
    InputPointToChild(0, connection_.x, connection_.y);
    if (previous_) SetChildStartConnection(previous_.Get(), connection_.x, connection_.y, previousKeyPoint_);
  }
  current_ = child;
  return result;
}

HRESULT SkLineArcCmd::OnChildElementPlaced(IUnknown* element) {
  Point2d start{};
  Point2d end{};
  int endKeyPoint = kLineEnd;
  InterfaceHolder<IZLine2d> line;
  if (SUCCEEDED(QueryInterfaceOf(element, line.Out()))) {
    Line2d curve{};
    HRESULT result = line->GetCurve(&curve);
    if (FAILED(result)) return result;
    GetLine2dEndPoints(&curve, &start, &end);
  } else {
    InterfaceHolder<IZArc2d> arc;
    HRESULT result = QueryInterfaceOf(element, arc.Out());
    if (FAILED(result)) return result;
    Arc2d curve{};
    result = arc->GetCurve(&curve);
    if (FAILED(result)) return E_FAIL;
    GetArc2dEndPoints(&curve, &start, &end);
    endKeyPoint = kArcEnd;
  }
  connection_ = end;
  previousKeyPoint_ = endKeyPoint;
  previous_ = host::ComPtr<IUnknown>::Share(element);
  bool closed = false;
  if (newChain_) {
    newChain_ = 0;
    chainStart_ = start;
  } else {
    closed = IsEqualPoint2d(end, chainStart_);
  }
  // After an arc the chain draws lines again, from the arc's end; a chain
  // back at its first point starts afresh.
  if (current_ != kArcChild && !closed) return S_OK;
  if (closed) ResetChain();
  return SwitchTo(kLineChild, kSwitchFlags);
}

HRESULT SkLineArcCmd::OnChildRestart() {
  const bool wasArc = current_ == kArcChild;
  ResetChain();
  return wasArc ? SwitchTo(kLineChild, kSwitchFlags) : S_OK;
}

// Every value keyed into a child is accepted.
HRESULT SkLineArcCmd::OnChildNotify(int, double) { return S_OK; }

// A letter whose text is missing is only off: the chain still runs.
void SkLineArcCmd::LoadLetters(HINSTANCE resources) {
  GUserText lineText;
  GUserText arcText;
  lineText.LoadString(resources, kLineLetterString);
  arcText.LoadString(resources, kArcLetterString);
  letters_ = ChainLetters(lineText.Narrow(), arcText.Narrow());
}

// Either child's ribbon takes the letters and hands them to the chain.
HRESULT SkLineArcCmd::OnChildRibbon(const CLSID*, ZRibbon* ribbon) {
  if (ribbon == nullptr) return E_POINTER;
  const std::string keys = letters_.Keys();
  const HRESULT result = ribbon->SetAcceleratorKeys(static_cast<int>(keys.size()), keys.data());
  if (FAILED(result)) return result;
  return ribbon->SetAcceleratorTarget(this);
}

void SkLineArcCmd::OnLineButton() {
  if (current_ == kArcChild) SwitchTo(kLineChild, kSwitchFlags);
}

void SkLineArcCmd::OnArcButton() {
  if (current_ == kLineChild) SwitchTo(kArcChild, kSwitchFlags);
}

LRESULT SkLineArcCmd::OnAcceleratorKey(WPARAM typed, LPARAM) {
  switch (letters_.ChildFor(typed)) {
    case ChainLetters::kArc:
      OnArcButton();
      break;
    case ChainLetters::kLine:
      OnLineButton();
      break;
    case ChainLetters::kNone:
      break;
  }
  return 0;
}
