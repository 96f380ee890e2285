// Placing dimensions: a span's dimension line, an angle's arc and a
// radius's leader through the placement point, kept relative to what they
// measure; the jog point; the texts and display types drawn; the sub-type
// each kind answers; and all of it saved and read back.
#include "host/application/document_file.h"
#include "host/dimensions/dimension_layout.h"
#include "host/elements/iz_transformable.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

// Drives dimensions from outside, over IZDimension and the factory, and checks the result inside,
// through DimensionOf: the stored placement, the labels and the curves. The fixture's helpers draw
// the elements, Made turns one into a dimension, and SetText and the Place calls dress and
// position it. A placement is kept relative to the measured element, so the tests compare offsets,
// directions and differences from a centre, not the points passed in. The save tests address saved
// elements by index, so the order in which a test creates its elements matters.
BSTR Text(const char16_t* text) { return SysAllocString(text); }

class DimensionPlacementTest : public DimensionsTest {
 protected:
  // Takes the factory method as a member pointer, so one helper serves the creators that share
  // this signature; CreateAngleBetween measures two elements and is called directly. The check is
  // EXPECT because a gtest ASSERT cannot stand in a function that returns a value, so after a
  // failure the test goes on with whatever the call left in `made`.
  ComPtr<IUnknown> Made(HRESULT (IZDimensionFactory::*create)(IUnknown*, IUnknown**), IUnknown* element) {
    ComPtr<IUnknown> made;
    EXPECT_EQ((factory_.Get()->*create)(element, made.Out()), S_OK);
    return made;
  }
  // The BSTR is freed as soon as the setter returns, so a setter that merely kept the pointer
  // would leave the dimension with a freed text.
  static void SetText(IUnknown* dimension, HRESULT (IZDimension::*set)(BSTR), const char16_t* text) {
    BSTR value = Text(text);
    EXPECT_EQ((host::QueryPtr<IZDimension>(dimension).Get()->*set)(value), S_OK);
    SysFreeString(value);
  }
  // Keeps the order of Labels(), so comparing the result with a list checks the order of the texts
  // as well as their content.
  static std::vector<std::string> LabelTexts(IUnknown* dimension) {
    std::vector<std::string> texts;
    for (const host::ElementLabel& label : DimensionOf(dimension)->Labels()) texts.push_back(label.text);
    return texts;
  }
};

TEST_F(DimensionPlacementTest, ASpansDimensionLinePassesThroughThePointOnEitherSide) {
  const ComPtr<IUnknown> line = Line({10, 10}, {50, 10});
  const ComPtr<IUnknown> made = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  auto dimension = host::QueryPtr<IZDimension>(made.Get());
  ASSERT_EQ(dimension->PlaceAt(30, 25, 0, 0, 0), S_OK);
  // The offset is the signed distance from the measured line at y = 10 to the given point: 25 - 10
  // = 15 here, and 2 - 10 = -8 for the point below the line further down.
  EXPECT_NEAR(*DimensionOf(made.Get())->placement().offset, 15.0, 1e-9);
  Range2d range{};
  ASSERT_EQ(dimension->GetDimensionRange(&range), S_OK);
  // The range starts at the measured line itself and reaches past the dimension line at 25,
  // because the text above that line counts too.
  EXPECT_NEAR(range.low.y, 10.0, 1e-9);
  EXPECT_GT(range.high.y, 25.0);
  EXPECT_GT(DimensionOf(made.Get())->Labels().at(0).origin.y, 25.0) << "the text stands off the dimension line";

  ASSERT_EQ(dimension->PlaceAt(30, 2, 0, 0, 1), S_OK);
  EXPECT_NEAR(*DimensionOf(made.Get())->placement().offset, -8.0, 1e-9);
  // A label's origin is the lower edge of its text, so the upper edge is the origin plus the text
  // height. Below the line it is this upper edge that must stay clear of the dimension line at y =
  // 2.
  EXPECT_LT(DimensionOf(made.Get())->Labels().at(0).origin.y + host::kDimensionTextHeight, 2.0);
  // The last argument was 1 in the accepted call just before, so it is the 1 in third place that
  // causes the refusal.
  EXPECT_EQ(dimension->PlaceAt(30, 2, 1, 0, 0), E_INVALIDARG) << "the reserved words must be 0";
}

