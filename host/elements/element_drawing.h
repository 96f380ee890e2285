// An element drawing itself through a graphic context: each of its curves
// handed to the context's output in the element's colour and width, so that
// a display list's graphic set can show it (in the set's colour if it has one).
#pragma once

#include <limits>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_graphic_object.h"
#include "host/zengine/iz_geometry_run_draw.h"
#include "host/zengine/graphic_context.h"

namespace host {

class ElementBase;
class View;

HRESULT DrawElementInContext(const ElementBase& element, GraphicContext* context);

// Elements drawn one after the other through one context, each as its own
// IZGraphicObject::Draw draws it; where the output takes runs, the lines and
// points of the host's elements are handed over in runs of one colour and
// width, so that thousands of selected lines cost one call.
class ElementRunDrawer {
 public:
  explicit ElementRunDrawer(GraphicContext* context);
  HRESULT Draw(IZGraphicObject* element);
  // Draws what is still kept; the drawer can be used again afterwards.
  HRESULT Finish();

 private:
  HRESULT Keep(const ElementBase& element);
  HRESULT KeepCurve(const TypedCurve2d& curve);
  union KeptRecord {
    Line2d line;
    Point2d point;
  };

  GraphicContext* context_;
  ComPtr<IZGeometryRunDraw> runs_;
  const View* view_ = nullptr;
  DrawOverride override_;
  // The style width last met and its pixels; none met yet.
  double styleWidth_ = std::numeric_limits<double>::quiet_NaN();
  double pixelWidth_ = 0.0;
  std::vector<KeptRecord> records_;
  std::vector<TypedCurve2d> curves_;
};
// The texts a view shows of the element: a text box's own text, or the
// labels its kind shows besides its curves.
std::vector<ElementLabel> LabelsShown(const ElementBase& element);
// The pixels a line of the width (millimetres) covers in the view; at least one.
int PixelWidth(double width, const View& view);

}  // namespace host
