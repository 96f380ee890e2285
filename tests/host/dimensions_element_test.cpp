// The dimension element: it follows the elements it measures through the
// association engine, shows its texts, and is saved and loaded with its
// measurement, flags and texts.
#include "host/dimensions/dimension_element.h"

#include "host/application/document_file.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/render/svg_document.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

// The caller owns the returned string and must free it with SysFreeString.
BSTR Text(const char16_t* text) { return SysAllocString(text); }

// Takes over the string and frees it, so a BSTR can be passed here only once; the tests fetch the
// display text anew before each call.
std::string Utf8(BSTR text) {
  std::string result = platform::Utf16ToUtf8(std::u16string_view(text, SysStringLen(text)));
  SysFreeString(text);
  return result;
}

TEST_F(DimensionsTest, ALengthFollowsItsLineAfterARecompute) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  ComPtr<IUnknown> dimension;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), dimension.Out()), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  ASSERT_EQ(host::QueryPtr<IZLine2d>(line.Get())->SetEndPoint(0, 40), S_OK);
  // Moving the end does not announce itself to the associations here; the mark tells the recompute
  // that the line changed.
  ASSERT_EQ(MarkAssocObjectModified(line.Get(), nullptr), S_OK);
  EXPECT_NEAR(ValueOf(dimension.Get()), 30, 1e-9) << "only a recompute measures again";
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_NEAR(ValueOf(dimension.Get()), 40, 1e-9);
  // A whole value is shown without decimals.
  EXPECT_EQ(DimensionOf(dimension.Get())->DisplayText(), "40");
}

TEST_F(DimensionsTest, AMeasurementTheElementsNoLongerGiveKeepsTheLastOne) {
  const ComPtr<IUnknown> floor = Line({0, 0}, {10, 0});
  const ComPtr<IUnknown> ceiling = Line({0, 5}, {10, 5});
  ComPtr<IUnknown> dimension;
  // The 0 after each pick measures to the line itself, not to one of its key points, so the result
  // is the 5 between two parallel lines.
  ASSERT_EQ(factory_->CreateDistanceBetween(floor.Get(), PickAt(5, 0), 0, ceiling.Get(), PickAt(5, 5), 0,
                                            dimension.Out()),
            S_OK);
  // The ceiling now runs from (0, 5) to (10, 15). It is no longer parallel to the floor, so there
  // is no single distance left to measure.
  ASSERT_EQ(host::QueryPtr<IZLine2d>(ceiling.Get())->SetEndPoint(10, 15), S_OK);  // the lines now meet
  ASSERT_EQ(MarkAssocObjectModified(ceiling.Get(), nullptr), S_OK);
  // A measurement that cannot be taken does not fail the recompute; the dimension stays at 5.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_NEAR(ValueOf(dimension.Get()), 5, 1e-9);
}

