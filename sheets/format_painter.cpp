// The format painter: the source's look read once, targets picked by click
// or fence and lit, then each target given the source's style by name and
// its colour, width and dash, announced first, with one recompute after.
#include "sheets/format_painter.h"

#include <algorithm>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/sk_locator.h"
#include "framework/modify/selected_elements.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_styled_element.h"
#include "host/zengine/iz_command_manager.h"
#include "host/zengine/iz_select_set.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/gdi.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/system_colors.h"

// Runs an interactive command that copies one element's look onto others. Activate reads the
// single selected element through TakeSource and empties the selection, which from then on holds
// the targets. The mouse handlers track a press and an optional drag, and each release of the left
// button collects hits into the selection and paints them at once. Press, corner, dragging_ and
// fenceShown_ carry one gesture from handler to handler and are cleared at its end. Deactivate
// makes the source the selection again, so the next Activate can read it afresh.
IMPLEMENT_DYNCREATE(FormatPainterCmd, SkMsgTarget)

BEGIN_MESSAGE_MAP(FormatPainterCmd, SkMsgTarget)
  MapMouse<&FormatPainterCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&FormatPainterCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&FormatPainterCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&FormatPainterCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapNotification<&FormatPainterCmd::OnModeClicked>(BN_CLICKED, 1124),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_FormatPainterCmd, RUNTIME_CLASS(FormatPainterCmd)};

// In the order of the Text enumerators, which index texts_: 12213 is the caption, 12386 and 12387
// the two prompts, 12445 and 12446 the messages for nothing and for several selected. Insert a
// text in both places or the messages shift.
constexpr int kTextIds[] = {12213, 12386, 12387, 12445, 12446};
constexpr UINT kRibbonTemplate = 6081;
constexpr int kModeButton = 1124;
// Indexed by mode_, which must therefore stay 0 or 1.
constexpr int kModeCursors[2] = {1565, 1566};
constexpr int kAcceptMode = 2;
constexpr LONG kDefaultAperture = 4;
// Longer patterns than a look keeps are not copied.
constexpr LONG kMostDashLengths = 6;

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

FormatPainterCmd::~FormatPainterCmd() { ReleaseSource(); }

void FormatPainterCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// The texts are loaded before anything else because Activate needs them even when the selection is
// wrong. With other than one element selected no ribbon is made and the base's result is returned;
// Activate then tells the user and stops the command.
HRESULT FormatPainterCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = LoadStrings(kTextCount, kTextIds, texts_);
  if (FAILED(result)) return result;
  mode_ = 0;
  result = SkMsgTarget::Initialize(document, view, argument);
  LONG count = 0;
  if (FAILED(result) || selectSet_ == nullptr || FAILED(selectSet_->GetCount(&count)) || count != 1) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  commandRibbon_ = new ZRibbon(document, this, kRibbonTemplate, resources, nullptr);
  // FromHandlePermanent finds only window objects already attached to their handle, so the cast
  // gives null unless the ribbon really wrapped this control as a ZButton. That ends
  // initialization with E_FAIL.
  auto* button = dynamic_cast<ZButton*>(CWnd::FromHandlePermanent(commandRibbon_->GetDlgItem(kModeButton)));
  if (button == nullptr) return E_FAIL;
  button->SetButtonStyle(ZButton::kStateButton);
  return S_OK;
}

void FormatPainterCmd::StopSelf() {
  if (commandManager_ != nullptr) commandManager_->StopCommand();
}

// A wrong selection count is the user's mistake, not an error: it shows a message, stops the
// command and still returns S_OK. A count of 0 picks kNothingSelected, a count of 3
// kSeveralSelected.
HRESULT FormatPainterCmd::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  dragging_ = 0;
  fenceShown_ = 0;
  fenceBase_ = GetSysColor(COLOR_ACTIVECAPTION);
  // Each deactivation puts the source back as the selection, so a resumed
  // command finds it again.
  targets_.RemoveAllElements(0);
  if (view_ != nullptr) targets_.Attach(view_, 1);
  LONG count = 0;
  result = selectSet_ != nullptr ? selectSet_->GetCount(&count) : E_FAIL;
  if (FAILED(result)) return result;
  if (count != 1) {
    const GUserText& message = texts_[count == 0 ? kNothingSelected : kSeveralSelected];
    MessageBox(nullptr, message.Narrow().c_str(), texts_[kCaption].Narrow().c_str(), MB_OK);
    StopSelf();
    return S_OK;
  }
  result = TakeSource();
  // The source must leave the selection before any picking. Left there, it would be painted along
  // with the targets, and a click on empty space would still find a count above zero and start a
  // paint.
  if (SUCCEEDED(result)) result = selectSet_->RemoveAll();
  if (SUCCEEDED(result)) result = ShowMode();
  return result;
}

