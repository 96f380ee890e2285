// The fill command: closed elements are restyled with the fill style, other
// regions get a boundary over the loops the region finder traced.
#include "transform/fill_command.h"

#include <vector>

#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/interface_holder.h"
#include "framework/command/locate_cursor.h"
#include "framework/create/create_boundary.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "framework/document/fill_symbologies.h"
#include "framework/document/style_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/locate/zone_cursors.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_styled_element.h"
#include "host/elements/iz_transformable.h"
#include "platform/win32/messages.h"
#include "platform/win32/timer.h"
#include "transform/fill/fill_region_finder.h"

// Fills what the user clicks, either by restyling a closed element or by creating a boundary over
// the region around the point. Activate sets up the picker with AcceptClosedElement as its filter;
// moves highlight through the picker, and a pause timer swaps the cursor when several candidates
// lie under the pointer. On button up the pick decides the path: an element goes to
// RestyleElement, an empty pick goes to FillRegionAt, and a shown list leaves the choice to the
// list messages. Both paths take their style from MakeSymbologies, which keeps the two symbologies
// for later clicks.
IMPLEMENT_DYNCREATE(SkFillCmd, SkMsgTarget)

BEGIN_MESSAGE_MAP(SkFillCmd, SkMsgTarget)
  MapMouse<&SkFillCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMouse<&SkFillCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkFillCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapTimer<&SkFillCmd::OnTimer>(),
  MapMessage<&SkFillCmd::OnListItemHighlight>(0x489),
  MapMessage<&SkFillCmd::OnListItemChosen>(0x48A),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkFillCmd, RUNTIME_CLASS(SkFillCmd)};

constexpr int kFillPrompt = 12454;
constexpr UINT kStyleRibbon = 6085;
// Paired by index with the controls below: ribbon 6087 must hold control 1586 and ribbon 6093
// control 1637, or Initialize fails.
constexpr UINT kSectionRibbons[2] = {6087, 6093};
constexpr int kSectionControls[2] = {1586, 1637};  // one control each section must have

}  // namespace

SkFillCmd::SkFillCmd() = default;

SkFillCmd::~SkFillCmd() = default;

void SkFillCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkFillCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  showStyleRibbon_ = 0;
  HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  result = prompt_.LoadString(resources, kFillPrompt);
  if (FAILED(result)) return result;
  hiddenStyleRibbon_ = std::make_unique<SkRibbon>(document, this, kStyleRibbon, resources);
  for (int i = 0; i < 2; ++i) {
    hiddenSections_[i] = std::make_unique<ZRibbon>(document, this, kSectionRibbons[i], resources, nullptr);
    if (hiddenSections_[i]->GetDlgItem(kSectionControls[i]) == nullptr) return E_FAIL;
  }
  ShowFillPrompt();
  return S_OK;
}

HRESULT SkFillCmd::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  SkRelationPrefs relationPrefs;
  LONG zone = 3;
  // A failed read may still have written to zone, so the default is set again.
  if (FAILED(relationPrefs.GetToleranceZone(&zone))) zone = 3;
  zone_ = static_cast<int>(zone);
  // Top-level elements: a member walk finds nothing in an element without members.
  result = picker_.Setup(5, 0, zone_, view_, views_, nullptr, 1, this, &SkFillCmd::AcceptClosedElement);
  if (FAILED(result)) return result;
  picker_.SetAcceptableInterface(&IZTransformable::iid);
  SkColorPrefs colours;
  COLORREF sheet = 0;
  colours.GetColor(kSheetColor, &sheet);
  cursorId_ = LocateCursorId(zone, sheet);
  candidatesCursorId_ = ZoneCursorsFor(zone_, sheet).candidates;
  return LoadCommandCursor(cursorId_);
}

// Returns 1 only for a graphic object with key points that yields exactly one curve, and that
// curve closed. An element that yields four curves is refused even when they join up.
int SkFillCmd::AcceptClosedElement(void*, IUnknown* element) {
  const host::ComPtr<IZGraphicObject> graphic = host::QueryPtr<IZGraphicObject>(element);
  const host::ComPtr<IZKeyPoint> keyPoint = host::QueryPtr<IZKeyPoint>(element);
  if (!graphic || !keyPoint) return 0;
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  if (FAILED(keyPoint->GetTypedCurves(&count, &curves, 1, 0))) return 0;
  int closed = 0;
  // The count is tested first, so curves[0] is not read when the array is empty.
  const bool accepted = count == 1 && IsClosedTypedCurve2d(&curves[0], &closed) == kCurveOk && closed != 0;
  FreeCurveArray(static_cast<int>(count), curves);
  return accepted ? 1 : 0;
}

void SkFillCmd::OnMouseMove(UINT flags, POINT point) {
  // Windows can send WM_MOUSEMOVE without real movement. Handling such a repeat would restart the
  // pause timer, and the pause might never be reached.
  if (flags == lastFlags_ && point.x == lastPoint_.x && point.y == lastPoint_.y) return;
  lastFlags_ = flags;
  lastPoint_ = point;
  if (cursorChanged_) {
    LoadCommandCursor(cursorId_);
    cursorChanged_ = false;
  }
  const HWND window = ViewWindow();
  // A real move starts the pause afresh: the old timer goes first, and a new one is set only after
  // highlighting has succeeded.
  KillTimer(window, kPickPauseTimer);
  picker_.ClearHighlight();
  if (FAILED(picker_.HighlightAtPoint(view_, point.x, point.y))) return;
  SetTimer(window, kPickPauseTimer, kPickPauseMilliseconds, nullptr);
  Refresh();
}