TEST_F(DimensionsTest, FlagsAndTextsAroundTheValue) {
  const ComPtr<IUnknown> circle = Circle({0, 0}, 2.5);
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateDiameterDimension(circle.Get(), made.Out()), S_OK);
  const auto dimension = host::QueryPtr<IZDimension>(made.Get());
  // Starts as TRUE so that the FALSE must have been written by the call.
  BOOL flag = TRUE;
  ASSERT_EQ(dimension->GetDriving(&flag), S_OK);
  EXPECT_FALSE(flag) << "a new dimension is driven";
  ASSERT_EQ(dimension->SetDriving(TRUE), S_OK);
  // Any nonzero flag is taken as true and reads back as exactly TRUE, not as the 7 given.
  ASSERT_EQ(dimension->SetSecondFlag(7), S_OK);
  dimension->GetDriving(&flag);
  EXPECT_TRUE(flag);
  dimension->GetSecondFlag(&flag);
  EXPECT_EQ(flag, TRUE);

  BSTR prefix = Text(u"4x ");
  BSTR suffix = Text(u" thru");
  ASSERT_EQ(dimension->SetPrefix(prefix), S_OK);
  ASSERT_EQ(dimension->SetSuffix(suffix), S_OK);
  // Freed before the text is shown, so the dimension has to keep copies of its own.
  SysFreeString(prefix);
  SysFreeString(suffix);
  BSTR shown = nullptr;
  ASSERT_EQ(dimension->GetDisplayText(&shown), S_OK);
  // The radius of 2.5 gives a diameter of 5, shown after the diameter sign, whose UTF-8 bytes are
  // C3 98. The literal is split because a hex escape takes every hex digit that follows and would
  // swallow the 5.
  EXPECT_EQ(Utf8(shown), "4x \xC3\x98" "5 thru");
  BSTR replaced = Text(u"see note");
  ASSERT_EQ(dimension->SetOverrideText(replaced), S_OK);
  SysFreeString(replaced);
  const std::vector<host::ElementLabel> labels = DimensionOf(made.Get())->Labels();
  ASSERT_EQ(labels.size(), 1u);
  // The override replaces the whole text, prefix, sign and suffix included, and the drawn label
  // uses it too.
  EXPECT_EQ(labels[0].text, "see note");
  ASSERT_EQ(dimension->SetOverrideText(nullptr), S_OK);  // removes it
  ASSERT_EQ(dimension->GetDisplayText(&shown), S_OK);
  // The prefix and suffix were kept while the override hid them.
  EXPECT_EQ(Utf8(shown), "4x \xC3\x98" "5 thru");
  EXPECT_EQ(dimension->GetValue(nullptr), E_POINTER);
}

TEST_F(DimensionsTest, ASpanIsDrawnOffItsPointsWithItsTextAboveTheMiddle) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), made.Out()), S_OK);
  const host::DimensionElement& dimension = *DimensionOf(made.Get());
  // Two extension lines, the dimension line and two arrowheads of two strokes.
  EXPECT_EQ(dimension.Curves().size(), 7u);
  const Range2d range = dimension.Range();
  // The lowest drawn point lies on the measured line at y 0, and the dimension line stands more
  // than 10 above it.
  EXPECT_NEAR(range.low.y, 0.0, 1e-9);
  EXPECT_GT(range.high.y, 10.0);
  const host::ElementLabel label = dimension.Labels().at(0);
  EXPECT_GT(label.origin.y, 10.0);
  // The label's origin is where its text begins, so centred text must start left of the middle at
  // 15. The next check bounds how far left, allowing one text height of width per character: for
  // "30" the origin must lie right of 14 minus two heights.
  EXPECT_LT(label.origin.x, 15.0);
  EXPECT_GT(label.origin.x + 1.0, 15.0 - label.text.size() * label.height);
}

TEST_F(DimensionsTest, DrivingAndDrivenDimensionsTakeTheirParametersColours) {
  // Method numbers of the parameter block's writers; 123 is the one that writes DrivenColor.
  constexpr LONG kPutDrivingColor = 121, kPutDrivenColor = 123;
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), made.Out()), S_OK);
  const auto parameters = host::QueryPtr<IZDimensionProperties>(made.Get());
  ASSERT_EQ(parameters->PutNumber(kPutDrivingColor, RGB(0, 0, 255)), S_OK);
  ASSERT_EQ(parameters->PutNumber(kPutDrivenColor, RGB(255, 0, 0)), S_OK);
  // Draws the document again on each call and returns only the dimension's group, so a colour used
  // by the measured line cannot satisfy the checks. If no dimension is drawn the result is empty.
  const auto dimensionGroup = [this] {
    const std::string svg = host::DrawDocumentSvg(document(), application_->view());
    const auto start = svg.find("class=\"dimension\"");
    return start == std::string::npos ? std::string() : svg.substr(start, svg.find("</g>", start) - start);
  };
  EXPECT_EQ(DimensionOf(made.Get())->DrawnColour(), RGB(255, 0, 0));
  // RGB keeps red in its lowest byte while SVG writes red first, so the drawing has to reorder the
  // parts for pure red to come out as #ff0000.
  EXPECT_NE(dimensionGroup().find("#ff0000"), std::string::npos);
  ASSERT_EQ(host::QueryPtr<IZDimension>(made.Get())->SetDriving(TRUE), S_OK);
  EXPECT_EQ(DimensionOf(made.Get())->DrawnColour(), RGB(0, 0, 255));
  const std::string driving = dimensionGroup();
  EXPECT_NE(driving.find("#0000ff"), std::string::npos);
  // Once driving, no part of the dimension may keep the driven colour.
  EXPECT_EQ(driving.find("#ff0000"), std::string::npos);
}