// The element is kept in source_ before its style interface is asked for, so Deactivate can
// reselect even an element that has no look. In that case sourceStyle_ stays empty and
// PaintSelection changes no element.
HRESULT FormatPainterCmd::TakeSource() {
  return ForEachSelected(selectSet_, [this](IUnknown* element) {
    element->AddRef();
    *source_.Out() = element;
    if (FAILED(QueryInterfaceOf(element, sourceStyle_.Out()))) return S_OK;
    IZElementStyle& style = *sourceStyle_.Get();
    SysFreeString(look_.styleName);
    look_.styleName = nullptr;
    LONG count = 0;
    HRESULT result = style.GetStyleName(&look_.styleName);
    if (SUCCEEDED(result)) result = style.GetColor(&look_.color);
    if (SUCCEEDED(result)) result = style.GetWidth(&look_.width);
    if (SUCCEEDED(result)) result = style.GetDashType(&look_.dashType);
    if (SUCCEEDED(result)) result = style.GetDashCount(&count);
    if (SUCCEEDED(result) && count >= 0 && count <= kMostDashLengths) {
      look_.dashLengths.assign(static_cast<std::size_t>(count), 0.0);
      result = style.GetDashLengths(count, look_.dashLengths.data());
    }
    return result;
  });
}

// The mode selects only the prompt and the cursor. Whether a release means a click or a fence is
// decided by dragging_, not by mode_.
HRESULT FormatPainterCmd::ShowMode() {
  const HRESULT result = ShowPrompt(texts_[mode_ == 0 ? kPromptMode0 : kPromptMode1]);
  if (SUCCEEDED(result)) LoadCommandCursor(kModeCursors[mode_]);
  return result;
}

void FormatPainterCmd::OnModeClicked() {
  mode_ ^= 1;
  ShowMode();
}

// Both corners start at the press, which DrawFence treats as an empty fence, so nothing is drawn
// until the pointer moves away.
void FormatPainterCmd::OnLButtonDown(UINT, POINT point) { press_ = corner_ = point; }

void FormatPainterCmd::OnMouseMove(UINT flags, POINT point) {
  // Windows can send a move message without any movement; dropping it saves a needless erase and
  // redraw of the fence.
  if (SamePoint(point, last_)) return;
  last_ = point;
  if ((flags & MK_LBUTTON) != 0) dragging_ = 1;
  if (dragging_ == 0) {
    fenceShown_ = 0;
    return;
  }
  // The old outline is drawn a second time, which erases it, before corner_ changes. After a press
  // at (10,10) and moves to (30,20) and (40,25), the second move redraws the box to (30,20), then
  // draws the one to (40,25). Changing corner_ first would leave the old box on screen.
  if (fenceShown_ != 0) DrawFence();
  corner_ = point;
  DrawFence();
  fenceShown_ = 1;
}

HRESULT FormatPainterCmd::DrawFence() {
  // An empty fence is skipped both when drawn and when erased, so fenceShown_ may be set for it
  // without upsetting the pairing.
  if (SamePoint(corner_, press_)) return S_OK;
  HWND window = nullptr;
  if (view_ == nullptr || FAILED(view_->GetWindow(&window)) || window == nullptr) return E_FAIL;
  HDC dc = GetDC(window);
  if (dc == nullptr) return E_FAIL;
  // XOR with the window colour cancels out over a background of that colour: there the line shows
  // as fenceBase_, and the second drawing brings the background back.
  HPEN pen = CreatePen(PS_DASH, 1, fenceBase_ ^ GetSysColor(COLOR_WINDOW));
  if (pen == nullptr) {
    ReleaseDC(window, dc);
    return E_FAIL;
  }
  HGDIOBJ previous = SelectObject(dc, pen);
  const int operation = SetROP2(dc, R2_XORPEN);
  SetBkMode(dc, TRANSPARENT);
  // Polyline does not close a figure, hence the press point again as the fifth.
  const POINT outline[5] = {press_, {corner_.x, press_.y}, corner_, {press_.x, corner_.y}, press_};
  Polyline(dc, outline, 5);
  SetROP2(dc, operation);
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, previous);
  DeleteObject(pen);
  ReleaseDC(window, dc);
  return S_OK;
}

// The fence is erased before targets are lit and the view refreshed, since XOR restores only
// pixels that have not changed meanwhile. dragging_ is cleared last because CollectTargets reads
// it.
void FormatPainterCmd::OnLButtonUp(UINT, POINT point) {
  HRESULT result = S_OK;
  if (dragging_ != 0 && fenceShown_ != 0) result = DrawFence();
  if (SUCCEEDED(result)) result = CollectTargets(point);
  LONG count = 0;
  if (SUCCEEDED(result) && selectSet_ != nullptr && SUCCEEDED(selectSet_->GetCount(&count)) && count > 0) {
    PaintSelection();
  }
  dragging_ = 0;
  fenceShown_ = 0;
}

