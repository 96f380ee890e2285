// The modify commands as the user meets them beside the select tool: the
// values the selected elements share on the ribbon, a keyed value written to
// all of them, refused values, the style ribbon of the default command, the
// context menu, and the command following the selection.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "editing/default_modify_command.h"
#include "editing/geom_modify_commands.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/control/control_messages.h"
#include "host/control/dash_style.h"
#include "tests/editing/element_json.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

json Element(int id, const char* kind, json geometry) { return ElementJson(id, kind, std::move(geometry)); }
json Line(int id, double x0, double y0, double x1, double y1) { return LineJson(id, x0, y0, x1, y1); }
json Circle(int id, double x, double y, double radius) { return CircleJson(id, x, y, radius); }
json Arc(int id, double x, double y, double radius, double start, double sweep) {
  return Element(id, "arc", {{"center", {x, y}}, {"radius", radius}, {"sense", "counterclockwise"},
                             {"startAngle", start}, {"sweepAngle", sweep}});
}
json Ellipse(int id, double x, double y, double primary, double secondary, double orientation) {
  return Element(id, "ellipse", {{"center", {x, y}}, {"orientation", orientation}, {"primaryRadius", primary},
                                 {"secondaryRadius", secondary}, {"sense", "counterclockwise"}});
}
json Rectangle(int id, double x, double y, double width, double height, double angle) {
  return Element(id, "rectangle", {{"origin", {x, y}}, {"width", width}, {"height", height}, {"angle", angle}});
}
json Point(int id, double x, double y) { return Element(id, "point", {{"position", {x, y}}}); }
// The value is worked out from the two points, so the entry agrees with the line it names as long
// as that line runs from x0 to x1: 0 and 20 give a value of 20.
json LengthDimension(int id, int line, double x0, double x1, double y) {
  return Element(id, "dimension", {{"driving", false}, {"elements", {line}}, {"measures", "length"},
                                   {"picks", {{x0, y}}}, {"points", {{x0, y}, {x1, y}}}, {"secondFlag", false},
                                   {"value", x1 - x0}});
}

constexpr double kTolerance = 1e-6;
constexpr double kDegree = std::numbers::pi / 180.0;

class ModifyCommandsTest : public PlacementScriptTest {
 protected:
  // The elements loaded, the select tool running.
  void Load(const json& elements) {
    // A failed ASSERT returns from Load alone, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. nextId 100 lies above the ids the tests hand out, so an element
    // made later does not take one of theirs.
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", 100}}, &error))
        << error;
    ASSERT_EQ(Run(std::string(kView) + "run NWArrow2d_Command\n"), "");
  }
  // The document is saved afresh on each call, so a check sees what the document holds and not
  // what a command shows. An unknown id is reported without ending the test and yields a null
  // value.
  json Saved(int id, const char* part) {
    const json saved = host::SaveDocument(application_->document());
    for (const json& element : saved["elements"]) {
      if (element["id"] == id) return element[part];
    }
    ADD_FAILURE() << "no element " << id;
    return {};
  }
  json Geometry(int id) { return Saved(id, "geometry"); }
  json Style(int id) { return Saved(id, "style"); }
  double Length(int id) {
    const json line = Geometry(id);
    return std::hypot(line["end"][0].get<double>() - line["start"][0].get<double>(),
                      line["end"][1].get<double>() - line["start"][1].get<double>());
  }
};

