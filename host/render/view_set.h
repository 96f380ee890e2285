// The view set: the views shown together, the display lists attached to
// them, the graphic sets those lists draw into, and the drawing that puts a
// set's curves into the rasters of the views that show it.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/render/curve_raster.h"
#include "host/render/drawn_pixels.h"
#include "host/zengine/iz_geometry_run_draw.h"
#include "host/render/iz_graphic_sets.h"
#include "host/render/kept_picture.h"
#include "host/zengine/iz_geometry_draw.h"
#include "host/zengine/iz_view_set.h"
#include "host/zengine/view_services.h"

namespace host {

class Document;
class DrawingIndex;
class ElementBase;
struct ElementLabel;
class View;

// A view's own graphic set: the ids of the sets it shows.
struct IZViewGraphicSet : IUnknown {
  static constexpr IID iid = MakeGuid("{6E0B9A27-D3C1-4F85-A7E4-08B2C5D916FA}");

 protected:
  ~IZViewGraphicSet() = default;
};

class ViewGraphicSet final : public ComObject<IZViewGraphicSet> {
 public:
  static ComPtr<ViewGraphicSet> Create() { return ComPtr<ViewGraphicSet>::Adopt(new ViewGraphicSet); }
  std::vector<LONG>& sets() { return sets_; }

 private:
  ViewGraphicSet() = default;
  std::vector<LONG> sets_;
};

class ViewSet final : public ComObject<IZHostViewSet, IZGraphicSets, IZGeometryDraw, IZGeometryRunDraw> {
 public:
  static ComPtr<ViewSet> Create() { return ComPtr<ViewSet>::Adopt(new ViewSet); }

  HRESULT GetViews(IUnknown* displayList, IEnumUnknown** views) override;
  HRESULT AddDisplayList(IUnknown* displayList, IUnknown* view) override;
  HRESULT RemoveDisplayList(IUnknown* displayList) override;
  HRESULT InvalidateArea(IUnknown* displayList, LONG reserved, const Range3d* range,
                         const MarginRecord* margin) override;
  HRESULT Update(LONG flags) override;
  HRESULT GetShownObject(IUnknown** shown) override;
  HRESULT SetShownObject(IUnknown* shown) override;

  HRESULT CreateGraphicSet(LONG* id, LONG kind) override;
  HRESULT OpenGraphicSet(LONG id) override;
  HRESULT CloseGraphicSet(LONG id) override;
  HRESULT DeleteGraphicSet(LONG id) override;
  HRESULT SetGraphicSetColour(LONG id, COLORREF colour) override;
  HRESULT AddToViewGraphics(LONG id, IUnknown* viewGraphicSet) override;
  HRESULT RemoveFromViewGraphics(LONG id, IUnknown* viewGraphicSet) override;

  HRESULT Draw(const void* geometry, LONG type, IUnknown* symbology, const DrawOverride* override) override;
  HRESULT DrawRun(const TypedCurve2d* curves, LONG count, IUnknown* symbology, const DrawOverride* override) override;

  void AddView(View* view) override;
  void RemoveView(View* view) override;
  IUnknown* GraphicSetOf(const View* view) override;
  // Repaints the view: white, the document's elements, then the display
  // lists that show in it, in the order they were attached. The drawing
  // without the lists is kept for ShowChanges.
  void Paint(View& view);
  // The same picture at the cost of what changed: the kept drawing
  // repainted where the document changed, put back where the lists drew
  // last time, and the lists drawn again. A view whose kept drawing no
  // longer fits (new size, zoom, pan or document) is painted afresh.
  void ShowChanges(View& view);
  // What a list draws, handed over instead of drawn into the raster: for
  // pictures of the view other than its raster.
  using CurveSink = std::function<void(const TypedCurve2d& curve, const CurveLook& look)>;
  // Asks every list that shows in the view to draw, handing each curve to the sink.
  void CollectDisplayLists(View& view, const CurveSink& sink);
  // The lists that show in the view, in attachment order.
  std::vector<IUnknown*> DisplayListsOf(const View* view) const;
  // Offers each attached list the objects a pass changed while a drag's
  // batch is open (IZDisplayList methods 7, 8 and 9).
  void ReportDynamics(const std::vector<ComPtr<IUnknown>>& changed);

  int updates() const { return updates_; }
  // The last area asked to be redrawn, as given.
  struct Invalidation {
    IUnknown* displayList = nullptr;
    bool hasRange = false;
    Range3d range{};
    bool hasMargin = false;
    MarginRecord margin;
  };
  int invalidations() const { return invalidations_; }
  const Invalidation& lastInvalidation() const { return lastInvalidation_; }