HRESULT FormatPainterCmd::CollectTargets(POINT release) {
  SkSingleLocator locator;
  locator.SetAcceptableInterface(&IZGraphicObject::iid);
  const bool fenced = dragging_ != 0;
  HRESULT result = S_OK;
  if (fenced) {
    // A fence may be dragged in any direction: from (300,200) to (100,50) it is passed on as 100,
    // 50, 300, 200.
    result = locator.LocateInRectangle(view_, kAcceptMode, std::min(press_.x, release.x), std::min(press_.y, release.y),
                                       std::max(press_.x, release.x), std::max(press_.y, release.y));
  } else {
    LONG aperture = kDefaultAperture;
    if (FAILED(prefs_.GetToleranceZone(&aperture))) aperture = kDefaultAperture;
    result = locator.LocateAtPoint(view_, kAcceptMode, release.x, release.y, static_cast<int>(aperture));
  }
  unsigned count = 0;
  if (SUCCEEDED(result)) result = locator.CountHits(&count);
  // A click takes the first hit alone, however many lie within the aperture.
  if (!fenced) count = std::min(count, 1u);
  int next = 0;
  for (unsigned i = 0; i < count && SUCCEEDED(result); ++i) {
    LocateHit hit{};
    result = locator.GetNextHit(next, &next, &hit);
    if (SUCCEEDED(result) && hit.element != nullptr && (!fenced || (hit.fenceRelation & kFenceInside) != 0)) {
      result = selectSet_->Add(hit.element);
      // Lit without a redraw each: the one redraw of the view below shows
      // them all, where a thousand fenced targets would cost a thousand.
      if (SUCCEEDED(result)) result = targets_.AddElement(hit.element, 0);
    }
    // Runs for each hit fetched, including those the fence test turned down.
    ReleaseHitElement(&hit);
  }
  if (SUCCEEDED(result)) Refresh();
  // Nothing found where the user pointed is no failure.
  return result == E_FAIL ? S_OK : result;
}

// An element without the style interface counts as done, so a mixed fence is not reported as
// failed. The change is announced before the first setter, and a failing setter skips the later
// ones while leaving the earlier ones applied.
HRESULT FormatPainterCmd::PaintOne(IUnknown* element) {
  InterfaceHolder<IZElementStyle> style;
  if (FAILED(QueryInterfaceOf(element, style.Out()))) return S_OK;  // it takes no look
  HRESULT result = NotifyAssocInterfaceChanged(element, &IZStyledElement::iid);
  // The style by name first, then what the source changed of it. A name the
  // document no longer lists (its style renamed) still leaves the look to copy.
  if (SUCCEEDED(result) && SysStringLen(look_.styleName) > 0) style->SetStyleName(look_.styleName);
  if (SUCCEEDED(result)) result = style->SetColor(look_.color);
  if (SUCCEEDED(result)) result = style->SetWidth(look_.width);
  if (SUCCEEDED(result)) result = style->SetDashType(look_.dashType);
  if (SUCCEEDED(result)) {
    result = style->SetDashLengths(static_cast<LONG>(look_.dashLengths.size()), look_.dashLengths.data());
  }
  return result;
}

// The selection is emptied and the recompute run even when painting failed, so the next pick
// starts from nothing. The first failure is the one returned.
HRESULT FormatPainterCmd::PaintSelection() {
  HRESULT result = S_OK;
  if (sourceStyle_) result = ForEachSelected(selectSet_, [this](IUnknown* element) { return PaintOne(element); });
  const HRESULT emptied = selectSet_->RemoveAll();
  if (SUCCEEDED(result)) result = emptied;
  const HRESULT recomputed = Recompute();
  return SUCCEEDED(result) ? recomputed : result;
}

void FormatPainterCmd::OnRButtonUp(UINT, POINT) { StopSelf(); }

// The name is set to null after it is freed, so Deactivate and then the destructor can both come
// through here.
void FormatPainterCmd::ReleaseSource() {
  SysFreeString(look_.styleName);
  look_.styleName = nullptr;
  sourceStyle_.Release();
  source_.Release();
}

HRESULT FormatPainterCmd::Deactivate(LONG flags) {
  ClearPrompt();
  // With no source held, as after a wrong selection count, the user's selection is left as it was.
  // Otherwise the source must be added back before ReleaseSource lets go of it.
  if (source_ && selectSet_ != nullptr) {
    selectSet_->RemoveAll();
    targets_.RemoveAllElements(1);
    selectSet_->Add(source_.Get());
  }
  ReleaseSource();
  return SkMsgTarget::Deactivate(flags);
}