void SkFillCmd::OnTimer(UINT_PTR id) {
  if (id != kPickPauseTimer) return;
  // A window timer repeats until it is killed, so it is stopped at once to get a single count per
  // pause. The handler receives only the timer id, hence the count at lastPoint_.
  KillTimer(ViewWindow(), kPickPauseTimer);
  unsigned count = 0;
  picker_.CountCandidatesAtPoint(view_, lastPoint_.x, lastPoint_.y, &count);
  if (count >= 2) {
    LoadCommandCursor(candidatesCursorId_);
    cursorChanged_ = true;
  } else {
    LoadCommandCursor(cursorId_);
  }
}

// Stops the pause timer so that the candidates cursor does not come up during the click.
void SkFillCmd::OnLButtonDown(UINT, POINT) { KillTimer(ViewWindow(), kPickPauseTimer); }

void SkFillCmd::OnLButtonUp(UINT, POINT point) {
  int listShown = 0;
  IUnknown** elements = nullptr;
  int count = 0;
  if (SUCCEEDED(picker_.PickAtPoint(view_, point.x, point.y, &listShown, &elements, &count))) {
    // With several closed elements under the pointer the user chooses one
    // from the bar: no region fill runs meanwhile.
    if (listShown == 0 && count > 0) {
      RestyleElement(elements[0]);
    } else if (listShown == 0) {
      FillRegionAt(point);
    }
    // The pick hands over the array and a reference on each element, and both are given up
    // whichever branch ran. With a count of 0 only the delete[] is left to do, and it accepts
    // null.
    for (int i = 0; i < count; ++i) elements[i]->Release();
    delete[] elements;
  }
  ShowFillPrompt();
}

LRESULT SkFillCmd::OnListItemHighlight(WPARAM item, LPARAM) {
  picker_.HighlightListItem(static_cast<int>(item));
  Refresh();
  return 0;
}

// Completes a pick that OnLButtonUp left open because the list was shown. The cursor and prompt
// are reset even when no element comes back.
LRESULT SkFillCmd::OnListItemChosen(WPARAM item, LPARAM) {
  IUnknown* chosen = nullptr;
  if (SUCCEEDED(picker_.AcceptListItem(static_cast<int>(item), &chosen)) && chosen != nullptr) {
    RestyleElement(chosen);
    chosen->Release();
  }
  LoadCommandCursor(cursorId_);
  ShowFillPrompt();
  return 0;
}

// The area symbology is built from the fill symbology, so having it means both exist. If only the
// second step fails, the fill symbology is kept and the next call retries just the area one.
HRESULT SkFillCmd::MakeSymbologies() {
  if (areaSymbology_) return S_OK;
  if (!fillSymbology_) {
    const HRESULT result = CreateFillSymbology(document_, kFillColour, fillSymbology_.Out());
    if (FAILED(result)) return result;
  }
  return CreateAreaSymbology(document_, fillSymbology_.Get(), areaSymbology_.Out());
}

HRESULT SkFillCmd::RestyleElement(IUnknown* element) {
  HRESULT result = MakeSymbologies();
  if (SUCCEEDED(result)) result = NotifyAssocInterfaceChanged(element, &IZStyledElement::iid);
  if (SUCCEEDED(result)) result = ApplyStyleToElement(element, fillSymbology_.Get());
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

// Finding no region is not an error: the finder's result is returned and nothing is created. One
// loop of four curves gets a boundary with the fill symbology; an outline with one hole gives two
// loops and takes the area symbology.
HRESULT SkFillCmd::FillRegionAt(POINT point) {
  SkFillRegionFinder finder;
  int found = 0;
  FillLoops loops;
  HRESULT result = finder.FindRegion(view_, viewGraphics_, point.x, point.y, &found, &loops);
  if (FAILED(result) || found == 0) return result;
  // One closed element around the point is filled itself.
  if (loops.size() == 1 && loops[0]->curves.count == 1) return RestyleElement(loops[0]->elements[0]);
  const ViewPoint clicked{point.x, point.y};
  Point2d world{};
  result = ConvertViewToWorld(viewGraphics_, &clicked, &world);
  if (SUCCEEDED(result)) result = MakeSymbologies();
  InterfaceHolder<IUnknown> group;
  if (SUCCEEDED(result)) result = GetDocumentGroup(document_, group.Out());
  if (FAILED(result)) return result;
  std::vector<BoundaryLoop> records;
  for (const std::unique_ptr<FillLoop>& loop : loops) records.push_back(loop->AsBoundaryLoop());
  // Pointers are collected only once records is complete, since a growing vector moves its
  // contents and would leave earlier pointers dangling. The loops, records and pointers all
  // outlive the create call.
  std::vector<const BoundaryLoop*> pointers;
  for (const BoundaryLoop& record : records) pointers.push_back(&record);
  IUnknown* style = loops.size() > 1 ? areaSymbology_.Get() : fillSymbology_.Get();
  result = HCreateBoundary2d(group.Get(), BoundaryLoops{pointers.data(), static_cast<int>(pointers.size())}, &world,
                             style, lastBoundary_.Out(), 1);
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

// Also drops the reference to the last boundary. Clicks end here, so lastBoundary_ is held only
// for the rest of the click that made it.
void SkFillCmd::ShowFillPrompt() {
  lastBoundary_.Reset();
  ShowPrompt(prompt_);
}
