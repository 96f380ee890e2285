// The text box element: its box from two corners, its handles, and the
// file form that refuses what no text box can be.
#include "host/elements/text_box_element.h"

#include <gtest/gtest.h>

#include <string>

#include "host/elements/iz_key_points.h"

namespace {

using host::TextBoxElement;

TEST(TextBoxElement, TheBoxSpansItsCornersInAnyOrder) {
  auto box = TextBoxElement::Create();
  ASSERT_TRUE(box->SetCorners(Point2d{8, 1}, Point2d{2, 4}));
  double x = 0, y = 0, z = 1, width = 0, height = 0;
  ASSERT_EQ(box->GetOrigin(&x, &y, &z), S_OK);
  ASSERT_EQ(box->GetBoxWidth(&width), S_OK);
  ASSERT_EQ(box->GetHeight(&height), S_OK);
  EXPECT_EQ((std::vector<double>{x, y, z, width, height}), (std::vector<double>{2, 1, 0, 6, 3}));
  EXPECT_FALSE(box->SetCorners(Point2d{0, 0}, Point2d{5, 0}));  // no height
  EXPECT_EQ(box->width(), 6.0);
}

TEST(TextBoxElement, HandlesMoveTheBoxOrResizeIt) {
  auto box = TextBoxElement::Create();
  ASSERT_TRUE(box->SetCorners(Point2d{0, 0}, Point2d{4, 2}));
  ASSERT_EQ(box->MoveKeyPoint(0, Point2d{10, 10}), S_OK);
  EXPECT_EQ(box->origin().x, 10.0);
  EXPECT_EQ(box->width(), 4.0);
  ASSERT_EQ(box->MoveKeyPoint(1, Point2d{20, 15}), S_OK);
  EXPECT_EQ(box->width(), 10.0);
  EXPECT_EQ(box->height(), 5.0);
  EXPECT_EQ(box->MoveKeyPoint(1, Point2d{5, 20}), ZE_KEYPOINT_REFUSED);  // across the kept corner
  EXPECT_EQ(box->MoveKeyPoint(2, Point2d{0, 0}), E_INVALIDARG);
}

TEST(TextBoxElement, TheFileFormRefusesWhatNoTextBoxCanBe) {
  const nlohmann::json good = {{"origin", {1.0, 2.0}}, {"width", 3.0}, {"height", 4.0}, {"text", "Note"}};
  auto box = TextBoxElement::Create();
  std::string error;
  ASSERT_TRUE(box->LoadGeometry(good, &error)) << error;
  EXPECT_EQ(box->text(), "Note");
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
  };
  for (const Case& each : cases) {
    nlohmann::json bad = good;
    bad[each.key] = each.value;
    error.clear();
    EXPECT_FALSE(box->LoadGeometry(bad, &error)) << each.why;
    EXPECT_FALSE(error.empty()) << each.why;
    EXPECT_EQ(box->SaveGeometry(), good) << each.why;
  }
}

}  // namespace
