// The group element: members held and owned, the box around them and its
// handles, moves and transforms passed to the members, deletion and the
// saved document.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"

namespace {

using host::ComPtr;
using host::GroupElement;
using host::LineElement;

// The group is filed first and the lines after it, then both become its members. The test of the
// saved document relies on that order: element 0 is the group and element 1 its first line.
class GroupElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    group_ = GroupElement::Create();
    ASSERT_EQ(document().AddObject(group_->Unknown(), nullptr, nullptr, nullptr), S_OK);
    first_ = FileLine({0, 0}, {10, 0});
    second_ = FileLine({10, 0}, {10, 4});
    ASSERT_EQ(group_->AddMember(first_->Unknown(), nullptr), S_OK);
    ASSERT_EQ(group_->AddMember(second_->Unknown(), nullptr), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  ComPtr<LineElement> FileLine(Point2d start, Point2d end) {
    auto line = LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }

  ComPtr<host::Application> application_;
  ComPtr<GroupElement> group_;
  ComPtr<LineElement> first_;
  ComPtr<LineElement> second_;
};

TEST_F(GroupElementTest, TheBoxIsAroundTheMembersWithNineHandles) {
  // The lines run from (0, 0) to (10, 0) and on to (10, 4), so the box around them is 10 by 4 with
  // its centre at (5, 2).
  Box2d box{};
  ASSERT_EQ(group_->GetCurve(&box), S_OK);
  EXPECT_DOUBLE_EQ(box.width, 10.0);
  EXPECT_DOUBLE_EQ(box.height, 4.0);
  LONG keyPoints = 0;
  LONG handles = 0;
  ASSERT_EQ(host::QueryPtr<IZKeyPoints>(group_->Unknown())->GetCount(&keyPoints), S_OK);
  ASSERT_EQ(host::QueryPtr<IZDynamicPoint>(group_->Unknown())->GetCount(&handles), S_OK);
  EXPECT_EQ(keyPoints, 9);
  EXPECT_EQ(handles, keyPoints) << "one numbering for both";
  Point3d centre{};
  // Starts at -1 so that the 0 expected below shows the call has written it.
  LONG flags = -1;
  LONG state = 0;
  ASSERT_EQ(host::QueryPtr<IZDynamicPoint>(group_->Unknown())->GetPoint(8, &centre, &flags, &state), S_OK);
  EXPECT_DOUBLE_EQ(centre.x, 5.0);
  EXPECT_DOUBLE_EQ(centre.y, 2.0);
  EXPECT_EQ(state, kKeyPointOrdinary);
  EXPECT_EQ(flags, 0);
  LONG members = 0;
  group_->GetMemberCount(&members);
  EXPECT_EQ(members, 2);
}

TEST_F(GroupElementTest, HandlesMoveAndScaleTheMembers) {
  auto handles = host::QueryPtr<IZDynamicPoint>(group_->Unknown());
  const Point3d centre{15.0, 2.0, 0.0};
  // The centre handle goes from (5, 2) to (15, 2), a shift of 10 in x, so the box now reaches from
  // (10, 0) to (20, 4).
  ASSERT_EQ(handles->SetPoint(8, &centre), S_OK);
  EXPECT_DOUBLE_EQ(first_->start().x, 10.0) << "the centre handle moves the group";
  // Corner 2 dragged to twice its distance from corner 0 doubles the group about corner 0.
  const Point3d corner{30.0, 8.0, 0.0};
  // Seen from the fixed corner (10, 0), the dragged corner goes from (10, 4) to (20, 8), a factor
  // of 2 both ways.
  ASSERT_EQ(handles->SetPoint(2, &corner), S_OK);
  EXPECT_DOUBLE_EQ(second_->end().x, 30.0);
  EXPECT_DOUBLE_EQ(second_->end().y, 8.0);
  EXPECT_DOUBLE_EQ(first_->start().x, 10.0) << "the opposite corner stays";
  // This target lies left of and below corner 0 at (10, 0), so the box would turn inside out. The
  // refusal has to leave the members alone too.
  const Point3d insideOut{0.0, -10.0, 0.0};
  EXPECT_EQ(handles->SetPoint(2, &insideOut), ZE_KEYPOINT_REFUSED);
  EXPECT_DOUBLE_EQ(second_->end().x, 30.0);
  // The handles are numbered 0 to 8, so 9 is a bad argument and not a refused move.
  EXPECT_EQ(handles->SetPoint(9, &corner), E_INVALIDARG);
}

TEST_F(GroupElementTest, TransformsReachEveryMember) {
  // A quarter turn about the origin sends (x, y) to (-y, x): (10, 0) goes to (0, 10) and (10, 4)
  // to (-4, 10).
  const Matrix2d turn = CreateRotationMatrix2d(std::acos(-1.0) / 2);
  ASSERT_EQ(host::QueryPtr<IZTransformable>(group_->Unknown())->Transform(&turn), S_OK);
  EXPECT_NEAR(first_->end().x, 0.0, 1e-12);
  EXPECT_NEAR(first_->end().y, 10.0, 1e-12);
  EXPECT_NEAR(second_->end().x, -4.0, 1e-12);
}

TEST_F(GroupElementTest, MembershipIsOwnershipWithoutCycles) {
  IUnknown* owner = nullptr;
  ASSERT_EQ(first_->GetOwner(&owner), S_OK);
  EXPECT_EQ(owner, group_->Unknown());
  // GetOwner hands out a reference, released here before the variable is used again.
  owner->Release();
  EXPECT_EQ(group_->AddMember(group_->Unknown(), nullptr), E_INVALIDARG) << "itself";
  EXPECT_EQ(group_->AddMember(first_->Unknown(), nullptr), E_INVALIDARG) << "twice";
  auto outer = GroupElement::Create();
  ASSERT_EQ(outer->AddMember(group_->Unknown(), nullptr), S_OK);
  // outer already holds group_, so adding it the other way round would make each group a member of
  // the other.
  EXPECT_EQ(group_->AddMember(outer->Unknown(), nullptr), E_INVALIDARG) << "a group it is in";
  // Undoes the nesting, so the steps below start again from a group that stands alone.
  ASSERT_EQ(outer->RemoveMember(group_->Unknown()), S_OK);

  ASSERT_EQ(group_->RemoveMember(first_->Unknown()), S_OK);
  ASSERT_EQ(first_->GetOwner(&owner), S_OK);
  EXPECT_EQ(owner, document().Unknown()) << "back to the root group";
  owner->Release();
  // The line has already been taken out, so a second removal is an error and not a silent success.
  EXPECT_EQ(group_->RemoveMember(first_->Unknown()), E_INVALIDARG);
}

TEST_F(GroupElementTest, DeletingTheGroupTakesItsMembersOut) {
  // Three objects are filed at this point, the group and two lines; a count of 0 shows that the
  // lines went with it.
  ASSERT_EQ(group_->Delete(), S_OK);
  LONG count = -1;
  document().GetCount(&count);
  EXPECT_EQ(count, 0);
}

TEST_F(GroupElementTest, TheSavedDocumentKeepsTheMembers) {
  const nlohmann::json saved = host::SaveDocument(document());
  // Membership is saved on the member's side, as the id of the group that owns it.
  EXPECT_EQ(saved["elements"][1]["owner"], saved["elements"][0]["id"]);
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document()), saved);
  // The loaded group is a new object, reached as the first filed one because the file keeps the
  // filing order; group_ still points at the old one.
  const auto loaded = host::QueryPtr<IZGroup>(document().filed().front().Get());
  ASSERT_TRUE(loaded);
  LONG members = 0;
  loaded->GetMemberCount(&members);
  EXPECT_EQ(members, 2);
}

}  // namespace
