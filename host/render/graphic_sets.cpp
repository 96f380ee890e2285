// The view set's graphic sets and the drawing into them: a set shows in the
// views whose graphics it was added to, in its own colour when it has one;
// what is drawn into the open set goes straight into those views' rasters.
#include <algorithm>
#include <cmath>
#include <span>

#include "host/basekit/failure_injection.h"
#include "host/render/drawn_pixels.h"
#include "host/render/symbology_objects.h"
#include "host/render/view_set.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// Pixels a curve may reach beyond its box besides half its line.
constexpr int kTemporaryReach = 4;

ViewGraphicSet* ViewGraphicsOf(IUnknown* object) {
  ComPtr<IZViewGraphicSet> graphics = QueryPtr<IZViewGraphicSet>(object);
  // The host's own object behind its own private interface.
  return static_cast<ViewGraphicSet*>(graphics.Get());
}

}  // namespace

ViewSet::GraphicSet* ViewSet::FindSet(LONG id) {
  const auto found = std::find_if(sets_.begin(), sets_.end(), [id](const GraphicSet& set) { return set.id == id; });
  return found != sets_.end() ? &*found : nullptr;
}

HRESULT ViewSet::CreateGraphicSet(LONG* id, LONG kind) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::CreateGraphicSet"); FAILED(injected)) return injected;
  if (id == nullptr) return E_POINTER;
  if (kind != 1) return E_INVALIDARG;
  *id = nextSetId_++;
  sets_.push_back(GraphicSet{*id});
  return S_OK;
}

HRESULT ViewSet::OpenGraphicSet(LONG id) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::OpenGraphicSet"); FAILED(injected)) return injected;
  if (FindSet(id) == nullptr) return E_INVALIDARG;
  openSet_ = id;
  return S_OK;
}

HRESULT ViewSet::CloseGraphicSet(LONG id) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::CloseGraphicSet"); FAILED(injected)) return injected;
  if (FindSet(id) == nullptr) return E_INVALIDARG;
  if (openSet_ == id) openSet_ = 0;
  return S_OK;
}

HRESULT ViewSet::DeleteGraphicSet(LONG id) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::DeleteGraphicSet"); FAILED(injected)) return injected;
  if (FindSet(id) == nullptr) return E_INVALIDARG;
  std::erase_if(sets_, [id](const GraphicSet& set) { return set.id == id; });
  for (ViewEntry& entry : views_) std::erase(entry.graphics->sets(), id);
  if (openSet_ == id) openSet_ = 0;
  return S_OK;
}

HRESULT ViewSet::SetGraphicSetColour(LONG id, COLORREF colour) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::SetGraphicSetColour"); FAILED(injected)) return injected;
  GraphicSet* set = FindSet(id);
  if (set == nullptr) return E_INVALIDARG;
  set->colourGiven = true;
  set->colour = colour;
  return S_OK;
}

HRESULT ViewSet::AddToViewGraphics(LONG id, IUnknown* viewGraphicSet) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::AddToViewGraphics"); FAILED(injected)) return injected;
  ViewGraphicSet* graphics = ViewGraphicsOf(viewGraphicSet);
  if (FindSet(id) == nullptr || graphics == nullptr) return E_INVALIDARG;
  std::vector<LONG>& shown = graphics->sets();
  if (std::find(shown.begin(), shown.end(), id) != shown.end()) return S_FALSE;
  shown.push_back(id);
  return S_OK;
}

HRESULT ViewSet::RemoveFromViewGraphics(LONG id, IUnknown* viewGraphicSet) {
  if (const HRESULT injected = InjectedFailure("IZGraphicSets::RemoveFromViewGraphics"); FAILED(injected)) {
    return injected;
  }
  ViewGraphicSet* graphics = ViewGraphicsOf(viewGraphicSet);
  if (graphics == nullptr) return E_INVALIDARG;
  return std::erase(graphics->sets(), id) > 0 ? S_OK : S_FALSE;
}

