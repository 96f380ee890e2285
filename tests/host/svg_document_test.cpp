// Pictures of documents: each element drawn once, in its own colour, where
// the view shows it, each curve in SVG's exact form of its kind.
#include "host/render/svg_document.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>
#include <vector>

#include "host/application/application.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"
#include "host/render/svg_document_curves.h"
#include "tests/host/svg_shape_reader.h"

namespace {

using host::ComPtr;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SvgDocument, AGroupIsDrawnThroughItsMembersOnly) {
  auto application = host::Application::Start(host::ViewWindow{100, 50, 0.5, 0.0, 0.0});
  host::Document& document = application->document();
  auto group = host::GroupElement::Create();
  ASSERT_EQ(document.AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  for (COLORREF color : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(0.0, 0.0);
    line->SetEndPoint(10.0, 5.0);
    line->SetColor(color);
    ASSERT_EQ(document.AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    ASSERT_EQ(group->AddMember(line->Unknown(), nullptr), S_OK);
  }
  const std::string svg = host::DrawDocumentSvg(document, application->view());
  EXPECT_EQ(Count(svg, "<line "), 2u);
  EXPECT_EQ(Count(svg, "class=\"group\""), 0u);
  EXPECT_EQ(Count(svg, "stroke=\"#ff0000\""), 1u);
  EXPECT_EQ(Count(svg, "stroke=\"#0000ff\""), 1u);
  // World (10, 5) at half a unit per pixel lies 20 pixels right and 10 up from the lower left.
  EXPECT_NE(svg.find("x2=\"20.000\" y2=\"40.000\""), std::string::npos) << svg;
  application->Shutdown();
}

// Each curve kind in its SVG form, read back and laid over the curve itself
// as the view shows it: a wrong sweep, sense or rotation moves it by pixels.
struct ShapeCase {
  const char* name;
  TypedCurve2d curve;
  const char* tag;
  Matrix2d placement;
  bool placed = false;
};

// Points along the curve, every break between its smooth pieces among
// them, so that corners are kept.
std::vector<Point2d> CurveInPixels(const ShapeCase& shape, const host::View& view) {
  std::vector<double> breaks;
  EXPECT_EQ(GetTypedCurve2dPieces(&shape.curve, &breaks), 0);
  std::vector<Point2d> points;
  constexpr int kSamplesPerPiece = 256;
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    for (int i = 0; i <= kSamplesPerPiece; ++i) {
      Point2d point{};
      const double t = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / kSamplesPerPiece;
      EXPECT_EQ(EvaluateTypedCurve2d(&shape.curve, t, &point), 0);
      points.push_back(view.ToPixelExact(shape.placed ? TransformPoint2d(shape.placement, point) : point));
    }
  }
  return points;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

UnitVector2d Direction(double degrees) { return CreateUnitVector2dFromAngle(Radians(degrees)); }

TEST(SvgDocument, CurvesAreWrittenInSvgsOwnExactForms) {
  auto application = host::Application::Start(host::ViewWindow{200, 150, 0.5, 0.0, 0.0});
  Ellipse2d circle{{30.0, 30.0}, Direction(0.0), 10.0, 10.0, 1};
  Ellipse2d ellipse{{50.0, 40.0}, Direction(30.0), 20.0, 8.0, 0};
  Arc2d counterClockwise{{40.0, 30.0}, Direction(0.0), 15.0, 15.0, 0.3, Radians(200.0), 1};
  Arc2d clockwise{{40.0, 30.0}, Direction(10.0), 15.0, 15.0, 0.3, Radians(120.0), 0};
  Arc2d elliptical{{60.0, 40.0}, Direction(-50.0), 25.0, 10.0, 1.0, Radians(300.0), 0};
  Arc2d fullTurn{{40.0, 30.0}, Direction(0.0), 12.0, 12.0, 0.5, 2.0 * std::numbers::pi, 1};
  Box2d box{{10.0, 10.0}, Direction(20.0), 30.0, -15.0};
  // B-splines: clamped of degree 1 to 5 over uneven knots, and one unclamped.
  std::vector<Point2d> poles{{5, 5}, {20, 40}, {35, 10}, {50, 45}, {65, 5}, {80, 30}, {95, 15}, {110, 40}};
  std::vector<double> linearKnots{0, 0, 1, 2, 3, 4, 5, 6, 7, 7};
  std::vector<double> quadraticKnots{0, 0, 0, 1, 2, 4, 5, 6, 7, 7, 7};
  std::vector<double> cubicKnots{0, 0, 0, 0, 1, 1.5, 4, 5, 6, 6, 6, 6};
  std::vector<double> quinticKnots{0, 0, 0, 0, 0, 0, 1, 3, 4, 4, 4, 4, 4, 4};
  std::vector<double> unclampedKnots{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const auto bspline = [&poles](std::vector<double>& knots, int order) {
    return BspCurve2d{poles.data(), knots.data(), 8, static_cast<std::int32_t>(knots.size()),
                      static_cast<std::uint8_t>(order), 1};
  };
  BspCurve2d linear = bspline(linearKnots, 2);
  BspCurve2d quadratic = bspline(quadraticKnots, 3);
  BspCurve2d cubic = bspline(cubicKnots, 4);
  BspCurve2d quintic = bspline(quinticKnots, 6);
  BspCurve2d unclamped = bspline(unclampedKnots, 4);
  // A slot: a line, a half turn and a line back, end to end.
  Line2d bottom{{10.0, 10.0}, Direction(0.0), 0.0, 30.0};
  Arc2d end{{40.0, 20.0}, Direction(-90.0), 10.0, 10.0, 0.0, std::numbers::pi, 1};
  Line2d top{{40.0, 30.0}, Direction(180.0), 0.0, 30.0};
  TypedCurve2d slotMembers[] = {{&bottom, kCurveKindLine}, {&end, kCurveKindArc}, {&top, kCurveKindLine}};
  ComplexString2d slot{slotMembers, 3};
  // A shear makes a circle an ellipse at an angle; a mirror turns an arc's way round.
  const Matrix2d shear{{{1.0, 0.5, 5.0}, {0.0, 1.0, 0.0}}};
  const Matrix2d mirror{{{-1.0, 0.0, 100.0}, {0.0, 1.0, 0.0}}};

  const ShapeCase cases[] = {
      {"circle", {&circle, kCurveKindEllipse}, "circle", {}},
      {"turned ellipse", {&ellipse, kCurveKindEllipse}, "ellipse", {}},
      {"arc counter-clockwise", {&counterClockwise, kCurveKindArc}, "path", {}},
      {"arc clockwise", {&clockwise, kCurveKindArc}, "path", {}},
      {"elliptical arc clockwise", {&elliptical, kCurveKindArc}, "path", {}},
      {"arc of a whole turn", {&fullTurn, kCurveKindArc}, "path", {}},
      {"turned box", {&box, kCurveKindBox}, "path", {}},
      {"B-spline of degree 1", {&linear, kCurveKindBspline}, "path", {}},
      {"B-spline of degree 2", {&quadratic, kCurveKindBspline}, "path", {}},
      {"B-spline of degree 3", {&cubic, kCurveKindBspline}, "path", {}},
      {"B-spline of degree 5", {&quintic, kCurveKindBspline}, "path", {}},
      {"unclamped B-spline", {&unclamped, kCurveKindBspline}, "path", {}},
      {"complex string", {&slot, kCurveKindComplexString}, "path", {}},
      {"sheared circle", {&circle, kCurveKindEllipse}, "ellipse", shear, true},
      {"mirrored arc", {&counterClockwise, kCurveKindArc}, "path", mirror, true},
      {"mirrored elliptical arc", {&elliptical, kCurveKindArc}, "path", mirror, true},
  };
  for (const ShapeCase& shape : cases) {
    SCOPED_TRACE(shape.name);
    std::ostringstream svg;
    host::WriteCurveSvg(svg, shape.curve, " fill=\"none\"", application->view(),
                        shape.placed ? &shape.placement : nullptr);
    const std::string element = svg.str();
    EXPECT_EQ(Count(element, "\n"), 1u) << element;
    EXPECT_EQ(svg_test::TagOf(element), shape.tag) << element;
    const std::vector<Point2d> drawn = svg_test::SampleShape(element, 256);
    if (drawn.size() < 2) {
      ADD_FAILURE() << "nothing drawn: " << element;
      continue;
    }
    const std::vector<Point2d> curve = CurveInPixels(shape, application->view());
    // Three decimals in the picture, and the cubics that stand in for a
    // quintic's pieces, keep within a fiftieth of a pixel.
    EXPECT_LT(svg_test::FarthestFrom(drawn, curve), 0.02) << element;
    EXPECT_LT(svg_test::FarthestFrom(curve, drawn), 0.02) << element;
  }
  application->Shutdown();
}

}  // namespace