TEST_F(DimensionPlacementTest, ThePlacementFollowsTheMeasuredElement) {
  const ComPtr<IUnknown> line = Line({10, 10}, {50, 10});
  const ComPtr<IUnknown> made = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  ASSERT_EQ(host::QueryPtr<IZDimension>(made.Get())->PlaceAt(30, 25, 0, 0, 0), S_OK);
  const double textBefore = DimensionOf(made.Get())->Labels().at(0).origin.y;
  Matrix2d shift{};
  shift.m[0][0] = shift.m[1][1] = 1.0;
  // With ones on the diagonal, this entry is a pure shift in y: the line moves from y = 10 to y =
  // 15 and keeps its length.
  shift.m[1][2] = 5.0;
  ASSERT_EQ(host::QueryPtr<IZTransformable>(line.Get())->Transform(&shift), S_OK);
  // The new position is taken up by an explicit call after the transform. The offset stays 15
  // while the line is now at 15, so the dimension line goes from 25 to 30 and the text rises by
  // the same 5.
  ASSERT_EQ(DimensionOf(made.Get())->Remeasure(), S_OK);
  EXPECT_NEAR(*DimensionOf(made.Get())->placement().offset, 15.0, 1e-9);
  EXPECT_NEAR(DimensionOf(made.Get())->Labels().at(0).origin.y, textBefore + 5.0, 1e-9);
}

TEST_F(DimensionPlacementTest, AnglesRadiiAndJogPointsArePlaced) {
  const ComPtr<IUnknown> horizontal = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> vertical = Line({0, 0}, {0, 30});
  ComPtr<IUnknown> angle;
  // The lines meet at the origin, which makes (0, 0) the centre of the arc that is placed next.
  ASSERT_EQ(factory_->CreateAngleBetween(horizontal.Get(), PickAt(20, 0), 0, vertical.Get(), PickAt(0, 15), 0,
                                         angle.Out()),
            S_OK);
  // The arc passes through the point, so its radius is the distance from the centre: the root of
  // 12 * 12 + 16 * 16 = 400, which is 20.
  ASSERT_EQ(host::QueryPtr<IZDimension>(angle.Get())->PlaceAt(12, 16, 0, 0, 0), S_OK);
  EXPECT_NEAR(*DimensionOf(angle.Get())->placement().offset, 20.0, 1e-9) << "the arc's radius";

  const ComPtr<IUnknown> circle = Circle({50, 50}, 10);
  const ComPtr<IUnknown> radius = Made(&IZDimensionFactory::CreateRadialDimension, circle.Get());
  auto dimension = host::QueryPtr<IZDimension>(radius.Get());
  ASSERT_EQ(dimension->SetJog(TRUE), S_OK);
  // Seen from the centre (50, 50), the point (50, 80) lies straight up, which is stored as the
  // direction pi / 2.
  ASSERT_EQ(dimension->PlaceJogAt(50, 80, 0, 0, 0), S_OK);
  // The jog point is stored as a difference from the centre: (55, 70) less (50, 50) gives (5, 20),
  // so it would follow the circle if that moved.
  ASSERT_EQ(dimension->PlaceJogPointAt(55, 70, 0, 0, 0), S_OK);
  const host::DimensionPlacement& placed = DimensionOf(radius.Get())->placement();
  EXPECT_NEAR(*placed.direction, kPi / 2, 1e-12);
  EXPECT_NEAR(placed.jogPoint->x, 5.0, 1e-12);
  EXPECT_NEAR(placed.jogPoint->y, 20.0, 1e-12);
  // The top of the range is the jog point's own y of 70 and not the 80 given to PlaceJogAt, which
  // counted as a direction.
  EXPECT_NEAR(DimensionOf(radius.Get())->Range().high.y, 70.0, 1e-6) << "the leader bends at the jog point";
  BOOL jog = FALSE;
  dimension->GetJog(&jog);
  EXPECT_TRUE(jog);
}

