// The host application's objects as the component libraries see them: the
// application's answers, the view's pixel and world conversions, and the
// document's root group with its named members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/application/application.h"
#include "host/docsupport/member_roadmap.h"
#include "host/zengine/app_object.h"
#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/com/task_memory.h"

namespace {

class ZengineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window is 200 by 100 pixels at 0.5 world units a pixel, with its lower-left corner at
    // world (10, 20). The expected numbers in the conversion tests rest on these values.
    application_ = host::Application::Start(host::ViewWindow{200, 100, 0.5, 10.0, 20.0});
    ASSERT_TRUE(application_);
  }
  void TearDown() override { application_->Shutdown(); }
  host::ComPtr<host::Application> application_;
};

TEST_F(ZengineTest, OnlyOneApplicationRunsAtATime) {
  // A second Start gives a null pointer while the first application runs, and must not disturb the
  // one GetAppObject then finds.
  EXPECT_FALSE(host::Application::Start());
  IZApplication* found = nullptr;
  ASSERT_EQ(GetAppObject(IZApplication::iid, reinterpret_cast<void**>(&found)), S_OK);
  EXPECT_EQ(found, static_cast<IZApplication*>(application_.Get()));
  // GetAppObject hands out a reference of its own, which the caller has to give back.
  found->Release();
}

TEST_F(ZengineTest, TheEnvironmentIdNamesTheApplicationInTheRegistry) {
  CLSID id;
  ASSERT_EQ(GetActiveEnvironmentId(&id), S_OK);
  OLECHAR* progId = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(id, &progId), S_OK);
  EXPECT_EQ(platform::Utf16ToUtf8(progId), host::Application::kApplicationProgId);
  // The two strings come from different allocators: the ProgID goes back through CoTaskMemFree,
  // the BSTR through SysFreeString.
  CoTaskMemFree(progId);
  BSTR name = nullptr;
  ASSERT_EQ(application_->GetActiveEnvironmentName(&name), S_OK);
  EXPECT_EQ(platform::BstrToUtf8(name), host::Application::kEnvironment);
  SysFreeString(name);
}

TEST_F(ZengineTest, ViewPixelsAndWorldPointsConvertBothWays) {
  IZViewGraphics& graphics = application_->view();
  // Pixel y grows downward and world y upward. Pixel (200, 0) is therefore x = 10 + 200 * 0.5 =
  // 110 and y = 20 + (100 - 0) * 0.5 = 70.
  const POINT pixels[] = {{0, 100}, {200, 0}, {50, 50}};
  Point3d world[3];
  ASSERT_EQ(graphics.WindowToWorld(3, pixels, world), S_OK);
  EXPECT_DOUBLE_EQ(world[0].x, 10.0);  // lower-left corner is the origin
  EXPECT_DOUBLE_EQ(world[0].y, 20.0);
  EXPECT_DOUBLE_EQ(world[1].x, 110.0);
  EXPECT_DOUBLE_EQ(world[1].y, 70.0);
  POINT back[3];
  ASSERT_EQ(graphics.WorldToWindow(3, world, back), S_OK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], pixels[i]) << i;
  // World y far below the window is a large positive pixel y, so both coordinates must come out
  // positive. A conversion that overflowed could flip the sign.
  const Point3d far{1e300, -1e300, 0.0};
  POINT saturated;
  ASSERT_EQ(graphics.WorldToWindow(1, &far, &saturated), S_OK);
  EXPECT_GT(saturated.x, 0);
  EXPECT_GT(saturated.y, 0);
  EXPECT_EQ(graphics.WindowToWorld(1, nullptr, world), E_INVALIDARG);
}

