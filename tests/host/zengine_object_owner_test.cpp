// SetObjectOwner: an element moves between the document's root, group
// elements, other objects and no owner, filed where its new owner is, and
// the group it leaves lets it go; what has no filing is refused.
#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/line_element.h"
#include "host/zengine/document.h"
#include "host/zengine/object_owner.h"

namespace {

using host::ComPtr;

// Something that holds nothing and is filed nowhere.
class PlainObject final : public host::ComObject<IZOwnedObject> {
 public:
  static ComPtr<PlainObject> Create() { return ComPtr<PlainObject>::Adopt(new PlainObject); }
  // S_FALSE is still a success code, so a caller that only tests for failure goes on with a null
  // owner.
  HRESULT GetOwner(IUnknown** owner) override {
    *owner = nullptr;
    return S_FALSE;
  }
  // The refusal test expects E_NOINTERFACE for this object, so that answer can't be this E_NOTIMPL
  // handed back.
  HRESULT SetOwner(IUnknown*) override { return E_NOTIMPL; }
};

// Both groups are filed in the document's root before a test body runs, so either can serve at
// once as an owner that already has a place.
class ObjectOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    for (ComPtr<host::GroupElement>& group : groups_) {
      group = host::GroupElement::Create();
      ASSERT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
    }
  }
  // Only one application can run at a time, so each test has to shut its own down before the next
  // SetUp can start another.
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  IUnknown* Group(int index) { return groups_[index]->Unknown(); }
  // Compares owners by COM identity: an object may show a different pointer for each interface, so
  // both sides of a comparison go through IdentityOf. The result of GetOwner is ignored, because
  // an element without an owner simply leaves the pointer null.
  static ComPtr<IUnknown> OwnerOf(IUnknown* element) {
    ComPtr<IUnknown> owner;
    host::QueryPtr<IZOwnedObject>(element)->GetOwner(owner.Out());
    return host::IdentityOf(owner.Get());
  }
  static LONG MembersOf(IUnknown* group) {
    // Starts at -1 so that a count that was never filled in can't pass for an empty group.
    LONG count = -1;
    host::QueryPtr<IZGroup>(group)->GetMemberCount(&count);
    return count;
  }

  ComPtr<host::Application> application_;
  // Declared after application_, so the groups are released before the application pointer is.
  ComPtr<host::GroupElement> groups_[2];
};

TEST_F(ObjectOwnerTest, AFiledElementMovesFromGroupToGroupAndBackToTheRoot) {
  auto line = host::LineElement::Create();
  ASSERT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  // The member counts of groups 0 and 1 follow the moves: 1 and 0 here, then 0 and 1, then 0 and 0
  // once the root owns the line.
  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), Group(0)), S_OK);
  EXPECT_EQ(OwnerOf(line->Unknown()).Get(), host::IdentityOf(Group(0)).Get());
  EXPECT_EQ(MembersOf(Group(0)), 1);

  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), Group(1)), S_OK);
  EXPECT_EQ(MembersOf(Group(0)), 0) << "the group left lets it go";
  EXPECT_EQ(MembersOf(Group(1)), 1);

  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), document().Unknown()), S_OK);
  EXPECT_EQ(MembersOf(Group(1)), 0);
  EXPECT_EQ(OwnerOf(line->Unknown()).Get(), host::IdentityOf(document().Unknown()).Get());
  EXPECT_TRUE(document().IsFiled(line->Unknown()));
  EXPECT_EQ(host::SetObjectOwner(line->Unknown(), document().Unknown()), S_OK) << "the same owner again";
}

TEST_F(ObjectOwnerTest, AnElementFiledNowhereIsFiledWhereItsOwnerIs) {
  struct Case {
    const char* name;
    int group;  // -1: the document itself
  };
  for (const Case& each : {Case{"the document", -1}, Case{"a group of the document", 0}}) {
    auto line = host::LineElement::Create();
    IUnknown* owner = each.group < 0 ? document().Unknown() : Group(each.group);
    // No AddObject comes first, so SetObjectOwner itself has to file the line. Only the second
    // case names Group(0), which is why one member is expected after the loop.
    ASSERT_EQ(host::SetObjectOwner(line->Unknown(), owner), S_OK) << each.name;
    EXPECT_TRUE(document().IsFiled(line->Unknown())) << each.name;
    EXPECT_EQ(OwnerOf(line->Unknown()).Get(), host::IdentityOf(owner).Get()) << each.name;
  }
  EXPECT_EQ(MembersOf(Group(0)), 1);
}

TEST_F(ObjectOwnerTest, NoOwnerLeavesTheGroupAndOwnsItByNoOne) {
  auto line = host::LineElement::Create();
  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), Group(0)), S_OK);
  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), nullptr), S_OK);
  EXPECT_EQ(MembersOf(Group(0)), 0);
  EXPECT_FALSE(OwnerOf(line->Unknown()));
}

TEST_F(ObjectOwnerTest, AGroupThatDoesNotListTheElementIsLeftAllTheSame) {
  // As a copy starts: naming its original's group, listed by no one.
  auto copy = host::LineElement::Create();
  // Sets the owner on the element alone, so the group's member list never hears of it. Leaving
  // must then succeed although there is no entry to remove.
  host::ElementOf(copy->Unknown())->SetOwnerPointer(host::IdentityOf(Group(0)).Get());
  ASSERT_EQ(host::SetObjectOwner(copy->Unknown(), nullptr), S_OK);
  EXPECT_FALSE(OwnerOf(copy->Unknown()));
}

TEST_F(ObjectOwnerTest, AnOwnerThatIsNoGroupIsOnlyNamedAndWhatHasNoFilingIsRefused) {
  auto line = host::LineElement::Create();
  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), Group(0)), S_OK);
  auto other = host::LineElement::Create();
  ASSERT_EQ(document().AddObject(other->Unknown(), nullptr, nullptr, nullptr), S_OK);
  // A line keeps no member list, yet the group that held the element must still drop it, and the
  // element must name its new owner.
  ASSERT_EQ(host::SetObjectOwner(line->Unknown(), other->Unknown()), S_OK);
  EXPECT_EQ(MembersOf(Group(0)), 0);
  EXPECT_EQ(OwnerOf(line->Unknown()).Get(), host::IdentityOf(other->Unknown()).Get());

  const auto plain = PlainObject::Create();
  EXPECT_EQ(host::SetObjectOwner(nullptr, Group(0)), E_POINTER);
  // PlainObject does implement IZOwnedObject, so having an owner interface is not enough to be
  // accepted. The count after it shows that neither refused call added a member.
  EXPECT_EQ(host::SetObjectOwner(plain->Unknown(), Group(0)), E_NOINTERFACE);
  EXPECT_EQ(MembersOf(Group(0)), 0);
}

}  // namespace
