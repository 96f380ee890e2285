// Pictures of documents: each element drawn once, in its own colour, where
// the view shows it.
#include "host/render/svg_document.h"

#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"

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

}  // namespace