TEST_F(DimensionsTest, SavedAndLoadedWithMeasurementFlagsAndTexts) {
  const ComPtr<IUnknown> a = Point({0, 0});
  const ComPtr<IUnknown> b = Point({6, 8});
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateDistanceBetween(a.Get(), PickAt(0, 0), 0, b.Get(), PickAt(6, 8), 0, made.Out()), S_OK);
  const auto dimension = host::QueryPtr<IZDimension>(made.Get());
  dimension->SetDriving(TRUE);
  BSTR suffix = Text(u" max");
  dimension->SetSuffix(suffix);
  SysFreeString(suffix);
  const nlohmann::json saved = host::SaveDocument(document());
  // Elements are saved in the order they were filed, so the dimension, made last, is the last
  // entry.
  const nlohmann::json& entry = saved["elements"].back();
  EXPECT_EQ(entry["kind"], "dimension");
  EXPECT_EQ(entry["geometry"]["measures"], "distance");
  EXPECT_EQ(entry["geometry"]["value"], 10.0);
  // The measured elements are saved as ids in the order they were passed, which lets a load
  // connect the dimension to them again.
  EXPECT_EQ(entry["geometry"]["elements"], (nlohmann::json{host::ElementOf(a.Get())->id(), host::ElementOf(b.Get())->id()}));

  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  // Saving again must give the same record, which covers ids, flags and texts as well as the
  // geometry.
  EXPECT_EQ(host::SaveDocument(document()), saved);
  host::DimensionElement* loaded = nullptr;
  // Loading replaced the document's elements, so the dimension is searched for among the filed
  // ones; DimensionOf gives null for the two points.
  for (const ComPtr<IUnknown>& filed : document().filed()) {
    if (auto* each = DimensionOf(filed.Get())) loaded = each;
  }
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->DisplayText(), "10 max");
  BOOL driving = FALSE;
  loaded->GetDriving(&driving);
  EXPECT_TRUE(driving);
}

