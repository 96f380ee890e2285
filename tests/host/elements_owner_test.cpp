// GetOwnerOrGroup: an element's owner and its group in the document, in a
// group element and outside any document, each asked by interface.
#include <gtest/gtest.h>

#include "host/comkit/com_object.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/line_element.h"
#include "host/elements/owner_or_group.h"
#include "host/application/application.h"

namespace {

using host::ComPtr;

// An object owned by something that is not a group.
class OwnedByAnObject final : public host::ComObject<IZOwnedObject> {
 public:
  // Adopt takes over the reference that new starts with, while Share adds one for the owner. The
  // owner therefore lives at least as long as this object.
  static ComPtr<OwnedByAnObject> Create(IUnknown* owner) {
    auto made = ComPtr<OwnedByAnObject>::Adopt(new OwnedByAnObject);
    made->owner_ = ComPtr<IUnknown>::Share(owner);
    return made;
  }
  // The held pointer is copied and the copy detached, so the caller gets a reference of its own to
  // release. Detaching owner_ itself would leave nothing for a second question.
  HRESULT GetOwner(IUnknown** owner) override {
    *owner = ComPtr<IUnknown>(owner_).Detach();
    return S_OK;
  }
  HRESULT SetOwner(IUnknown*) override { return E_NOTIMPL; }

 private:
  ComPtr<IUnknown> owner_;
};

class OwnerOrGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    line_ = host::LineElement::Create();
    ASSERT_EQ(document().AddObject(line_->Unknown(), nullptr, nullptr, nullptr), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  // The identity of what the query answers, or null.
  ComPtr<IUnknown> Answer(IUnknown* object, int query, REFIID riid, HRESULT expected) {
    // The answer starts as a pointer that is neither null nor valid. A query that fails must still
    // write null, or the Adopt below would take hold of address 1.
    void* answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(GetOwnerOrGroup(object, query, riid, &answer), expected);
    // The query's reference is adopted, not shared, so it is released when this helper returns.
    auto held = ComPtr<IUnknown>::Adopt(static_cast<IUnknown*>(answer));
    // Two interface pointers to one object may differ, but COM promises a single IUnknown for each
    // object. Comparing identities lets an IZGroup answer match the root.
    return host::IdentityOf(held.Get());
  }

  ComPtr<host::Application> application_;
  ComPtr<host::LineElement> line_;
};

TEST_F(OwnerOrGroupTest, AFiledElementsOwnerAndGroupAreTheDocumentsRootGroup) {
  const ComPtr<IUnknown> root = host::IdentityOf(document().Unknown());
  EXPECT_EQ(Answer(line_->Unknown(), kAskOwner, IUnknown::iid, S_OK).Get(), root.Get());
  EXPECT_EQ(Answer(line_->Unknown(), kAskGroup, IZGroup::iid, S_OK).Get(), root.Get());
  // The interface is asked of the group that was found, so a group that exists can still end in
  // E_NOINTERFACE with a null answer.
  EXPECT_FALSE(Answer(line_->Unknown(), kAskGroup, IZOwnedObject::iid, E_NOINTERFACE))
      << "the root group answers no element interface";
}

TEST_F(OwnerOrGroupTest, AMemberOfAGroupElementAnswersThatGroup) {
  auto group = host::GroupElement::Create();
  ASSERT_EQ(document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  // SetUp has already filed the line in the document, so joining the group must replace the root
  // group as its owner.
  ASSERT_EQ(group->AddMember(line_->Unknown(), nullptr), S_OK);
  const ComPtr<IUnknown> expected = host::IdentityOf(group->Unknown());
  for (const int query : {kAskOwner, kAskGroup}) {
    EXPECT_EQ(Answer(line_->Unknown(), query, IZGroup::iid, S_OK).Get(), expected.Get()) << query;
  }
}

TEST_F(OwnerOrGroupTest, NoOwnerOrAnOwnerThatIsNoGroupAnswersNothing) {
  auto loose = host::LineElement::Create();
  EXPECT_FALSE(Answer(loose->Unknown(), kAskOwner, IUnknown::iid, S_FALSE)) << "an element in no document";
  EXPECT_FALSE(Answer(document().Unknown(), kAskOwner, IUnknown::iid, S_FALSE)) << "an object that is never owned";

  // The owner here is a line element. Asking for the owner answers that line, but asking for the
  // group gives S_FALSE because a line is no group.
  auto owned = OwnedByAnObject::Create(line_->Unknown());
  EXPECT_EQ(Answer(owned->Unknown(), kAskOwner, IUnknown::iid, S_OK).Get(),
            host::IdentityOf(line_->Unknown()).Get());
  EXPECT_FALSE(Answer(owned->Unknown(), kAskGroup, IUnknown::iid, S_FALSE));
}

TEST_F(OwnerOrGroupTest, RefusesNullArguments) {
  // Answer passes a pointer of its own, so the null out pointer has to be tried by a direct call.
  EXPECT_EQ(GetOwnerOrGroup(line_->Unknown(), kAskOwner, IUnknown::iid, nullptr), E_POINTER);
  EXPECT_FALSE(Answer(nullptr, kAskOwner, IUnknown::iid, E_INVALIDARG));
}

}  // namespace
