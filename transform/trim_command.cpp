// The trim command: hover, click and stroke trims over the elements' trim
// services.
#include "transform/trim_command.h"

#include "framework/command/catalogue_factory.h"
#include "host/comkit/com_object.h"
#include "platform/com/enum_unknown.h"
#include "platform/win32/messages.h"

// Trims elements by asking each one's trim service for the piece at a point, bounded by the
// elements around it, and then having it cut that piece. Idle time after a pointer move finds and
// lights a piece, which a click then commits. A stroke instead collects crossings and trims them
// one after another. A piece handle belongs to the service that gave it and goes back through
// ReleasePiece, by way of piece_ when hovering and directly in TrimAtCrossing.
IMPLEMENT_DYNCREATE(SkTrimCmd, TrimFamilyCommand)

BEGIN_MESSAGE_MAP(SkTrimCmd, TrimFamilyCommand)
  MapMessage<&SkTrimCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMessage<&SkTrimCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMessage<&SkTrimCmd::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkTrimCmd, RUNTIME_CLASS(SkTrimCmd)};

// The order is fixed by ShowStepPrompt, which picks 0 for idle, 1 for a lit piece and 2 for a
// stroke.
constexpr int kPromptIds[3] = {SkTrimCmd::kIdlePrompt, SkTrimCmd::kLitPrompt, SkTrimCmd::kStrokePrompt};

HRESULT CollectTrimCrossing(const TypedCurve2d& stroke, IUnknown* element, StrokeCrossingList* crossings) {
  // Only the first curve of an element that the stroke meets counts.
  return CollectStrokeCrossing<IZTrimCurve2d>(stroke, element, false, crossings);
}

}  // namespace

SkTrimCmd::SkTrimCmd() : TrimFamilyCommand(kPromptIds) {}

// Does its search only when the pointer has moved, no piece is lit and no stroke is running. It
// answers 1 when there is no failure to report.
HRESULT SkTrimCmd::OnIdle(LONG) {
  if (!PointerMoved() || piece_.lit() || strokeUnderWay_) return 1;
  host::ComPtr<IZGraphicObject> element;
  HRESULT result = LocateAt(pointer_, element.Out());
  if (FAILED(result) || !element) return FAILED(result) ? result : 1;
  Point2d world{};
  host::ComPtr<IZTrimCurve2d> trim;
  result = WorldAt(pointer_, &world);
  if (SUCCEEDED(result)) result = QueryInterfaceOf(element.Get(), trim.Out());
  LocatedElements boundaries;
  if (SUCCEEDED(result)) result = ElementsAround(element.Get(), &boundaries);
  LONG piece = 0;
  // Without boundaries the piece stays 0 and nothing is lit.
  if (SUCCEEDED(result) && boundaries.count() > 0) {
    result = trim->FindPiece(static_cast<LONG>(boundaries.count()), boundaries.items(), &world, &piece);
  }
  if (piece != 0) {
    // Detach passes the service reference to piece_, which releases it in Drop or Take. A nonzero
    // handle is taken over whatever result says, so that it is given back later.
    const HRESULT shown = piece_.Show(view_, element.Get(), trim.Detach(), piece);
    if (SUCCEEDED(result)) result = shown;
    if (SUCCEEDED(result)) result = Refresh();
  }
  ShowStepPrompt();
  return FAILED(result) ? result : 1;
}

// The pointer has to be updated first, because DropWhenPointerLeaves measures from pointer_.
LRESULT SkTrimCmd::OnMouseMove(WPARAM keyFlags, LPARAM point) {
  const HRESULT result = FollowPointer(keyFlags, point);
  return FAILED(result) ? result : DropWhenPointerLeaves(piece_);
}

HRESULT SkTrimCmd::AfterCommit() {
  DropLit(piece_);
  return S_OK;
}

// Needs a lit piece, since Take calls the service without testing it; ClickStep checks this first.
HRESULT SkTrimCmd::Commit() {
  HRESULT result = piece_.Take([this](IZTrimCurve2d* trim, LONG piece) {
    // Take has already emptied the highlight, so this refresh clears it from the view before the
    // element changes.
    const HRESULT refreshed = Refresh();
    return FAILED(refreshed) ? refreshed : trim->TrimPiece(piece);
  });
  if (SUCCEEDED(result)) result = Recompute();
  ShowStepPrompt();
  // The remainders the host selected are not the user's selection.
  if (SUCCEEDED(result)) result = selectSet_->RemoveAll();
  return result;
}

HRESULT SkTrimCmd::AlongStroke() {
  const TypedCurve2d stroke = StrokeAsCurve();
  StrokeCrossingList crossings;
  const HRESULT result = CollectUnderStroke(&crossings, [&](IUnknown* element, StrokeCrossingList* list) {
    return CollectTrimCrossing(stroke, element, list);
  });
  if (FAILED(result)) return result;
  if (crossings.empty()) return S_FALSE;
  // One element's failure does not stop the others; the first is answered.
  HRESULT firstFailure = S_OK;
  // The list can grow while it is worked off, as TrimAtCrossing inserts crossings of the
  // remainders, so the loop runs until it is empty rather than over a fixed count.
  while (!crossings.empty()) {
    const StrokeCrossing crossing = crossings.TakeFirst();
    const HRESULT trimmed = TrimAtCrossing(crossing, &crossings);
    // TakeFirst hands over the list's reference, which must last until the trim is done.
    crossing.element->Release();
    if (FAILED(trimmed) && SUCCEEDED(firstFailure)) firstFailure = trimmed;
  }
  return firstFailure;
}

HRESULT SkTrimCmd::TrimAtCrossing(const StrokeCrossing& crossing, StrokeCrossingList* crossings) {
  // The cast holds because CollectTrimCrossing puts only IZTrimCurve2d services into the list.
  auto* trim = static_cast<IZTrimCurve2d*>(crossing.element);
  // The selection is emptied first so that what it holds after the trim is what the trim left
  // selected.
  HRESULT result = selectSet_->RemoveAll();
  LocatedElements boundaries;
  if (SUCCEEDED(result)) result = ElementsAround(trim, &boundaries);
  LONG piece = 0;
  const Point2d at{crossing.x, crossing.y};
  if (SUCCEEDED(result)) {
    result = trim->FindPiece(static_cast<LONG>(boundaries.count()), boundaries.items(), &at, &piece);
  }
  if (SUCCEEDED(result)) result = trim->TrimPiece(piece);
  if (SUCCEEDED(result)) result = Recompute();
  // A stroke crossing an element twice: what remains is crossed again.
  host::ComPtr<IUnknown> walk;
  if (SUCCEEDED(result)) result = selectSet_->Enumerate(walk.Out());
  if (const auto remainders = host::QueryPtr<IEnumUnknown>(walk.Get())) {
    IUnknown* remainder = nullptr;
    while (SUCCEEDED(result) && remainders->Next(1, &remainder, nullptr) == S_OK) {
      // The list got only the nearest crossing of the element. If the stroke met it at 0.2 and
      // 0.6, the cut at 0.2 comes first, and 0.6 is found here on a remainder and queued.
      result = CollectTrimCrossing(StrokeAsCurve(), remainder, crossings);
      remainder->Release();
    }
  }
  if (SUCCEEDED(result)) result = selectSet_->RemoveAll();
  // The handle is given back even when an earlier step failed, and that earlier failure is the one
  // answered.
  const HRESULT released = piece != 0 ? trim->ReleasePiece(&piece) : S_OK;
  return FAILED(result) ? result : released;
}
