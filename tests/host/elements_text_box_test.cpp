// The text box element: its box from two corners, its handles, and the
// file form that refuses what no text box can be.
#include "host/elements/text_box_element.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "host/elements/iz_key_points.h"

namespace {

using host::TextBoxElement;

TEST(TextBoxElement, TheBoxSpansItsCornersInAnyOrder) {
  auto box = TextBoxElement::Create();
  // The corners are given as lower right and upper left. The box sorts them per axis, x from 2 to
  // 8 and y from 1 to 4, which makes it 6 wide and 3 high.
  ASSERT_TRUE(box->SetCorners(Point2d{8, 1}, Point2d{2, 4}));
  // z starts at 1 so that the expected 0 must have been written by the call.
  double x = 0, y = 0, z = 1, width = 0, height = 0;
  ASSERT_EQ(box->GetOrigin(&x, &y, &z), S_OK);
  ASSERT_EQ(box->GetBoxWidth(&width), S_OK);
  ASSERT_EQ(box->GetHeight(&height), S_OK);
  // The origin it answers is the top-left corner; it keeps the lower-left one.
  EXPECT_EQ((std::vector<double>{x, y, z, width, height}), (std::vector<double>{2, 4, 0, 6, 3}));
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y}), (std::vector<double>{2, 1}));
  EXPECT_FALSE(box->SetCorners(Point2d{0, 0}, Point2d{5, 0}));  // no height
  // The refused corners would have made the box 5 wide, so a width of 6 shows that nothing was
  // stored.
  EXPECT_EQ(box->width(), 6.0);
}

TEST(TextBoxElement, CornersAndSidesResizeWithTheOppositeKeptAndTheMiddleMoves) {
  auto box = TextBoxElement::Create();
  ASSERT_TRUE(box->SetCorners(Point2d{0, 0}, Point2d{4, 2}));
  // Points 0 to 3 are the corners counterclockwise from the lower left, 4 to 7 the sides starting
  // at the bottom, and 8 the centre.
  ASSERT_EQ(box->MoveKeyPoint(2, Point2d{10, 5}), S_OK);  // upper-right corner
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y, box->width(), box->height()}),
            (std::vector<double>{0, 0, 10, 5}));
  // The right side stays at x = 10, so moving the left one to 2 leaves a width of 8. The y of 99
  // has no effect.
  ASSERT_EQ(box->MoveKeyPoint(7, Point2d{2, 99}), S_OK);  // left side: only the width changes
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y, box->width(), box->height()}),
            (std::vector<double>{2, 0, 8, 5}));
  // The centre goes from (6, 2.5) to (16, 12.5), which shifts the origin by (10, 10) from (2, 0).
  ASSERT_EQ(box->MoveKeyPoint(8, Point2d{16, 12.5}), S_OK);  // the centre moves the whole text
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y, box->width(), box->height()}),
            (std::vector<double>{12, 10, 8, 5}));
  // The kept corner is at (12, 10), so x = 5 would make the width negative. A drag is refused
  // there, whereas SetCorners would sort the two corners.
  EXPECT_EQ(box->MoveKeyPoint(2, Point2d{5, 20}), ZE_KEYPOINT_REFUSED);  // across the kept corner
  EXPECT_EQ(box->MoveKeyPoint(10, Point2d{0, 0}), E_INVALIDARG);
}