TEST_F(ZengineTest, WorldPointsRoundToTheNearestPixelHalvesAwayFromZero) {
  host::View& view = application_->view();
  // Pixel coordinates at and beside halves, left of and below the window too,
  // and far enough out to saturate.
  const double targets[] = {-2.5, -1.5, -0.5, -0.49, 0.0,        0.49,       0.5,
                            1.5,  2.5,  199.5, 1e5 + 0.5, -1e5 - 0.5, 1e12, -1e12};
  for (const double target : targets) {
    // Takes the neighbouring doubles too, since a half and the value one step beside it may belong
    // to different pixels.
    for (const double pixel : {std::nextafter(target, -1e300), target, std::nextafter(target, 1e300)}) {
      // The view's scale is 0.5 and its origin (10, 20): these world points land on the pixel exactly.
      const Point3d world{10.0 + pixel * 0.5, 20.0 + (100.0 - pixel) * 0.5, 0.0};
      // The expected pixel is worked from the view's own unrounded position, not from the loop's
      // value, because the trip through world units can move a value by a rounding step and so
      // across a half.
      const Point2d exact = view.ToPixelExact(Point2d{world.x, world.y});
      // Far targets such as 1e12 are held to this limit before lround, so the expected value fits
      // a LONG.
      constexpr double kLimit = 1 << 30;
      const POINT expected{static_cast<LONG>(std::lround(std::clamp(exact.x, -kLimit, kLimit))),
                           static_cast<LONG>(std::lround(std::clamp(exact.y, -kLimit, kLimit)))};
      POINT rounded{};
      ASSERT_EQ(static_cast<IZViewGraphics&>(view).WorldToWindow(1, &world, &rounded), S_OK);
      EXPECT_EQ(rounded, expected) << pixel;
    }
  }
}

TEST_F(ZengineTest, TheViewKnowsItsDocument) {
  IUnknown* document = nullptr;
  ASSERT_EQ(application_->view().GetDocument(&document), S_OK);
  EXPECT_EQ(document, application_->document().Unknown());
  document->Release();
}

TEST_F(ZengineTest, RootGroupMembersAreFoundByNameOnly) {
  IZGroup* group = nullptr;
  ASSERT_EQ(GetRootGroup(application_->document().Unknown(), IZGroup::iid, reinterpret_cast<void**>(&group)), S_OK);
  auto member = host::Views::Create();  // any COM object will do as a member
  const ZMemberRoadmap name(u"SiteObjects");
  ASSERT_EQ(group->AddMember(member->Unknown(), &name), S_OK);
  // The refusal comes from the object already being a member, as no name is given here that could
  // clash.
  EXPECT_EQ(group->AddMember(member->Unknown(), nullptr), E_INVALIDARG) << "a member belongs once";
  auto other = host::Views::Create();
  // Here the object is new and only the name repeats, so the two rules are tested apart.
  EXPECT_EQ(group->AddMember(other->Unknown(), &name), E_INVALIDARG) << "a name is used once";
  IZViews* found = nullptr;
  ASSERT_EQ(group->GetMember(&name, IZViews::iid, reinterpret_cast<void**>(&found)), S_OK);
  EXPECT_EQ(found, static_cast<IZViews*>(member.Get()));
  found->Release();
  const WCHAR text[] = u"SiteObjectsXY";
  // The length is in bytes: 11 characters of two bytes each cover "SiteObjects" and leave out the
  // trailing "XY".
  const ZMemberRoadmap byLength(text, 11 * 2);
  EXPECT_EQ(byLength, name) << "the byte length bounds the name";
  const ZMemberRoadmap missing(u"NoSuchMember");
  // found still holds the pointer released above, so the null check after this call proves that a
  // failed lookup clears its output.
  EXPECT_EQ(group->GetMember(&missing, IUnknown::iid, reinterpret_cast<void**>(&found)), E_INVALIDARG);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(group->RemoveMember(member->Unknown()), S_OK);
  // The first removal ended the membership, so a repeat is an error and not a quiet success.
  EXPECT_EQ(group->RemoveMember(member->Unknown()), E_INVALIDARG);
  group->Release();
}

}  // namespace
