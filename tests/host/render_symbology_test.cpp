// Symbologies of temporary graphics: the objects served by class identifier,
// what they accept, and how the view draws with them: boxes filled by the
// fill symbology, lines dashed by a pixel dash, in the raster and the SVG.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/comkit/create_instance.h"
#include "host/render/svg_document.h"
#include "host/render/symbology_objects.h"
#include "host/styles/iz_line_style.h"
#include "tests/host/create_by_class.h"
#include "tests/host/render_fixture.h"

namespace {

using namespace render_test;

// Builds pixel dashes, line symbologies and fill symbologies, checks which values they accept and
// what LookOf reads from them, then draws with them. The drawing tests hang a symbology on a
// TestList, then paint and read single pixels, or search the SVG text. The list does not count its
// symbology, so the test's own pointer must stay alive until the list is removed or given another.
DashPatternRecord PixelDashRecord(const double* lengths, LONG count) {
  return DashPatternRecord{host::kPixelDashKind, count, lengths, 0, 0.0};
}

class RenderSymbologyTest : public RenderViewTest {
 protected:
  // The local dash pointer ends with this function, so the line symbology has to keep the dash
  // alive for the tests that read or draw it later.
  ComPtr<IZLineSymbology> DashedLine(const double* lengths, LONG count) {
    auto dash = CreateByClass<IZColor>(host::kPixelDashClass);
    const DashPatternRecord record = PixelDashRecord(lengths, count);
    EXPECT_EQ(dash->Set(&record), S_OK);
    auto line = CreateByClass<IZLineSymbology>(host::kDisplayLineSymbologyClass);
    EXPECT_EQ(line->SetDash(dash.Get()), S_OK);
    return line;
  }
  static Box2d Square(Point2d low, Point2d high) {
    Box2d box{};
    CreateBox2dFromCorners(&box, low, high);
    return box;
  }
};

TEST_F(RenderSymbologyTest, APixelDashTakesOnlyDrawableLengthsOfItsOwnKind) {
  struct Case {
    const char* meaning;
    LONG kind;
    std::vector<double> lengths;
    HRESULT expected;
  };
  const double inf = INFINITY;
  const Case cases[] = {
      {"a gap then a dash", host::kPixelDashKind, {-7.0, 7.0}, S_OK},
      {"one dash is a solid line", host::kPixelDashKind, {3.0}, S_OK},
      {"the line style kind is another record", kLineStyleValueKind, {-7.0, 7.0}, E_INVALIDARG},
      {"no lengths", host::kPixelDashKind, {}, E_INVALIDARG},
      {"a zero length", host::kPixelDashKind, {4.0, 0.0}, E_INVALIDARG},
      {"nothing drawn", host::kPixelDashKind, {-4.0, -2.0}, E_INVALIDARG},
      {"an endless length", host::kPixelDashKind, {inf, -2.0}, E_INVALIDARG},
      {"more lengths than a pattern holds", host::kPixelDashKind, {1, -1, 1, -1, 1, -1, 1}, E_INVALIDARG},
  };
  for (const Case& test : cases) {
    // A new dash for each case, so that lengths left by an accepted record cannot blur the check
    // after a refusal.
    auto dash = host::PixelDash::Create();
    const DashPatternRecord record{test.kind, static_cast<LONG>(test.lengths.size()),
                                   test.lengths.empty() ? nullptr : test.lengths.data(), 0, 0.0};
    EXPECT_EQ(dash->Set(&record), test.expected) << test.meaning;
    // A refused record leaves the dash without lengths.
    EXPECT_EQ(dash->Lengths().size(), test.expected == S_OK ? test.lengths.size() : 0u) << test.meaning;
  }
  EXPECT_EQ(host::PixelDash::Create()->Set(nullptr), E_POINTER);
}

TEST_F(RenderSymbologyTest, SymbologiesStandAloneAndGiveTheirLook) {
  const double lengths[] = {-7.0, 7.0};
  auto line = DashedLine(lengths, 2);
  EXPECT_EQ(line->SetValueKind(kLineStyleValueKind), S_OK);
  EXPECT_EQ(line->SetValueKind(13), E_INVALIDARG);
  EXPECT_EQ(line->SetWidth(-1.0), E_INVALIDARG);
  ASSERT_EQ(line->SetWidth(2.0), S_OK);
  ASSERT_EQ(line->SetColour(RGB(1, 2, 3)), S_OK);
  // LookOf is given the IZSymbology interface here and other interfaces below, and has to find the
  // look from each.
  host::SymbologyLook look = host::LookOf(QueryPtr<IZSymbology>(line.Get()).Get());
  EXPECT_EQ(look.colour, RGB(1, 2, 3));
  EXPECT_EQ(look.width, 2.0);
  EXPECT_FALSE(look.filled);
  ASSERT_EQ(look.dash.size(), 2u);
  EXPECT_EQ(look.dash[0], -7.0);
  EXPECT_EQ(line->SetDash(line.Get()), E_INVALIDARG) << "only a pixel dash dashes a line";
  // Null takes the dash away, and the look then has no lengths.
  ASSERT_EQ(line->SetDash(nullptr), S_OK);
  EXPECT_TRUE(host::LookOf(line.Get()).dash.empty());

  auto fill = CreateByClass<IZFillSymbology>(host::kDisplayFillSymbologyClass);
  ASSERT_EQ(fill->SetColour(RGB(9, 8, 7)), S_OK);
  EXPECT_EQ(fill->SetValueKind(kLineStyleValueKind), S_OK);
  look = host::LookOf(fill.Get());
  EXPECT_TRUE(look.filled);
  EXPECT_EQ(look.colour, RGB(9, 8, 7));

  ComPtr<IZSymbology> standalone = QueryPtr<IZSymbology>(fill.Get());
  ComPtr<IUnknown> parent;
  // Having no parent is an answer, not an error: S_FALSE with the pointer left empty.
  EXPECT_EQ(standalone->Get(parent.Out()), S_FALSE);
  EXPECT_FALSE(parent);
  // A fill symbology that stands alone does not copy from a line symbology.
  EXPECT_EQ(standalone->SetFrom(line.Get()), E_FAIL);
  // No symbology at all reads as a plain black, unfilled look.
  look = host::LookOf(nullptr);
  EXPECT_EQ(look.colour, kBlack);
  EXPECT_FALSE(look.filled);
}

TEST_F(RenderSymbologyTest, AFillSymbologyFillsABoxAndWithoutOneOnlyTheOutlineShows) {
  auto fill = CreateByClass<IZFillSymbology>(host::kDisplayFillSymbologyClass);
  auto list = TestList::Create(&viewSet());
  list->boxes.push_back(Square({10, 10}, {20, 20}));  // pixels 20..40 across, rows 40..60
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  viewSet().Paint(view());
  // Column 20 is the square's left side, column 30 its middle, and column 41 the first beyond its
  // right side at 40.
  EXPECT_EQ(PixelAt(20, 50), kBlack);
  EXPECT_EQ(PixelAt(30, 50), kWhite) << "an outlined square";
  list->symbology = fill.Get();
  viewSet().Paint(view());
  EXPECT_EQ(PixelAt(20, 50), kBlack);
  EXPECT_EQ(PixelAt(30, 50), kBlack) << "a filled square, in the colour the record gives";
  EXPECT_EQ(PixelAt(41, 50), kWhite);
  list->colourGiven = true;
  list->colour = kHighlight;
  viewSet().RemoveDisplayList(list->Unknown());
  // Zero makes UpdateGraphicSet create a new set, the one place where it passes the colour on. The
  // list is removed before this because Detach names the old set by its id.
  list->setId = 0;
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  viewSet().Paint(view());
  // The set's colour wins over the black that Draw puts in the box's override.
  EXPECT_EQ(PixelAt(30, 50), kHighlight) << "the set's colour fills too";
  viewSet().RemoveDisplayList(list->Unknown());
}

TEST_F(RenderSymbologyTest, APixelDashLeavesGapsAlongTheLineFromItsStart) {
  const double lengths[] = {-7.0, 7.0};
  auto dashed = DashedLine(lengths, 2);
  auto list = TestList::Create(&viewSet());
  list->symbology = dashed.Get();
  list->lines.push_back(Line2d{});
  CreateLine2dFromPoints(&list->lines.back(), {0, 20}, {50, 20});  // row 40, pixels 0 to 100
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  viewSet().Paint(view());
  std::string seen;
  for (int x = 0; x < 30; ++x) seen += PixelAt(x, 40) == kBlack ? '#' : '.';
  // Pixels 0 to 6 stay white and 7 to 14 are drawn, eight because both ends of a dash are; the
  // next dash starts at 7 + 14 = 21 and runs to 28.
  EXPECT_EQ(seen, ".......########......########.") << "gap first, then dash, fourteen pixels a period";

  const double tiny[] = {1e-12, -1e-12};
  auto solid = DashedLine(tiny, 2);
  list->symbology = solid.Get();
  viewSet().Paint(view());
  // Pixels 0, 3 and 18 lay in gaps of the seven-pixel dash, so black there shows the pattern is
  // gone.
  for (int x : {0, 3, 10, 18}) EXPECT_EQ(PixelAt(x, 40), kBlack) << "a pattern shorter than a pixel draws solid";
  list->symbology = dashed.Get();

  const std::string svg = host::DrawDocumentSvg(application_->document(), view());
  EXPECT_NE(svg.find("stroke-dasharray=\"0 7 7\""), std::string::npos) << svg;
  auto fill = CreateByClass<IZFillSymbology>(host::kDisplayFillSymbologyClass);
  list->symbology = fill.Get();
  list->lines.clear();
  list->boxes.push_back(Square({10, 10}, {20, 20}));
  // No paint comes between the new contents and this call, so the SVG has to come from the list's
  // fields as they stand now.
  const std::string filled = host::DrawDocumentSvg(application_->document(), view());
  EXPECT_NE(filled.find("fill=\"#000000\" stroke=\"#000000\""), std::string::npos) << filled;
  viewSet().RemoveDisplayList(list->Unknown());
}

}  // namespace
