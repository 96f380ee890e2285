// Elements moving between groups, an element's moved copy filed beside it,
// and a group leaving the document through the association engine with its
// members: what the pattern commands build their groups from.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/curves2d/line2d.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/line_element.h"
#include "host/zassoc/objects.h"

namespace {

using host::ComPtr;
using host::GroupElement;
using host::LineElement;

// Each test gets its own application and so starts from an empty document; the last test relies on
// that when it counts the saved elements.
class GroupMemberMovesTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  // The document seen as a group, so that tests can make the same member calls on the root as on a
  // GroupElement.
  IZGroup* root() { return static_cast<IZGroup*>(&document()); }
  // Makes a line and files it in the document, which leaves it at the root. A failed filing is
  // only noted, since a function that returns a value cannot use ASSERT.
  ComPtr<LineElement> FileLine(Point2d start, Point2d end) {
    auto line = LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  ComPtr<GroupElement> FileGroup() {
    auto group = GroupElement::Create();
    EXPECT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return group;
  }
  ComPtr<host::Application> application_;
};

// A member changes hands in two steps: its present holder gives it up, which puts it back at the
// root, and only then can another group take it in. The same holds for the root, which must give
// the line up before the first group can have it.
TEST_F(GroupMemberMovesTest, AnElementChangesGroupByGiveUpThenTakeIn) {
  auto line = FileLine({0, 0}, {1, 0});
  auto first = FileGroup();
  auto second = FileGroup();
  IUnknown* member = line->Unknown();
  ASSERT_EQ(root()->GiveUpMembers(1, &member), S_OK);
  ASSERT_EQ(first->TakeInMembers(1, &member), S_OK);
  EXPECT_EQ(line->owner(), first->Unknown());
  // The refusal must come while the first group still holds the line. Neither another group nor
  // the root can pull a member out of its holder.
  EXPECT_EQ(second->TakeInMembers(1, &member), E_INVALIDARG) << "held by another group";
  EXPECT_EQ(root()->TakeInMembers(1, &member), E_INVALIDARG);
  ASSERT_EQ(first->GiveUpMembers(1, &member), S_OK);
  EXPECT_EQ(line->owner(), document().Unknown()) << "back at the root until taken in";
  ASSERT_EQ(second->TakeInMembers(1, &member), S_OK);
  // Starts at a value no group can report, so a call that leaves the count unwritten shows up.
  LONG count = -1;
  first->GetMemberCount(&count);
  EXPECT_EQ(count, 0);
  second->GetMemberCount(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(GroupMemberMovesTest, GroupsRefuseWhatIsNotFiled) {
  auto loose = LineElement::Create();
  auto group = FileGroup();
  IUnknown* member = loose->Unknown();
  EXPECT_EQ(group->TakeInMembers(1, &member), E_INVALIDARG);
  EXPECT_EQ(root()->GiveUpMembers(1, &member), E_INVALIDARG);
  // A null array is refused when it should hold one member, but accepted with a count of zero,
  // where there is nothing to read.
  EXPECT_EQ(group->TakeInMembers(1, nullptr), E_INVALIDARG);
  EXPECT_EQ(group->TakeInMembers(0, nullptr), S_OK);
}

TEST_F(GroupMemberMovesTest, AMovedCopyStandsBesideItsSourceWithItsStyle) {
  auto group = FileGroup();
  auto line = FileLine({0, 0}, {1, 2});
  line->style().color = 0x0000FF;
  group->AddMember(line->Unknown(), nullptr);
  ComPtr<IUnknown> copy;
  // The offset is added to both ends: (0, 0) becomes (3, -1) and (1, 2) becomes (4, 1). The source
  // line sits in a group, so the copy is expected in that group and not at the root.
  ASSERT_EQ(host::QueryPtr<IZElement2d>(line->Unknown())->CopyMoved(3, -1, copy.Out()), S_OK);
  auto* copied = dynamic_cast<LineElement*>(host::ElementOf(copy.Get()));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->owner(), group->Unknown());
  EXPECT_EQ(copied->style().color, 0x0000FFu);
  EXPECT_TRUE(document().IsFiled(copy.Get()));
  Line2d moved{};
  ASSERT_EQ(copied->GetCurve(&moved), S_OK);
  Point2d start{};
  Point2d end{};
  GetLine2dEndPoints(&moved, &start, &end);
  EXPECT_DOUBLE_EQ(start.x, 3.0);
  EXPECT_DOUBLE_EQ(start.y, -1.0);
  EXPECT_DOUBLE_EQ(end.x, 4.0);
  EXPECT_DOUBLE_EQ(end.y, 1.0);
}

// Copying a group copies deeply: the new group holds new lines, not references to the old ones,
// and the offset reaches each of them.
TEST_F(GroupMemberMovesTest, AGroupsMovedCopyHoldsMovedCopiesOfItsMembers) {
  auto group = FileGroup();
  auto line = FileLine({0, 0}, {1, 0});
  group->AddMember(line->Unknown(), nullptr);
  ComPtr<IUnknown> copy;
  ASSERT_EQ(host::QueryPtr<IZElement2d>(group->Unknown())->CopyMoved(0, 5, copy.Out()), S_OK);
  auto* copied = dynamic_cast<GroupElement*>(host::ElementOf(copy.Get()));
  ASSERT_NE(copied, nullptr);
  int members = 0;
  // An ASSERT in this lambda only leaves the lambda, and none of its checks run for an empty copy.
  // The count after the loop is what catches a group copied without its member.
  copied->ForEachMember([&](IUnknown* member) {
    ++members;
    auto* memberLine = dynamic_cast<LineElement*>(host::ElementOf(member));
    ASSERT_NE(memberLine, nullptr);
    EXPECT_NE(member, line->Unknown());
    Line2d moved{};
    memberLine->GetCurve(&moved);
    Point2d start{};
    GetLine2dEndPoints(&moved, &start, nullptr);
    EXPECT_DOUBLE_EQ(start.y, 5.0);
  });
  EXPECT_EQ(members, 1);
}

TEST_F(GroupMemberMovesTest, AMovedCopyNeedsAFiledSourceAndAFiniteOffset) {
  auto loose = LineElement::Create();
  auto filed = FileLine({0, 0}, {1, 0});
  ComPtr<IUnknown> copy;
  EXPECT_EQ(host::QueryPtr<IZElement2d>(loose->Unknown())->CopyMoved(1, 1, copy.Out()), E_INVALIDARG);
  // The product overflows to infinity, which the copy must refuse. `copy` is shared by both calls
  // and has to be still empty after them.
  EXPECT_EQ(host::QueryPtr<IZElement2d>(filed->Unknown())->CopyMoved(1e308 * 10, 0, copy.Out()), E_INVALIDARG);
  EXPECT_FALSE(copy);
}

TEST_F(GroupMemberMovesTest, AGroupLetGoByTheEngineLeavesWithItsMembers) {
  auto group = FileGroup();
  auto line = FileLine({0, 0}, {1, 0});
  group->AddMember(line->Unknown(), nullptr);
  // Only the group is handed to the association engine; the line never is. It must still leave the
  // document when the engine lets the group go.
  ASSERT_EQ(AddAssocObject(group->Unknown()), S_OK);
  ASSERT_EQ(RemoveAssocObject(group->Unknown()), S_OK);
  EXPECT_FALSE(document().IsFiled(group->Unknown()));
  EXPECT_FALSE(document().IsFiled(line->Unknown()));
  EXPECT_EQ(host::SaveDocument(document())["elements"].size(), 0u);
}

}  // namespace