TEST_F(DimensionsTest, ALoadedDimensionFollowsItsElementsAgain) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  ComPtr<IUnknown> made;
  ASSERT_EQ(factory_->CreateLinearDimension(line.Get(), made.Out()), S_OK);
  // The ids are read before the load because it makes new objects under the same ids, and the old
  // pointers no longer belong to the document.
  const int lineId = host::ElementOf(line.Get())->id();
  const int dimensionId = host::ElementOf(made.Get())->id();
  const nlohmann::json saved = host::SaveDocument(document());
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  IUnknown* loadedLine = document().FindElement(lineId);
  IUnknown* loadedDimension = document().FindElement(dimensionId);
  ASSERT_NE(loadedLine, nullptr);
  ASSERT_NE(loadedDimension, nullptr);
  // The old line is still held by its pointer, so its address cannot have been reused, and a
  // different address proves a new object.
  ASSERT_NE(loadedLine, line.Get());
  ASSERT_EQ(host::QueryPtr<IZLine2d>(loadedLine)->SetEndPoint(12, 0), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(loadedLine, nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // The new line is 12 long. A dimension still tied to the old line would have stayed at 30.
  EXPECT_NEAR(ValueOf(loadedDimension), 12, 1e-9);

  // A file naming an element it lacks is refused; a dimension whose element
  // was gone when it was saved (id 0) keeps what it measured.
  nlohmann::json orphaned = saved;
  // The line was made first, so it is the entry removed here, and the dimension that names it
  // moves to index 0.
  orphaned["elements"].erase(orphaned["elements"].begin());
  EXPECT_FALSE(host::LoadDocument(document(), orphaned, &error));
  EXPECT_NE(error.find("'elements' names " + std::to_string(lineId) + ", which is not in the file"), std::string::npos)
      << error;
  orphaned["elements"][0]["geometry"]["elements"] = {0};
  ASSERT_TRUE(host::LoadDocument(document(), orphaned, &error)) << error;
  EXPECT_NEAR(ValueOf(document().FindElement(dimensionId)), 30, 1e-9);
  // The 0 is saved as 0 again, so a dimension without its element survives further saves.
  EXPECT_EQ(host::SaveDocument(document()), orphaned);
}

TEST_F(DimensionsTest, ALineTakenAtAKeyPointStaysMeasuredThereAfterALoad) {
  const ComPtr<IUnknown> corner = Point({0, 0});
  const ComPtr<IUnknown> leg = Line({2, 0}, {10, 0});
  ComPtr<IUnknown> made;
  // The 1 takes the second pick at a key point, here the line's start. The corner lies on the
  // extension of the line, so a perpendicular distance to the line would be 0; the 2 shows that
  // the start was used.
  ASSERT_EQ(factory_->CreateDistanceBetween(corner.Get(), PickAt(0, 0), 0, leg.Get(), PickAt(2, 0), 1, made.Out()),
            S_OK);
  EXPECT_NEAR(ValueOf(made.Get()), 2, 1e-9);
  const int legId = host::ElementOf(leg.Get())->id();
  const int dimensionId = host::ElementOf(made.Get())->id();
  const nlohmann::json saved = host::SaveDocument(document());
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  IUnknown* loadedLeg = document().FindElement(legId);
  ASSERT_NE(loadedLeg, nullptr);
  // Moving the start to x 3 must change the distance to 3, which happens only if the choice of key
  // point was saved with the dimension and restored.
  ASSERT_EQ(host::QueryPtr<IZLine2d>(loadedLeg)->SetStartPoint(3, 0), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(loadedLeg, nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_NEAR(ValueOf(document().FindElement(dimensionId)), 3, 1e-9);
}

TEST_F(DimensionsTest, TheFileFormRefusesWhatNoDimensionCanBe) {
  const nlohmann::json good = {{"measures", "radius"}, {"value", 2.0},        {"points", {{0.0, 0.0}, {2.0, 0.0}}},
                               {"elements", {3}},      {"picks", {{0.0, 0.0}}}, {"driving", false},
                               {"secondFlag", true}};
  auto dimension = host::DimensionElement::Create();
  std::string error;
  ASSERT_TRUE(dimension->LoadGeometry(good, &error)) << error;
  // The record has no atKeyPoints entry and saves back without one, so that entry is optional and
  // is left out when no key point was taken.
  EXPECT_EQ(dimension->SaveGeometry(), good);
  struct Case {
    const char* why;
    const char* key;
    nlohmann::json value;
  };
  // Each case replaces or adds one key in a record that loads, so the refusal can only come from
  // that key. The angle case needs no other change: two points are enough for a radius but not for
  // an angle.
  const Case cases[] = {
      {"unknown kind", "measures", "volume"},
      {"too few points for an angle", "measures", "angle-between"},
      {"a point not a point", "points", {{0.0, 0.0}, "here"}},
      {"too many elements", "elements", {1, 2, 3, 4}},
      {"an id not a number", "elements", {"three"}},
      {"a flag not a flag", "driving", 1},
      {"key points not one for each element", "atKeyPoints", {true, false}},
      {"a key point flag not a flag", "atKeyPoints", {1}},
      {"a text too long", "prefix", std::string(5000, 'x')},
  };
  for (const Case& each : cases) {
    nlohmann::json bad = good;
    bad[each.key] = each.value;
    // A new dimension for each case keeps one failed load from affecting the next.
    auto other = host::DimensionElement::Create();
    EXPECT_FALSE(other->LoadGeometry(bad, &error)) << each.why;
    EXPECT_FALSE(error.empty()) << each.why;
  }
}

}  // namespace
