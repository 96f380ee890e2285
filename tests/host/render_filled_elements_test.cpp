// Elements with a filled inside: a boundary with a hole and a closed element
// drawn with their fill colour inside and their outline on top, in the
// raster and the SVG, where the hole stays empty by the even-odd rule.
#include <gtest/gtest.h>

#include <string>

#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/boundary_element.h"
#include "host/elements/circle_element.h"
#include "host/render/svg_document.h"
#include "host/styles/fill_style.h"
#include "tests/host/render_fixture.h"

namespace {

using namespace render_test;

constexpr COLORREF kBlue = RGB(0, 0, 255);

// The view is 100 x 80 pixels of half a millimetre: world (x, y) is pixel
// (2x, 80 - 2y).
class RenderFilledElementsTest : public RenderViewTest {
 protected:
  ComPtr<host::FillSymbologyStyle> Fill() {
    auto fill = host::FillSymbologyStyle::Create();
    fill->SetColour(kBlue);
    return fill;
  }
  // The square (5, 5)-(35, 35) with a hole of radius 5 at (20, 20).
  ComPtr<host::BoundaryElement> FiledBoundaryWithAHole() {
    TypedCurve2dList loops[2]{};
    EXPECT_EQ(AllocTypedCurve2dListData(&loops[0], 4), 0);
    EXPECT_EQ(AllocTypedCurve2dListData(&loops[1], 1), 0);
    const Point2d corners[] = {{5, 5}, {35, 5}, {35, 35}, {5, 35}};
    for (int i = 0; i < 4; ++i) {
      loops[0].curves[i] = host::MakeFlatCurve(Segment(corners[i], corners[(i + 1) % 4]), kCurveKindLine).Release();
    }
    Ellipse2d hole{};
    CreateEllipse2d(&hole, {20, 20}, 10, 10, 0.0);
    loops[1].curves[0] = host::MakeFlatCurve(hole, kCurveKindEllipse).Release();
    auto boundary = host::BoundaryElement::Create();
    const Boundary2dGeometry geometry{loops, 2, 8.0, 20.0};
    EXPECT_EQ(boundary->SetGeometry(&geometry), S_OK);
    for (TypedCurve2dList& loop : loops) FreeTypedCurve2dList(&loop);
    EXPECT_EQ(application_->document().AddObject(boundary->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return boundary;
  }
};

TEST_F(RenderFilledElementsTest, ABoundaryIsFilledAroundItsHoleUnderItsOutline) {
  auto boundary = FiledBoundaryWithAHole();
  viewSet().Paint(view());
  EXPECT_EQ(PixelAt(16, 40), kWhite) << "no fill before the style";
  ASSERT_EQ(Fill()->AddUser(boundary->Unknown()), S_OK);
  viewSet().Paint(view());
  struct Case {
    const char* meaning;
    int x;
    int y;
    COLORREF colour;
  };
  const Case cases[] = {
      {"between the side and the hole", 16, 40, kBlue},
      {"near a corner inside", 12, 68, kBlue},
      {"the hole's middle", 40, 40, kWhite},
      {"just inside the hole", 40, 33, kWhite},
      {"outside the square", 4, 40, kWhite},
      {"the outline", 10, 40, kBlack},
      {"the hole's outline", 40, 30, kBlack},
  };
  for (const Case& each : cases) EXPECT_EQ(PixelAt(each.x, each.y), each.colour) << each.meaning;
}

TEST_F(RenderFilledElementsTest, TheSvgFillsByTheEvenOddRuleUnderTheOutline) {
  auto boundary = FiledBoundaryWithAHole();
  auto circle = host::CircleElement::Create();
  circle->SetCenter(45, 35);
  circle->SetRadius(2);
  ASSERT_EQ(application_->document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr), S_OK);
  const std::string plain = host::DrawDocumentSvg(application_->document(), view());
  EXPECT_EQ(plain.find("evenodd"), std::string::npos);
  ASSERT_EQ(Fill()->AddUser(boundary->Unknown()), S_OK);
  ASSERT_EQ(Fill()->AddUser(circle->Unknown()), S_OK);
  const std::string svg = host::DrawDocumentSvg(application_->document(), view());
  // One closed subpath a loop: the square's sides end to end, then the hole.
  const std::string square = "M 10.000 70.000 L 70.000 70.000 L 70.000 10.000 L 10.000 10.000 L 10.000 70.000 Z";
  const std::size_t fill = svg.find("<path d=\"" + square + " M ");
  ASSERT_NE(fill, std::string::npos) << svg;
  const std::size_t end = svg.find("/>", fill);
  EXPECT_NE(svg.substr(fill, end - fill).find("fill-rule=\"evenodd\" fill=\"#0000ff\" stroke=\"none\""),
            std::string::npos)
      << svg;
  EXPECT_LT(fill, svg.find("<line", fill)) << "the outline comes after the fill";
  EXPECT_NE(svg.find("fill=\"#0000ff\"", svg.find("element-" + std::to_string(circle->id()))), std::string::npos);
}

}  // namespace