 private:
  ComPtr<IUnknown> shown_;
  struct Attachment {
    IUnknown* displayList;  // identity, not counted
    View* view;             // null: every view
  };
  struct ViewEntry {
    View* view;
    ComPtr<ViewGraphicSet> graphics;
    bool needsPaint = true;
    std::unique_ptr<KeptPicture> picture = std::make_unique<KeptPicture>();
    // The pixels the temporary graphics drew over the kept picture since it
    // was last put back.
    std::vector<RECT> temporaries;
  };
  struct GraphicSet {
    LONG id;
    bool colourGiven = false;
    COLORREF colour = 0;
  };
  // One raster target of the drawing: a view's DC held while it paints.
  struct PaintTarget {
    View* view = nullptr;
    HDC dc = nullptr;
    const CurveSink* sink = nullptr;  // set: curves go there, not into the DC
    // The transform the lists are drawn with, as their contexts hold it;
    // null while it is the identity.
    const Matrix2d* placement = nullptr;
    std::vector<RECT>* drawn = nullptr;  // set: the pixels each curve may touch go there
  };

  ViewSet();
  ~ViewSet() override;
  ViewEntry* EntryOf(const View* view);
  GraphicSet* FindSet(LONG id);
  bool Shows(const Attachment& attachment, const View* view) const;
  bool ShowsList(IUnknown* identity, const View* view) const;
  bool ViewShowsSet(const View* view, LONG id);
  // How the set draws a curve of the symbology and override.
  CurveLook LookIn(const GraphicSet& set, IUnknown* symbology, const DrawOverride* override) const;
  // The curves of one look into the view being painted, or to its sink.
  void PaintCurves(std::span<const TypedCurve2d> curves, const CurveLook& look);
  void DrawInto(View& view, HDC dc, const void* geometry, LONG type, const CurveLook& look);
  // The curve through the DC's pen as it is; a filled one with its brush.
  void DrawThroughPen(View& view, HDC dc, const void* geometry, LONG type, const CurveLook& look);
  // While the lists paint into a DC, the pen of the last look drawn stays
  // selected: thousands of marks in one look select it once. The DC's own
  // pen goes back when the lists are drawn.
  void HoldPen(HDC dc, COLORREF colour, int width);
  void PutBackHeldPen();
  void DrawElement(View& view, HDC dc, const ElementBase& element);
  // Into a kept picture, the elements drawn over it are left out.
  void DrawElements(View& view, HDC dc, const Document& document, bool intoPicture);
  // The elements drawn over the kept picture, onto the window; drawn takes their pixels.
  void DrawOverPicture(View& view, HDC dc, DrawingIndex& index, std::vector<RECT>* drawn);
  // The elements that reach the area redrawn into the picture, cut to it,
  // in filing order as a full repaint draws them.
  void RepaintArea(View& view, DrawingIndex& index, HDC picture, const RECT& area, const PixelMargins& reach);
  // Each list that shows in the target view draws, into the target.
  void DrawDisplayLists(const PaintTarget& target);
  void DrawText(View& view, HDC dc, const ElementLabel& label, COLORREF colour);
  HPEN PenFor(COLORREF colour, int width);
  HBRUSH BrushFor(COLORREF colour);

  std::vector<ViewEntry> views_;
  std::vector<Attachment> attachments_;
  std::vector<GraphicSet> sets_;
  LONG nextSetId_ = 1;
  LONG openSet_ = 0;
  PaintTarget painting_;
  CurveRasterizer rasterizer_;
  // Pens by colour and width and brushes by colour, reused from paint to
  // paint so that drawing a list allocates nothing per record.
  struct CachedGdiObject {
    bool brush = false;
    COLORREF colour = 0;
    int width = 0;
    HGDIOBJ object = nullptr;
  };
  HGDIOBJ CachedObject(bool brush, COLORREF colour, int width);
  std::array<CachedGdiObject, 12> gdiObjects_{};
  struct HeldPen {
    HDC dc = nullptr;
    HGDIOBJ pen = nullptr;  // null: none held
    HGDIOBJ previous = nullptr;
    COLORREF colour = 0;
    int width = 0;
  };
  HeldPen heldPen_;
  std::size_t nextGdiObject_ = 0;
  int updates_ = 0;
  int invalidations_ = 0;
  Invalidation lastInvalidation_;
};

// A new view set, as the view services make one for each new view.
ComPtr<IZHostViewSet> CreateHostViewSet();
// The view set of one of the host's views: the views' sets are all made here.
ViewSet& ViewSetOf(View& view);

}  // namespace host
