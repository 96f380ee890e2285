// The extend-to-next command: hover, click and stroke extensions over the
// elements' extend services, against the elements in view.
#include "transform/extend_to_next_command.h"

#include "framework/command/catalogue_factory.h"
#include "host/comkit/com_object.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

// Grows an element until it meets another one in view, either at a click or along a stroke. OnIdle
// looks for the extension at the pointer and lights it through extension_, and Commit applies the
// lit one; AlongStroke applies an extension at each crossing directly, without lighting it. Both
// searches call FindExtension on the element's own IZExtendCurve2d and hand it visible_ as the
// possible boundaries. That list must match the view and the drawing, so it is collected again on
// activation, on a view change and after each extension that has been applied and recomputed.
IMPLEMENT_DYNCREATE(SkExtendToNextCmd, TrimFamilyCommand)

BEGIN_MESSAGE_MAP(SkExtendToNextCmd, TrimFamilyCommand)
  MapMessage<&SkExtendToNextCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMessage<&SkExtendToNextCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMessage<&SkExtendToNextCmd::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkExtendToNextCmd, RUNTIME_CLASS(SkExtendToNextCmd)};

constexpr int kPromptIds[3] = {SkExtendToNextCmd::kIdlePrompt, SkExtendToNextCmd::kLitPrompt,
                               SkExtendToNextCmd::kStrokePrompt};

}  // namespace

SkExtendToNextCmd::SkExtendToNextCmd() : TrimFamilyCommand(kPromptIds) {}

HRESULT SkExtendToNextCmd::Activate(LONG flags) {
  const HRESULT result = TrimFamilyCommand::Activate(flags);
  return FAILED(result) ? result : CollectVisibleElements();
}

HRESULT SkExtendToNextCmd::OnViewChange(LONG first, LONG second, LONG third) {
  const HRESULT result = TrimFamilyCommand::OnViewChange(first, second, third);
  return FAILED(result) ? result : CollectVisibleElements();
}

HRESULT SkExtendToNextCmd::CollectVisibleElements() {
  // Emptied before anything can fail, so an error leaves no elements from an earlier view in the
  // list.
  visible_.Reset();
  HWND window = nullptr;
  RECT client{};
  if (view_ == nullptr || FAILED(view_->GetWindow(&window)) || !GetClientRect(window, &client)) return E_FAIL;
  Range2d box{};
  // Client pixels count downwards and world y upwards, so the bottom left pixel gives the low
  // corner of the box and the top right pixel the high one.
  HRESULT result = WorldAt(POINT{client.left, client.bottom}, &box.low);
  if (SUCCEEDED(result)) result = WorldAt(POINT{client.right, client.top}, &box.high);
  return FAILED(result) ? result : ElementsInBox(box, &visible_);
}

HRESULT SkExtendToNextCmd::OnIdle(LONG) {
  // While a piece is lit it stays the one a click will commit, so no new search may replace it.
  if (!PointerMoved() || extension_.lit() || strokeUnderWay_) return 1;
  host::ComPtr<IZGraphicObject> element;
  HRESULT result = LocateAt(pointer_, element.Out());
  if (FAILED(result) || !element) return FAILED(result) ? result : 1;
  Point2d world{};
  host::ComPtr<IZExtendCurve2d> extend;
  result = WorldAt(pointer_, &world);
  if (SUCCEEDED(result)) result = QueryInterfaceOf(element.Get(), extend.Out());
  LONG extension = 0;
  if (SUCCEEDED(result)) {
    result = extend->FindExtension(static_cast<LONG>(visible_.count()), visible_.items(), &world, &extension);
  }
  if (result == S_OK) {
    // Detach hands the service reference over together with the piece, so extend is null from here
    // on. The other branch still holds it and needs it to release a piece that came back without
    // S_OK.
    result = extension_.Show(view_, element.Get(), extend.Detach(), extension);
    if (SUCCEEDED(result)) result = Refresh();
  } else if (extension != 0) {
    extend->ReleasePiece(&extension);
  }
  ShowStepPrompt();
  return FAILED(result) ? result : 1;
}

LRESULT SkExtendToNextCmd::OnMouseMove(WPARAM keyFlags, LPARAM point) {
  const HRESULT result = FollowPointer(keyFlags, point);
  return FAILED(result) ? result : DropWhenPointerLeaves(extension_);
}

HRESULT SkExtendToNextCmd::AfterCommit() {
  DropLit(extension_);
  return S_OK;
}

HRESULT SkExtendToNextCmd::Commit() {
  HRESULT result = extension_.Take([this](IZExtendCurve2d* extend, LONG extension) {
    // A failed refresh returns before ApplyExtension, so the element is then left unchanged.
    const HRESULT refreshed = Refresh();
    return FAILED(refreshed) ? refreshed : extend->ApplyExtension(extension);
  });
  if (SUCCEEDED(result)) result = Recompute();
  // What the extension lengthened is a boundary of the next one too.
  if (SUCCEEDED(result)) result = CollectVisibleElements();
  ShowStepPrompt();
  return result;
}

HRESULT SkExtendToNextCmd::AlongStroke() {
  const TypedCurve2d stroke = StrokeAsCurve();
  StrokeCrossingList crossings;
  HRESULT result = CollectUnderStroke(&crossings, [&](IUnknown* element, StrokeCrossingList* list) {
    // The crossing nearest the stroke's start over all the element's curves.
    return CollectStrokeCrossing<IZExtendCurve2d>(stroke, element, true, list);
  });
  if (FAILED(result)) return result;
  if (crossings.empty()) return S_FALSE;
  // A failure ends the stroke; the crossings left go with the list.
  while (SUCCEEDED(result) && !crossings.empty()) {
    const StrokeCrossing crossing = crossings.TakeFirst();
    result = ExtendAtCrossing(crossing);
    // Each crossing taken from the list carries a reference that is given back here, whether or
    // not the extension succeeded.
    crossing.element->Release();
  }
  return FAILED(result) ? result : S_OK;
}

HRESULT SkExtendToNextCmd::ExtendAtCrossing(const StrokeCrossing& crossing) {
  // The cast is valid only because AlongStroke collects its crossings with IZExtendCurve2d as the
  // interface; collecting another one there would break it.
  auto* extend = static_cast<IZExtendCurve2d*>(crossing.element);
  const Point2d at{crossing.x, crossing.y};
  LONG extension = 0;
  // The extension is looked up only now, not when the crossings were gathered, because earlier
  // extensions of the same stroke may have changed the boundaries. S_FALSE skips this element and
  // lets the stroke go on.
  HRESULT result = extend->FindExtension(static_cast<LONG>(visible_.count()), visible_.items(), &at, &extension);
  if (result == S_OK) {
    result = extend->ApplyExtension(extension);
    if (SUCCEEDED(result)) result = Recompute();
    if (SUCCEEDED(result)) result = CollectVisibleElements();
  }
  // The piece is released after use as well as after a failure; zero means that none was handed
  // out.
  if (extension != 0) extend->ReleasePiece(&extension);
  return result;
}
