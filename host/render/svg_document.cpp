// Writing elements as SVG: each element a group of its curves' shapes and
// its texts, then the display lists' curves, in the view's pixels.
#include "host/render/svg_document.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>
#include <vector>

#include "host/elements/element_base.h"
#include "host/elements/text_box_element.h"
#include "host/render/curve_raster.h"
#include "host/render/dash_types.h"
#include "host/render/svg_document_curves.h"
#include "host/render/view_set.h"
#include "host/zengine/document.h"
#include "host/zengine/view.h"

namespace host {
namespace {

std::string ColorText(COLORREF value) {
  char color[8];
  std::snprintf(color, sizeof color, "#%02x%02x%02x", GetRValue(value), GetGValue(value), GetBValue(value));
  return color;
}

std::string Stroke(COLORREF colour, double width, const char* dashes, const std::string& fill = "none") {
  std::string stroke =
      " fill=\"" + fill + "\" stroke=\"" + ColorText(colour) + "\" stroke-width=\"" + SvgNumber(width) + "\"";
  if (dashes != nullptr) stroke += std::string(" stroke-dasharray=\"") + dashes + "\"";
  return stroke;
}

// An SVG dash array always starts with a dash: a pattern that starts with
// a gap gets a dash of no length first.
std::string DashArray(std::span<const double> dash) {
  std::string dashes;
  if (!dash.empty() && dash.front() < 0.0) dashes = "0";
  for (const double length : dash) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::fabs(length));
    dashes += (dashes.empty() ? "" : " ") + std::string(text);
  }
  return dashes;
}

std::string Stroke(const ElementBase& element, const View& view) {
  const ElementStyle& style = element.style();
  const double width = std::max(1.0, style.width / view.geometry().scale);
  const ElementDash dash(style, view.geometry().scale, width);
  const std::string dashes = DashArray(dash.pixels());
  return Stroke(element.DrawnColour(), width, dashes.empty() ? nullptr : dashes.c_str());
}

// A display list's curve as its look gives it: filled, or dashed.
std::string ListStroke(const CurveLook& look) {
  const std::string dashes = DashArray(look.dash);
  return Stroke(look.colour, look.width, dashes.empty() ? nullptr : dashes.c_str(),
                look.filled ? ColorText(look.colour) : "none");
}

std::string EscapeXml(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

// Text stands on its origin, as tall as its height.
void DrawText(std::ostringstream& svg, const ElementLabel& label, COLORREF colour, const View& view) {
  const Point2d at = view.ToPixelExact(label.origin);
  svg << "  <text x=\"" << SvgNumber(at.x) << "\" y=\"" << SvgNumber(at.y) << "\" font-size=\""
      << SvgNumber(label.height / view.geometry().scale) << "\" fill=\"" << ColorText(colour) << "\">"
      << EscapeXml(label.text) << "</text>\n";
}

// A text box shows its text standing on the bottom of the box, as tall as
// the box, turned with it and placed by its horizontal justification.
void DrawTextBox(std::ostringstream& svg, const TextBoxElement& text, const View& view) {
  static constexpr const char* kAnchors[3] = {"start", "middle", "end"};
  const LONG horizontal = text.justification() & 3;
  const UnitVector2d along = CreateUnitVector2dFromAngle(text.angle());
  const Point2d anchor = text.origin() + (text.width() * 0.5 * static_cast<double>(horizontal)) * along;
  const Point2d at = view.ToPixelExact(anchor);
  // The view's y runs downwards, so a turn to the left is a negative SVG rotation.
  const double degrees = -text.angle() * 180.0 / std::numbers::pi;
  svg << "  <text x=\"" << SvgNumber(at.x) << "\" y=\"" << SvgNumber(at.y) << "\" font-size=\""
      << SvgNumber(text.height() / view.geometry().scale) << "\" fill=\"" << ColorText(text.style().color) << "\"";
  if (horizontal != 0) svg << " text-anchor=\"" << kAnchors[horizontal] << "\"";
  if (degrees != 0.0) {
    svg << " transform=\"rotate(" << SvgNumber(degrees) << " " << SvgNumber(at.x) << " " << SvgNumber(at.y) << ")\"";
  }
  svg << ">" << EscapeXml(text.text()) << "</text>\n";
}

}  // namespace

std::string DrawDocumentSvg(const Document& document, View& view) {
  const ViewWindow& window = view.geometry();
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << window.width << "\" height=\"" << window.height
      << "\" viewBox=\"0 0 " << window.width << " " << window.height << "\">\n";
  svg << "  <rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const ComPtr<IUnknown>& filed : document.filed()) {
    const ElementBase* element = ElementOf(filed.Get());
    if (element == nullptr || element->IsDrawnByItsMembers() || !document.IsOnShownSheet(filed.Get())) continue;
    const std::string stroke = Stroke(*element, view);
    svg << " <g id=\"element-" << element->id() << "\" class=\"" << element->KindName() << "\">\n";
    if (const auto* text = dynamic_cast<const TextBoxElement*>(element)) {
      DrawTextBox(svg, *text, view);
    } else {
      const std::vector<OwnedCurve> curves = element->Curves();
      if (const std::optional<COLORREF> fill = element->style().fill) {
        std::vector<TypedCurve2d> loops;
        for (const OwnedCurve& curve : curves) loops.push_back(curve.get());
        WriteFilledLoopsSvg(svg, loops, " fill=\"" + ColorText(*fill) + "\" stroke=\"none\"", view);
      }
      for (const OwnedCurve& curve : curves) {
        WriteCurveSvg(svg, curve.get(), stroke, view);
      }
      for (const ElementLabel& label : element->Labels()) DrawText(svg, label, element->DrawnColour(), view);
    }
    svg << " </g>\n";
  }
  std::ostringstream lists;
  ViewSetOf(view).CollectDisplayLists(view, [&](const TypedCurve2d& curve, const CurveLook& look) {
    WriteCurveSvg(lists, curve, ListStroke(look), view, look.placement);
  });
  if (!lists.str().empty()) svg << " <g class=\"display-lists\">\n" << lists.str() << " </g>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace host