// The number depends on the element as well as on the kind of dimension: a diameter is 4 on an arc
// but 5 on a circle, and a linear dimension is 1 on a line but 6 on an arc.
TEST_F(DimensionPlacementTest, EachKindAnswersItsSubType) {
  const ComPtr<IUnknown> line = Line({0, 0}, {10, 0});
  const ComPtr<IUnknown> arc = Arc({0, 0}, 5, 0, kPi / 2);
  const ComPtr<IUnknown> circle = Circle({0, 0}, 5);
  struct Case {
    const char* what;
    HRESULT (IZDimensionFactory::*create)(IUnknown*, IUnknown**);
    // A borrowed pointer; the ComPtrs declared before the table keep the elements alive while the
    // cases run.
    IUnknown* element;
    SHORT subType;
  };
  const Case cases[] = {
      {"a line's length", &IZDimensionFactory::CreateLinearDimension, line.Get(), 1},
      {"a line's angle", &IZDimensionFactory::CreateAngularDimension, line.Get(), 3},
      {"an arc's length", &IZDimensionFactory::CreateLinearDimension, arc.Get(), 6},
      {"an arc's sweep", &IZDimensionFactory::CreateAngularDimension, arc.Get(), 7},
      {"an arc's radius", &IZDimensionFactory::CreateRadialDimension, arc.Get(), 2},
      {"an arc's diameter", &IZDimensionFactory::CreateDiameterDimension, arc.Get(), 4},
      {"a circle's diameter", &IZDimensionFactory::CreateDiameterDimension, circle.Get(), 5},
  };
  for (const Case& each : cases) {
    const ComPtr<IUnknown> made = Made(each.create, each.element);
    // Starts at 0, a number that no case expects, so a call that wrote nothing would fail the
    // comparison.
    SHORT subType = 0;
    ASSERT_EQ(host::QueryPtr<IZDimension>(made.Get())->GetSubType(&subType), S_OK) << each.what;
    EXPECT_EQ(subType, each.subType) << each.what;
  }
}

TEST_F(DimensionPlacementTest, DisplayTypesAndAffixesAreDrawn) {
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  struct Case {
    LONG displayType;
    std::vector<std::string> labels;
    std::size_t frames;  // the box strokes beyond the dimension's own seven curves
  };
  // The line is 40 long with tolerances 0.1 and 0.2. Type 2 shows them as signed texts, while type
  // 4 shows the limits they give, 40 + 0.1 = 40.1 and 40 - 0.2 = 39.8. The prefix is part of the
  // value's own text, whereas "A" and "B" stay labels of their own at the end.
  const Case cases[] = {
      {1, {"2x40", "A", "B"}, 0},
      {2, {"2x40", "+0.1", "-0.2", "A", "B"}, 0},
      {3, {"2x40 H7", "A", "B"}, 0},
      {4, {"2x40.1", "2x39.8", "A", "B"}, 0},
      {5, {"2x40", "A", "B"}, 4},
      {6, {"(2x40)", "A", "B"}, 0},
      {7, {"2x40", "A", "B"}, 8},
  };
  // A fresh dimension gets the same six texts in each case, so the display type alone decides
  // which of them are drawn; type 1 leaves out the tolerances and the class although they are set.
  for (const Case& each : cases) {
    const ComPtr<IUnknown> made = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
    SetText(made.Get(), &IZDimension::SetPrefix, u"2x");
    SetText(made.Get(), &IZDimension::SetSuperfix, u"A");
    SetText(made.Get(), &IZDimension::SetSubfix, u"B");
    SetText(made.Get(), &IZDimension::SetUpperTolerance, u"0.1");
    SetText(made.Get(), &IZDimension::SetLowerTolerance, u"0.2");
    SetText(made.Get(), &IZDimension::SetToleranceClass, u"H7");
    ASSERT_EQ(host::QueryPtr<IZDimension>(made.Get())->SetDisplayType(each.displayType), S_OK);
    EXPECT_EQ(LabelTexts(made.Get()), each.labels) << each.displayType;
    EXPECT_EQ(DimensionOf(made.Get())->Curves().size(), 7u + each.frames) << each.displayType;
  }
  const ComPtr<IUnknown> made = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  // Types 1 to 7 are accepted above; 0 and 8 are the nearest values outside that range.
  for (LONG refused : {0, 8, -1}) {
    EXPECT_EQ(host::QueryPtr<IZDimension>(made.Get())->SetDisplayType(refused), E_INVALIDARG) << refused;
  }
}