TEST_F(ModifyCommandsTest, TheRibbonShowsTheValuesTheSelectionSharesAndZeroWhereTheyDiffer) {
  const double angle = 30 * kDegree;
  // Makes lines of different lengths in one direction: length 20 from (0, 0) ends near (17.32,
  // 10), so the angle field must agree while the length field must not.
  const auto along = [angle](int id, double y, double length) {
    return Line(id, 0, y, length * std::cos(angle), y + length * std::sin(angle));
  };
  struct Case {
    const char* name;
    json elements;
    const char* selection;
    std::vector<std::pair<int, std::string>> shown;
  };
  // At the tolerance, lengths 10 and 10.000001 agree and show 10.00 mm, while 10 and 10.000002 do
  // not and show 0. An orientation of 0.5 radians shows as 28.65°. Among the rectangles the angle
  // differs at the second and the width at the third, yet the height is compared to the end and
  // shows 10.00 mm.
  const Case cases[] = {
      {"lines of one angle and two lengths", {along(1, 0, 20), along(2, 10, 30)}, "1 2",
       {{1008, "0.00 mm"}, {1009, "30.00°"}}},
      {"lengths that differ by the tolerance agree", {Line(1, 0, 0, 10, 0), Line(2, 0, 5, 10 + kTolerance, 5)}, "1 2",
       {{1008, "10.00 mm"}}},
      {"lengths that differ by more do not", {Line(1, 0, 0, 10, 0), Line(2, 0, 5, 10 + 2 * kTolerance, 5)}, "1 2",
       {{1008, "0.00 mm"}}},
      {"circles of two radii", {Circle(1, 0, 0, 5), Circle(2, 50, 0, 7)}, "1 2", {{1570, "0.00 mm"}, {1571, "0.00 mm"}}},
      {"circles of one radius", {Circle(1, 0, 0, 6), Circle(2, 50, 0, 6)}, "1 2",
       {{1570, "6.00 mm"}, {1571, "12.00 mm"}}},
      {"arcs of one sweep", {Arc(1, 0, 0, 5, 0, std::numbers::pi), Arc(2, 50, 0, 8, 1, std::numbers::pi)}, "1 2",
       {{1172, "0.00 mm"}, {1158, "180.00°"}}},
      {"ellipses of one orientation", {Ellipse(1, 0, 0, 10, 4, 0.5), Ellipse(2, 60, 0, 12, 3, 0.5)}, "1 2",
       {{1572, "0.00 mm"}, {1573, "0.00 mm"}, {1574, "28.65°"}}},
      {"rectangles: a value that differed stops only its own comparison",
       {Rectangle(1, 0, 0, 20, 10, 0), Rectangle(2, 50, 0, 20, 10, 0.3), Rectangle(3, 100, 0, 25, 10, 0)}, "1 2 3",
       {{1567, "10.00 mm"}, {1568, "0.00 mm"}, {1569, "0.00°"}}},
      {"points on one vertical", {Point(1, 3, 1), Point(2, 3, 8)}, "1 2", {{1184, "3.00 mm"}, {1189, "0.00 mm"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Load(c.elements));
    ASSERT_EQ(Run(std::string("select ") + c.selection + "\n"), "");
    for (const auto& [field, text] : c.shown) EXPECT_EQ(FieldText(field), text) << field;
    // The selection is emptied before the next Load replaces the document, so no case begins with
    // elements of the one before still selected.
    ASSERT_EQ(Run("deselect\n"), "");
  }
}

TEST_F(ModifyCommandsTest, AKeyedValueIsWrittenToEverySelectedElement) {
  struct Case {
    const char* name;
    json elements;
    const char* script;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"lines take the length from their starts", {Line(1, 0, 0, 20, 0), Line(2, 0, 10, 0, 40)},
       "select 1 2\nkeyin 1008 40\n",
       [this] {
         EXPECT_NEAR(Length(1), 40, 1e-9);
         EXPECT_NEAR(Length(2), 40, 1e-9);
         // The start is compared exactly, since it is the point that must stay untouched. The
         // lengths come out of a calculation and get a tolerance.
         EXPECT_EQ(Geometry(2)["start"], json({0.0, 10.0}));
       }},
      {"a negative length turns the line round", {Line(1, 10, 0, 30, 0)}, "select 1\nkeyin 1008 -5\n",
       [this] { EXPECT_NEAR(Geometry(1)["end"][0].get<double>(), 5, 1e-9); }},
      {"circles take the radius about their centres", {Circle(1, 0, 0, 2), Circle(2, 50, 0, 3), Circle(3, 90, 0, 9)},
       "select 1 2 3\nkeyin 1570 6\n",
       [this] {
         for (int id : {1, 2, 3}) EXPECT_NEAR(Geometry(id)["radius"].get<double>(), 6, 1e-9) << id;
         EXPECT_EQ(Geometry(2)["center"], json({50.0, 0.0}));
         EXPECT_EQ(FieldText(1571), "12.00 mm");
       }},
      {"a keyed diameter sets the radius", {Circle(1, 0, 0, 5), Circle(2, 50, 0, 7)}, "select 1 2\nkeyin 1571 8\n",
       [this] {
         EXPECT_NEAR(Geometry(2)["radius"].get<double>(), 4, 1e-9);
         EXPECT_EQ(FieldText(1570), "4.00 mm");
       }},
      {"arcs take the sweep from their starts", {Arc(1, 0, 0, 5, 0.5, 1), Arc(2, 50, 0, 8, 2, 2)},
       "select 1 2\nkeyin 1158 90\n",
       [this] {
         EXPECT_NEAR(Geometry(1)["sweepAngle"].get<double>(), std::numbers::pi / 2, 1e-9);
         EXPECT_NEAR(Geometry(2)["sweepAngle"].get<double>(), std::numbers::pi / 2, 1e-9);
         EXPECT_NEAR(Geometry(2)["startAngle"].get<double>(), 2, 1e-9);
       }},
      {"ellipses change only the keyed radius", {Ellipse(1, 0, 0, 10, 4, 0.5), Ellipse(2, 60, 0, 12, 3, 0.5)},
       "select 1 2\nkeyin 1573 4\n",
       [this] {
         // The second ellipse came with a secondary radius of 3, so it is the one that shows the
         // write; the first had 4 already.
         EXPECT_NEAR(Geometry(2)["secondaryRadius"].get<double>(), 4, 1e-9);
         EXPECT_NEAR(Geometry(2)["primaryRadius"].get<double>(), 12, 1e-9);
       }},
      {"points move to the keyed y", {Point(1, 3, 1), Point(2, 3, 8)}, "select 1 2\nkeyin 1189 5\n",
       [this] {
         EXPECT_EQ(Geometry(1)["position"], json({3.0, 5.0}));
         EXPECT_EQ(Geometry(2)["position"], json({3.0, 5.0}));
       }},
      {"rectangles take the width", {Rectangle(1, 0, 0, 20, 10, 0), Rectangle(2, 50, 0, 30, 10, 0.3)},
       "select 1 2\nkeyin 1568 12\n",
       [this] { EXPECT_NEAR(Geometry(2)["width"].get<double>(), 12, 1e-9); }},
      {"a boundary keeps its entries and changes nothing",
       json::array({Element(1, "boundary", {{"fill", {2, 2}},
                                           {"loops", {{{{"kind", "line"}, {"start", {0, 0}}, {"end", {10, 0}}},
                                                       {{"kind", "line"}, {"start", {10, 0}}, {"end", {0, 10}}},
                                                       {{"kind", "line"}, {"start", {0, 10}}, {"end", {0, 0}}}}}}})}),
       "select 1\nkeyin 1586 3\n",
       [this] {
         EXPECT_EQ(Geometry(1)["fill"], json({2.0, 2.0}));
         EXPECT_EQ(FieldText(1586), "3.00 mm");
       }},
      {"a withdrawn value shows 0 and changes nothing", {Circle(1, 0, 0, 5)}, "select 1\nwithdraw 1570\n",
       [this] {
         // Withdrawing is not the same as keying a 0, which a circle refuses with a beep: both
         // fields go to 0 while the radius stays at 5.
         EXPECT_NEAR(Geometry(1)["radius"].get<double>(), 5, 1e-12);
         EXPECT_EQ(FieldText(1570), "0.00 mm");
         EXPECT_EQ(FieldText(1571), "0.00 mm");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Load(c.elements));
    ASSERT_EQ(Run(c.script), "");
    c.check();
    ASSERT_EQ(Run("deselect\n"), "");
  }
}

// A value no selected element can take beeps, the field shows what it
// showed, and no element changes.
TEST_F(ModifyCommandsTest, AValueNoElementCanTakeIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    json element;
    int field;
    const char* keyed;
    const char* shownAfter;
  };
  // The texts expected afterwards are the values from before the entry: a radius of 5 gives a
  // diameter of 10.00 mm, and a sweep of 1 radian gives 57.30°. The sign is judged by the field: a
  // line takes a negative length and turns round, while a negative diameter or semi-axis is
  // refused.
  const Case cases[] = {
      {"a line length of 0", Line(1, 0, 0, 20, 0), 1008, "0", "20.00 mm"},
      {"a radius of 0", Circle(1, 0, 0, 5), 1570, "0", "5.00 mm"},
      {"a negative diameter", Circle(1, 0, 0, 5), 1571, "-4", "10.00 mm"},
      {"a negative semi-axis", Ellipse(1, 0, 0, 10, 4, 0), 1572, "-3", "10.00 mm"},
      {"a rectangle height of 0", Rectangle(1, 0, 0, 20, 10, 0), 1567, "0", "10.00 mm"},
      {"a sweep beyond a full turn", Arc(1, 0, 0, 5, 0, 1), 1158, "400", "57.30°"},
      {"a sweep of 0", Arc(1, 0, 0, 5, 0, 1), 1158, "0", "57.30°"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Load(json::array({c.element})));
    ASSERT_EQ(Run("select 1\n"), "");
    const json before = Geometry(1);
    // Clears what loading and selecting may have recorded, so that the single beep compared below
    // comes from the keyed value.
    trace_.Clear();
    ASSERT_EQ(Run("keyin " + std::to_string(c.field) + " " + c.keyed + "\n"), "");
    EXPECT_EQ(trace_.TextsOf("beep"), std::vector<std::string>{"0xFFFFFFFF"});
    EXPECT_EQ(FieldText(c.field), c.shownAfter);
    EXPECT_EQ(Geometry(1), before);
    ASSERT_EQ(Run("deselect\n"), "");
  }
}

TEST_F(ModifyCommandsTest, TheDefaultCommandRestylesMixedKindsAndShowsNoStyleRibbonWithADimension) {
  ASSERT_NO_FATAL_FAILURE(Load({Line(1, 0, 0, 20, 0), Line(2, 0, 20, 20, 20), Circle(3, 60, 0, 5),
                                LengthDimension(4, 1, 0, 20, -10)}));
  ASSERT_EQ(Run("select 1 2 3\nchoose 1152 255,0,0\n"), "");
  // The colour is stored with red in the low byte: 255,0,0 becomes 255, and the 0,0,255 chosen
  // further down becomes 0xFF0000.
  for (int id : {1, 2, 3}) EXPECT_EQ(Style(id)["color"], 255) << id;
  // One dimension takes the style ribbon away from the whole selection, the line in it included,
  // so the green is refused before it reaches any element.
  EXPECT_EQ(Run("select 1 4\nchoose 1152 0,255,0\n"), "no ribbon shown has a control 1152");
  // A later selection without the dimension gets the style ribbon back.
  ASSERT_EQ(Run("select 2 3\nchoose 1152 0,0,255\n"), "");
  EXPECT_EQ(Style(3)["color"], 0xFF0000);
  EXPECT_EQ(Style(1)["color"], 255);
}

TEST_F(ModifyCommandsTest, TheBoundaryFillGivesEachSelectedBoundaryAFillOfItsOwn) {
  // The corners are (x, 0), (x + 10, 0) and (x, 10), and the fill point (x + 2, 2) lies inside
  // them. The offsets 0 and 40 keep the two triangles apart.
  const auto triangle = [](int id, double x) {
    return Element(id, "boundary",
                   {{"fill", {x + 2, 2}},
                    {"loops", {{{{"kind", "line"}, {"start", {x, 0}}, {"end", {x + 10, 0}}},
                                {{"kind", "line"}, {"start", {x + 10, 0}}, {"end", {x, 10}}},
                                {{"kind", "line"}, {"start", {x, 10}}, {"end", {x, 0}}}}}}});
  };
  ASSERT_NO_FATAL_FAILURE(Load({triangle(1, 0), triangle(2, 40), Line(3, 0, 40, 20, 40)}));
  const std::size_t filed = application_->document().filed().size();
  ASSERT_EQ(Run("select 1 2\nchoose 1639 255,0,0\n"), "");
  for (int id : {1, 2}) EXPECT_EQ(Style(id)["fill"], 255) << id;
  EXPECT_EQ(application_->document().filed().size(), filed + 2) << "one fill symbology a boundary";
  // The first boundary's filing fails: the loop stops there and the second keeps its fill.
  host::FailCall("IZFillSymbology::Set", E_OUTOFMEMORY);
  ASSERT_EQ(Run("choose 1639 0,255,0\n"), "");
  EXPECT_EQ(Style(1)["fill"], 255);
  EXPECT_EQ(Style(2)["fill"], 255);
  ASSERT_EQ(Run("choose 1639 0,0,255\n"), "");
  for (int id : {1, 2}) EXPECT_EQ(Style(id)["fill"], 0xFF0000) << id;
  // A line's style ribbon offers no fill.
  EXPECT_EQ(Run("select 3\nchoose 1639 255,0,0\n"), "no ribbon shown has a control 1639");
  EXPECT_FALSE(Style(3).contains("fill"));
}

TEST_F(ModifyCommandsTest, ChooseRefusesWhatTheControlDoesNotOffer) {
  ASSERT_NO_FATAL_FAILURE(Load({Line(1, 0, 0, 20, 0), Circle(2, 60, 0, 5)}));
  ASSERT_EQ(Run("select 1 2\n"), "");
  EXPECT_EQ(Run("choose 1152 256,0,0\n"), "control 1152 takes a colour as R,G,B (0 to 255 each)");
  EXPECT_EQ(Run("choose 1152 red\n"), "control 1152 takes a colour as R,G,B (0 to 255 each)");
  EXPECT_EQ(Run("choose 1137 99\n"), "control 1137 offers no entry '99' (an index from 0)");
  EXPECT_EQ(Style(1)["color"], 0);
  // The index counts from 0, so 4 picks the fifth entry, which is the width of 0.5.
  ASSERT_EQ(Run("choose 1137 4\n"), "");
  EXPECT_EQ(Style(2)["width"], 0.5);
  EXPECT_EQ(Run("choose 1129 99\n"), "control 1129 offers no entry '99' (an index from 0)");
  ASSERT_EQ(Run("choose 1129 2\n"), "");
  for (int id : {1, 2}) EXPECT_EQ(Style(id)["dash"], StandardDashStyles()[2].type) << "the line style is taken too";
}

TEST_F(ModifyCommandsTest, ARightClickOffersTheKindsSubmenuAndNoneOnABoundary) {
  ASSERT_NO_FATAL_FAILURE(Load(json::array({Line(1, 0, 0, 40, 0)})));
  // The click selects the line first, so the right click meets a modify command that is already
  // running and can put up its menu.
  ASSERT_EQ(Run("move 20 0\nclick 20 0\nrclick 20 0\n"), "");
  EXPECT_EQ(trace_.TextsOf("menu"), std::vector<std::string>{"8002/5"});
  json boundary = Element(1, "boundary", {{"fill", {2, 2}},
                                          {"loops", {{{{"kind", "line"}, {"start", {0, 0}}, {"end", {10, 0}}},
                                                      {{"kind", "line"}, {"start", {10, 0}}, {"end", {0, 10}}},
                                                      {{"kind", "line"}, {"start", {0, 10}}, {"end", {0, 0}}}}}}});
  ASSERT_NO_FATAL_FAILURE(Load(json::array({boundary})));
  // Without this the menu from the line's right click would still be in the trace, and the check
  // for an empty list would fail.
  trace_.Clear();
  ASSERT_EQ(Run("select 1\nrclick 5 0\n"), "");
  EXPECT_TRUE(trace_.TextsOf("menu").empty());
  // The default command of mixed kinds is no geometry command.
  auto* command = new SkModDefaultCmd;
  ASSERT_EQ(command->Initialize(application_->document().Unknown(), application_->view().Unknown(), nullptr), S_OK);
  ASSERT_EQ(command->Activate(3), S_OK);
  LRESULT answer = 0;
  command->WindowMessage(&application_->document(), &application_->view(), WM_RBUTTONUP, 0, MAKELPARAM(10, 10),
                         &answer);
  EXPECT_TRUE(trace_.TextsOf("menu").empty());
  command->Deactivate(3);
  command->CommandInterface()->Release();
}

TEST_F(ModifyCommandsTest, TheFieldsFollowAHandleDragOfTheOneSelectedLine) {
  ASSERT_NO_FATAL_FAILURE(Load(json::array({Line(1, 0, 0, 40, 0)})));
  // The click at (20, 0) selects the line, the press at (40, 0) takes the handle at its end, and
  // the button is still down when the field is read. The start stays at 0, so the move to 60 gives
  // a length of 60.
  ASSERT_EQ(Run("move 20 0\nclick 20 0\ndown 40 0\nmove 50 0\nmove 60 0\n"), "");
  EXPECT_EQ(FieldText(1008), "60.00 mm") << "while the handle is dragged";
  ASSERT_EQ(Run("up 60 0\n"), "");
  EXPECT_NEAR(Length(1), 60, 1e-9);
  EXPECT_EQ(FieldText(1008), "60.00 mm");
}

TEST_F(ModifyCommandsTest, TheModifyCommandFollowsTheSelection) {
  ASSERT_NO_FATAL_FAILURE(Load({Line(1, 0, 0, 40, 0), Line(2, 0, 50, 30, 50), Circle(3, 100, 100, 10)}));
  ASSERT_EQ(Run("move 20 0\nclick 20 0\n"), "");
  EXPECT_EQ(FieldText(1008), "40.00 mm");
  ASSERT_EQ(Run("move 15 50\nclick 15 50\n"), "");
  EXPECT_EQ(FieldText(1008), "30.00 mm") << "the line command shows the second line";
  // (110, 100) lies on the circle of radius 10 about (100, 100), so the click selects it, and the
  // keyed 7 goes to the circle's ribbon instead of the line's.
  ASSERT_EQ(Run("move 110 100\nclick 110 100\nkeyin 1570 7\n"), "");
  EXPECT_NEAR(Geometry(3)["radius"].get<double>(), 7, 1e-9);
  ASSERT_EQ(Run("key ESC\n"), "");
  EXPECT_EQ(Run("keyin 1570 5\n"), "no ribbon shown has a field 1570");
}

// The point command announces each change before its setter, as the others
// do, so that what is connected to the point follows it.
TEST_F(ModifyCommandsTest, ALineConnectedToAPointFollowsAKeyedCoordinate) {
  std::string error;
  // Key point 0 of the line is its start, laid on the point at (3, 1). Load takes elements and no
  // relations, so the document is loaded here directly and the select tool is started afterwards.
  const json connection = {{"kind", "keyPointConnection"},
                           {"operands", {{{"element", 2}, {"keyPoint", 0}}, {{"element", 1}, {"keyPoint", 0}}}}};
  ASSERT_TRUE(host::LoadDocument(application_->document(),
                                 {{"format", "sketch-document/1"},
                                  {"elements", {Point(1, 3, 1), Line(2, 3, 1, 20, 1)}},
                                  {"relations", {connection}},
                                  {"nextId", 3}},
                                 &error))
      << error;
  ASSERT_EQ(Run(std::string(kView) + "run NWArrow2d_Command\nselect 1\nkeyin 1189 5\n"), "");
  EXPECT_EQ(Geometry(1)["position"], json({3.0, 5.0}));
  EXPECT_NEAR(Geometry(2)["start"][1].get<double>(), 5, 1e-9);
}

// The master service command hands a running command the new selection
// before it switches to the one of the new kind.
TEST_F(ModifyCommandsTest, ALoadWhoseFirstElementIsOfAnotherKindShowsNoEarlierValues) {
  ASSERT_NO_FATAL_FAILURE(Load({Line(1, 0, 0, 20, 0), Circle(2, 60, 0, 5)}));
  // A command of the test's own that is not activated: LoadFromSelection is called by hand and its
  // values are read straight from it, whichever command the select tool runs meanwhile.
  auto* command = new SkModLineCmd;
  ASSERT_EQ(command->Initialize(application_->document().Unknown(), application_->view().Unknown(), nullptr), S_OK);
  ASSERT_EQ(Run("select 1\n"), "");
  EXPECT_EQ(command->LoadFromSelection(), S_OK);
  EXPECT_EQ(command->ValueOf(1008), 20);
  // The order matters: with the circle first, the scan stops before it reaches the line, and the
  // 20 loaded earlier must be gone and not left standing.
  ASSERT_EQ(Run("select 2 1\n"), "");
  EXPECT_EQ(command->LoadFromSelection(), 1) << "the scan stops at the circle";
  EXPECT_EQ(command->ValueOf(1008), 0);
  command->CommandInterface()->Release();
}

// Before, a failure while writing was swallowed by the recompute's answer
// and left the select tool's handles hidden.
TEST_F(ModifyCommandsTest, AWriteThatFailsIsAnsweredAfterTheRecompute) {
  std::string error;
  // Loaded directly and not through Load, which would also start the select tool, with a modify
  // command of its own beside the one made here.
  ASSERT_TRUE(host::LoadDocument(application_->document(),
                                 {{"format", "sketch-document/1"},
                                  {"elements", {Line(1, 0, 0, 20, 0), Line(2, 0, 10, 30, 10)}},
                                  {"nextId", 3}},
                                 &error));
  auto* command = new SkModLineCmd;
  ASSERT_EQ(command->Initialize(application_->document().Unknown(), application_->view().Unknown(), nullptr), S_OK);
  ASSERT_EQ(Run(std::string(kView) + "select 1 2\n"), "");
  ASSERT_EQ(command->Activate(3), S_OK);
  // An entry that works comes first. It shows that the command is joined to the ribbon and the
  // selection, so that the failure further down can be put down to the injected one.
  ASSERT_EQ(Run("keyin 1008 25\n"), "");
  EXPECT_NEAR(Length(2), 25, 1e-9);
  host::FailCall("MarkAssocObjectModified", E_FAIL);
  // Two results come back. The HRESULT says that the message was handled and stays S_OK, while the
  // outcome of the write travels in the LRESULT. That is cast down because E_FAIL is a 32-bit code
  // and an LRESULT may be wider.
  LRESULT answer = 0;
  ASSERT_EQ(command->WindowMessage(&application_->document(), &application_->view(), ZM_VALUE_ENTERED, 1008, 0,
                                   &answer),
            S_OK);
  EXPECT_EQ(static_cast<HRESULT>(answer), E_FAIL);
  // Cleared before Deactivate, so that the command stops without the injected failure and none is
  // left over for a later test.
  host::ClearInjectedFailures();
  command->Deactivate(3);
  command->CommandInterface()->Release();
}

}  // namespace