TEST(TextBoxElement, ATurnedBoxResizesInItsOwnFrame) {
  auto box = TextBoxElement::Create();
  ASSERT_TRUE(box->SetCorners(Point2d{0, 0}, Point2d{4, 2}));
  ASSERT_EQ(box->SetAngle(std::numbers::pi / 2), S_OK);
  // Turned a quarter about the lower-left corner: the upper-right corner is at (-2, 4).
  const Point2d corner2 = box->KeyPoints()[2].point;
  EXPECT_NEAR(corner2.x, -2.0, 1e-12);
  EXPECT_NEAR(corner2.y, 4.0, 1e-12);
  // Width is now measured along +y and height along -x. Seen from the kept corner at (0, 0), the
  // target (-3, 6) is 6 along and 3 up in the box's own frame.
  ASSERT_EQ(box->MoveKeyPoint(2, Point2d{-3, 6}), S_OK);
  EXPECT_NEAR(box->width(), 6.0, 1e-12);
  EXPECT_NEAR(box->height(), 3.0, 1e-12);
  EXPECT_NEAR(box->origin().x, 0.0, 1e-12);
  double x = 0, y = 0, z = 0;
  // The top-left corner lies one height from the origin along the turned up direction: (0, 0) + 3
  // * (-1, 0) = (-3, 0).
  ASSERT_EQ(box->GetOrigin(&x, &y, &z), S_OK);  // the top-left corner
  EXPECT_NEAR(x, -3.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
}

TEST(TextBoxElement, HeightChangesKeepTheTopLeftCornerAndTheReferencePointPlacesIt) {
  auto box = TextBoxElement::Create();
  ASSERT_TRUE(box->SetCorners(Point2d{0, 0}, Point2d{4, 2}));
  // The top edge stays at y = 2, so the stored lower-left corner has to drop to 2 - 5 = -3.
  ASSERT_EQ(box->SetHeight(5), S_OK);
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y, box->height()}), (std::vector<double>{0, -3, 5}));
  EXPECT_EQ(box->SetHeight(0), E_INVALIDARG);
  EXPECT_EQ(box->SetBoxWidth(-1), E_INVALIDARG);
  // The reference point is the top-left corner. With a height of 5 the stored corner comes to (10,
  // 10 - 5).
  ASSERT_EQ(box->SetReferencePoint(Point3d{10, 10, 0}), S_OK);
  EXPECT_EQ((std::vector<double>{box->origin().x, box->origin().y}), (std::vector<double>{10, 5}));
  // The accepted values have gaps: 9 is taken although 3 is refused. A check against an upper
  // limit alone would not do.
  EXPECT_EQ(box->SetJustification(9), S_OK);
  EXPECT_EQ(box->SetJustification(3), E_INVALIDARG);
  EXPECT_EQ(box->SetJustification(12), E_INVALIDARG);
}

TEST(TextBoxElement, TheFileFormRefusesWhatNoTextBoxCanBe) {
  const nlohmann::json good = {{"origin", {1.0, 2.0}}, {"width", 3.0},     {"height", 4.0},   {"angle", 0.25},
                               {"justification", 6},   {"styleFlags", 5}, {"text", "Note"}};
  auto box = TextBoxElement::Create();
  std::string error;
  ASSERT_TRUE(box->LoadGeometry(good, &error)) << error;
  EXPECT_EQ(box->text(), "Note");
  // The saved form must equal the loaded one key for key, so a field that was dropped, added or
  // rounded would show.
  EXPECT_EQ(box->SaveGeometry(), good);
  struct Case {
    const char* why;
    const char* key;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"text not a text", "text", 5},
      {"text too long", "text", std::string(70'000, 'x')},
      {"no width", "width", 0.0},
      {"negative height", "height", -1.0},
      {"origin not a point", "origin", "here"},
      {"angle not a number", "angle", "steep"},
      {"no such justification", "justification", 3},
      {"style flags beyond the four", "styleFlags", 16},
  };
  for (const Case& each : cases) {
    // Each case spoils one key of a fresh good form, so a refusal can only come from that key.
    nlohmann::json bad = good;
    bad[each.key] = each.value;
    // The message is cleared first, or one left by an earlier case would hide a refusal that gives
    // no reason.
    error.clear();
    EXPECT_FALSE(box->LoadGeometry(bad, &error)) << each.why;
    EXPECT_FALSE(error.empty()) << each.why;
    // The box still holds the good form after each refusal. Loading therefore has to check every
    // field before it stores the first one.
    EXPECT_EQ(box->SaveGeometry(), good) << each.why;
  }
}

TEST(TextBoxElement, FilesWrittenBeforeTurnedTextsLoadLevel) {
  auto box = TextBoxElement::Create();
  std::string error;
  // The angle, the justification and the style flags may be missing and then read as 0. A key that
  // is present with a bad value is still refused, as the cases above show.
  ASSERT_TRUE(box->LoadGeometry({{"origin", {1.0, 2.0}}, {"width", 3.0}, {"height", 4.0}, {"text", "Old"}}, &error))
      << error;
  EXPECT_EQ(box->angle(), 0.0);
  EXPECT_EQ(box->justification(), 0);
  EXPECT_EQ(box->styleFlags(), 0);
}

}  // namespace
