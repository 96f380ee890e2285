// The trim commands' locates in a drawing: the element under a view point,
// and the elements in a world box a pixel wider than its corners, with and
// without a limit on how many come back.
#include <gtest/gtest.h>

#include <vector>

#include "framework/create/create_elements.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "tests/framework/trim_fixture.h"

namespace {

// The host's view: one world unit a pixel, world (0, 0) at the lower left
// of a window 600 pixels high.
constexpr int kWindowHeight = 600;

class TrimLocateTest : public TrimTest {
 protected:
  void SetUp() override {
    TrimTest::SetUp();
    Initialize();
  }
  void AddLine(Point2d from, Point2d to) {
    Line2d line{};
    ASSERT_EQ(CreateLine2dFromPoints(&line, from, to), 0);
    ASSERT_EQ(HCreateLine2d(nullptr, &line, nullptr, nullptr, 0), S_OK);
  }
  // Short upright lines side by side, three pixels apart, from x = 10.
  void AddUprightLines(int count) {
    for (int i = 0; i < count; ++i) AddLine({10.0 + 3 * i, 50}, {10.0 + 3 * i, 60});
  }
  // What a box search found; the array is let go here.
  HRESULT FindInBox(Point3d first, Point3d second, unsigned maximum, int truncate, unsigned* count) {
    IZGraphicObject** found = nullptr;
    const HRESULT result =
        command_->LocateElementsInRange(first, second, &IZLine2d::iid, 1, maximum, truncate, &found, count);
    if (FAILED(result)) {
      EXPECT_EQ(found, nullptr) << "no array comes with a failure";
    }
    for (unsigned i = 0; found != nullptr && i < *count; ++i) found[i]->Release();
    delete[] found;
    return result;
  }
};

TEST_F(TrimLocateTest, ThePointLocateGivesTheElementUnderItOrNothing) {
  AddLine({100, 100}, {200, 100});
  IZGraphicObject* found = nullptr;
  ASSERT_EQ(command_->LocateElementAtPoint(150, kWindowHeight - 102, 3, &IZLine2d::iid, 1, &found), S_OK);
  ASSERT_NE(found, nullptr);
  found->Release();
  found = reinterpret_cast<IZGraphicObject*>(this);
  EXPECT_EQ(command_->LocateElementAtPoint(150, kWindowHeight - 150, 3, &IZLine2d::iid, 1, &found), S_OK);
  EXPECT_EQ(found, nullptr);
}

TEST_F(TrimLocateTest, ABoxSearchHandsBackEveryElementOrRefusesMoreThanItsLimit) {
  AddUprightLines(120);
  AddLine({500, 400}, {550, 450});  // outside the box
  const Point3d low{0, 0, 0};
  const Point3d high{400, 300, 0};
  struct Case {
    const char* name;
    unsigned maximum;
    int truncate;
    HRESULT result;
    unsigned count;
  };
  const Case cases[] = {
      {"no limit", SkTrimMsgTarget::kNoMaximum, 0, S_OK, 120},
      {"within the limit", 200, 0, S_OK, 120},
      {"the first hundred of more", 100, 1, S_OK, 100},
      {"more than the limit, not truncated", 100, 0, E_FAIL, 0},
  };
  for (const Case& each : cases) {
    unsigned count = 7;
    EXPECT_EQ(FindInBox(low, high, each.maximum, each.truncate, &count), each.result) << each.name;
    EXPECT_EQ(count, each.count) << each.name;
  }
  unsigned count = 0;
  EXPECT_EQ(FindInBox(high, low, SkTrimMsgTarget::kNoMaximum, 0, &count), S_OK);
  EXPECT_EQ(count, 120u) << "the corners may come in either order";
  EXPECT_EQ(FindInBox({600, 0, 0}, {700, 100, 0}, 5, 0, &count), S_OK);
  EXPECT_EQ(count, 0u) << "an empty box is no failure";
}

TEST_F(TrimLocateTest, TheBoxTakesInOnePixelMoreOnEverySide) {
  AddLine({401, 100}, {401, 200});
  AddLine({404, 100}, {404, 200});
  unsigned count = 0;
  EXPECT_EQ(FindInBox({0, 0, 0}, {400, 300, 0}, SkTrimMsgTarget::kNoMaximum, 0, &count), S_OK);
  EXPECT_EQ(count, 1u);
}

}  // namespace
