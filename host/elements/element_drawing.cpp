// Elements drawn through graphic contexts, for the display lists that show
// whole elements.
#include "host/elements/element_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/elements/text_box_element.h"
#include "host/zengine/iz_geometry_draw.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/view.h"

namespace host {

std::vector<ElementLabel> LabelsShown(const ElementBase& element) {
  if (const auto* text = dynamic_cast<const TextBoxElement*>(&element)) {
    return {ElementLabel{text->origin(), text->height(), text->text()}};
  }
  return element.Labels();
}

int PixelWidth(double width, const View& view) {
  return std::max(1, static_cast<int>(std::lround(width / view.geometry().scale)));
}

HRESULT DrawElementInContext(const ElementBase& element, GraphicContext* context) {
  if (context == nullptr) return E_POINTER;
  ComPtr<IZGeometryDraw> output = QueryPtr<IZGeometryDraw>(context->output);
  ComPtr<IZView> shown = QueryPtr<IZView>(context->view);
  if (!output || !shown) return E_INVALIDARG;
  // Contexts are made for the host's own views.
  const View& view = static_cast<const View&>(*shown.Get());
  DrawOverride override;
  override.mask = kOverrideColour | kOverrideWidth;
  override.colour = element.DrawnColour();
  override.width = PixelWidth(element.style().width, view);
  HRESULT result = S_OK;
  const auto draw = [&](const TypedCurve2d& curve) {
    if (curve.curve != nullptr && SUCCEEDED(result)) result = output->Draw(curve.curve, curve.kind, nullptr, &override);
  };
  // By reference: a list draws thousands of elements, each without an allocation.
  element.VisitCurves(std::ref(draw));
  return result;
}

}  // namespace host