bool ViewSet::ViewShowsSet(const View* view, LONG id) {
  ViewEntry* entry = EntryOf(view);
  if (entry == nullptr) return false;
  const std::vector<LONG>& shown = entry->graphics->sets();
  return std::find(shown.begin(), shown.end(), id) != shown.end();
}

CurveLook ViewSet::LookIn(const GraphicSet& set, IUnknown* symbology, const DrawOverride* override) const {
  const SymbologyLook given = LookOf(symbology);
  CurveLook look{given.colour, 1, given.filled, given.dash, painting_.placement};
  if (override != nullptr && (override->mask & kOverrideColour)) look.colour = override->colour;
  if (set.colourGiven) look.colour = set.colour;
  const double width = override != nullptr && (override->mask & kOverrideWidth) ? override->width : given.width;
  if (width > 1.0) look.width = static_cast<int>(std::lround(width));
  return look;
}

void ViewSet::PaintCurves(std::span<const TypedCurve2d> curves, const CurveLook& look) {
  if (painting_.sink != nullptr) {
    for (const TypedCurve2d& curve : curves) (*painting_.sink)(curve, look);
    return;
  }
  HoldPen(painting_.dc, look.colour, look.width);
  HGDIOBJ previousBrush = look.filled ? SelectObject(painting_.dc, BrushFor(look.colour)) : nullptr;
  // What was just plotted bounds the pixels it touched, at no second
  // evaluation of the curve.
  rasterizer_.DrawEach(painting_.dc, *painting_.view, curves, look, painting_.drawn, look.width / 2 + kTemporaryReach);
  if (previousBrush != nullptr) SelectObject(painting_.dc, previousBrush);
}

HRESULT ViewSet::Draw(const void* geometry, LONG type, IUnknown* symbology, const DrawOverride* override) {
  const TypedCurve2d curve{const_cast<void*>(geometry), type};
  return DrawRun(&curve, 1, symbology, override);
}

HRESULT ViewSet::DrawRun(const TypedCurve2d* curves, LONG count, IUnknown* symbology, const DrawOverride* override) {
  if (count <= 0) return S_OK;
  if (curves == nullptr) return E_POINTER;
  const GraphicSet* set = FindSet(openSet_);
  // The curves drawn are those before the first whose own call fails: each
  // counts as a call of its own for the failures tests inject.
  LONG drawable = 0;
  HRESULT result = S_OK;
  for (; drawable < count; ++drawable) {
    result = InjectedFailure("IZGeometryDraw::Draw");
    if (SUCCEEDED(result) && curves[drawable].curve == nullptr) result = E_POINTER;
    if (SUCCEEDED(result) && set == nullptr) result = E_UNEXPECTED;  // drawing goes into an open set only
    if (FAILED(result)) break;
  }
  if (drawable == 0) return result;
  const CurveLook look = LookIn(*set, symbology, override);
  const std::span<const TypedCurve2d> drawn(curves, static_cast<std::size_t>(drawable));
  // While a view paints, drawing is for that view; otherwise it shows at
  // once in every view that shows the set.
  if (painting_.view != nullptr) {
    if (ViewShowsSet(painting_.view, set->id)) PaintCurves(drawn, look);
    return result;
  }
  for (const TypedCurve2d& curve : drawn) {
    for (ViewEntry& entry : views_) {
      if (!ViewShowsSet(entry.view, set->id)) continue;
      HDC dc = GetDC(entry.view->window());
      DrawInto(*entry.view, dc, curve.curve, curve.kind, look);
      ReleaseDC(entry.view->window(), dc);
      // Taken away with the other temporary graphics at the next repaint.
      entry.temporaries.push_back(PixelsOfCurve(*entry.view, curve, nullptr, look.width / 2 + kTemporaryReach));
    }
  }
  return result;
}

}  // namespace host
