// Elements drawn through graphic contexts, for the display lists that show
// whole elements.
#include "host/elements/element_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "host/comkit/com_object.h"
#include "host/curves2d/line2d.h"
#include "host/elements/element_base.h"
#include "host/elements/line_element.h"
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

namespace {

// The view a context is made for, as DrawElementInContext takes it; null when
// the context has no view or no output to draw into.
const View* ViewOfContext(const GraphicContext* context) {
  if (context == nullptr || !QueryPtr<IZGeometryDraw>(context->output)) return nullptr;
  ComPtr<IZView> shown = QueryPtr<IZView>(context->view);
  return shown ? &static_cast<const View&>(*shown.Get()) : nullptr;
}

}  // namespace

ElementRunDrawer::ElementRunDrawer(GraphicContext* context)
    : context_(context), view_(ViewOfContext(context)) {
  if (view_ != nullptr) runs_ = QueryPtr<IZGeometryRunDraw>(context->output);
  override_.mask = kOverrideColour | kOverrideWidth;
}

HRESULT ElementRunDrawer::Draw(IZGraphicObject* element) {
  const ElementBase* own = runs_ ? ElementOf(element) : nullptr;
  if (own != nullptr) return Keep(*own);
  if (const HRESULT result = Finish(); FAILED(result)) return result;
  return element->Draw(context_);
}

HRESULT ElementRunDrawer::Keep(const ElementBase& element) {
  const COLORREF colour = element.DrawnColour();
  // Selected lines mostly share one width: its pixels are found once.
  if (!(element.style().width == styleWidth_)) {
    styleWidth_ = element.style().width;
    pixelWidth_ = PixelWidth(styleWidth_, *view_);
  }
  if (!curves_.empty() && (colour != override_.colour || pixelWidth_ != override_.width)) {
    if (const HRESULT result = Finish(); FAILED(result)) return result;
  }
  override_.colour = colour;
  override_.width = pixelWidth_;
  if (typeid(element) == typeid(LineElement)) {
    return static_cast<const LineElement&>(element).VisitShownCurve(
        [this](const TypedCurve2d& curve) { return KeepCurve(curve); });
  }
  HRESULT result = S_OK;
  const auto keep = [&](const TypedCurve2d& curve) {
    if (curve.curve != nullptr && SUCCEEDED(result)) result = KeepCurve(curve);
  };
  element.VisitCurves(std::ref(keep));
  return result;
}

HRESULT ElementRunDrawer::KeepCurve(const TypedCurve2d& curve) {
  const int kind = curve.kind & 0xFF;
  KeptRecord record{};
  if (kind == kCurveKindLine) {
    record.line = *static_cast<const Line2d*>(curve.curve);
  } else if (kind == kCurveKindPoint) {
    record.point = *static_cast<const Point2d*>(curve.curve);
  } else {
    // Drawn at once, in its place after what was kept.
    const HRESULT result = Finish();
    return SUCCEEDED(result) ? runs_->DrawRun(&curve, 1, nullptr, &override_) : result;
  }
  records_.push_back(record);
  curves_.push_back(TypedCurve2d{nullptr, curve.kind});
  return S_OK;
}

HRESULT ElementRunDrawer::Finish() {
  if (curves_.empty()) return S_OK;
  // The records have their places now that no more are kept.
  for (std::size_t i = 0; i < curves_.size(); ++i) curves_[i].curve = &records_[i];
  const HRESULT result = runs_->DrawRun(curves_.data(), static_cast<LONG>(curves_.size()), nullptr, &override_);
  records_.clear();
  curves_.clear();
  return result;
}

}  // namespace host