// The saved elements come in the order of creation: 0 the line, 1 the plain length, 2 the circle,
// 3 the radius, 4 the placed length. Adding an element before one of these shifts the indices used
// below.
TEST_F(DimensionPlacementTest, PlacementTextsAndDisplayTypeAreSavedAndReadBack) {
  const ComPtr<IUnknown> line = Line({10, 10}, {50, 10});
  const ComPtr<IUnknown> plain = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  const ComPtr<IUnknown> circle = Circle({50, 50}, 10);
  const ComPtr<IUnknown> radius = Made(&IZDimensionFactory::CreateRadialDimension, circle.Get());
  auto dimension = host::QueryPtr<IZDimension>(radius.Get());
  dimension->SetJog(TRUE);
  dimension->PlaceJogAt(50, 80, 0, 0, 0);
  dimension->PlaceJogPointAt(55, 70, 0, 0, 0);
  dimension->SetDisplayType(2);
  SetText(radius.Get(), &IZDimension::SetUpperTolerance, u"0.1");
  SetText(radius.Get(), &IZDimension::SetSubfix, u"typ");
  const ComPtr<IUnknown> length = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  host::QueryPtr<IZDimension>(length.Get())->PlaceAt(30, 25, 0, 0, 0);

  const nlohmann::json saved = host::SaveDocument(document());
  const nlohmann::json& elements = saved["elements"];
  const nlohmann::json& plainGeometry = elements[1]["geometry"];
  // A dimension that was never placed or dressed writes none of these keys, so a missing key has
  // to mean "not set" when the file is read.
  for (const char* key : {"offset", "direction", "jog", "jogPoint", "displayType", "upperTolerance"}) {
    EXPECT_FALSE(plainGeometry.contains(key)) << key << ": today's dimensions are saved as today";
  }
  const nlohmann::json& radiusGeometry = elements[3]["geometry"];
  EXPECT_EQ(radiusGeometry["jog"], true);
  EXPECT_EQ(radiusGeometry["displayType"], 2);
  EXPECT_EQ(radiusGeometry["subfix"], "typ");
  EXPECT_NEAR(radiusGeometry["direction"].get<double>(), kPi / 2, 1e-12);
  // Compared exactly, since 25 - 10 = 15 has no rounding in a double.
  EXPECT_EQ(elements[4]["geometry"]["offset"], 15.0);

  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  // Saving once more after the load compares the whole document, so a field lost in either
  // direction shows up here.
  EXPECT_EQ(host::SaveDocument(document()), saved);

  // Each damaged file starts from the good one and changes a single value. The 9 lies outside the
  // display types that the setter accepts, so the reader has to check the range as well.
  nlohmann::json bad = saved;
  bad["elements"][3]["geometry"]["displayType"] = 9;
  EXPECT_FALSE(host::LoadDocument(document(), bad, &error));
  bad = saved;
  bad["elements"][4]["geometry"]["offset"] = "far";
  EXPECT_FALSE(host::LoadDocument(document(), bad, &error));
}

TEST_F(DimensionPlacementTest, TheFactoryKeepsTheAxisAndAngleOptionForTheNextDimensions) {
  // Both values are set before a dimension exists; the refused calls that follow must leave them
  // standing, as the getters show.
  ASSERT_EQ(factory_->SetAxis(2), S_OK);
  ASSERT_EQ(factory_->SetAngleOption(1), S_OK);
  EXPECT_EQ(factory_->SetAxis(4), E_INVALIDARG);
  EXPECT_EQ(factory_->SetAngleOption(2), E_INVALIDARG);
  LONG axis = 0;
  SHORT option = 0;
  factory_->GetAxis(&axis);
  factory_->GetAngleOption(&option);
  EXPECT_EQ(axis, 2);
  EXPECT_EQ(option, 1);
  const ComPtr<IUnknown> line = Line({0, 0}, {40, 0});
  const ComPtr<IUnknown> first = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  const ComPtr<IUnknown> second = Made(&IZDimensionFactory::CreateLinearDimension, line.Get());
  // Looks at the second dimension because the options must not be used up by the first one made
  // after they were set.
  EXPECT_EQ(DimensionOf(second.Get())->creationOptions(), (host::DimensionCreationOptions{2, 1}));
  const nlohmann::json saved = host::SaveDocument(document());
  // Index 1 is the first dimension, as the line was filed before it.
  EXPECT_EQ(saved["elements"][1]["geometry"]["axis"], 2);
  EXPECT_EQ(saved["elements"][1]["geometry"]["angleOption"], 1);
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document()), saved);
}

}  // namespace
