// The host's copier: copies land in the mapped document under the mapped
// owner, and a copier connected to a set copies only that set.
#include "host/elements/object_copier.h"

#include <gtest/gtest.h>

#include "host/application/application.h"
#include "host/comkit/object_enumerator.h"
#include "host/elements/group_element.h"
#include "host/elements/line_element.h"
#include "host/zassoc/connect.h"

namespace {

using host::ComPtr;

class ObjectCopierTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  ComPtr<host::LineElement> FileLine(double length) {
    auto line = host::LineElement::Create();
    line->SetEndPoint(length, 0);
    EXPECT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  static ComPtr<IUnknown> SetOf(std::vector<ComPtr<IUnknown>> elements) {
    return ComPtr<IUnknown>::Share(host::ObjectEnumerator::Create(std::move(elements))->Unknown());
  }

  ComPtr<host::Application> application_;
};

TEST_F(ObjectCopierTest, AnUnmappedCopyStaysInItsDocumentWithItsLookAndGeometry) {
  auto line = FileLine(7);
  line->style().color = RGB(1, 2, 3);
  auto copier = host::ObjectCopier::Create();
  IUnknown* copy = nullptr;
  ASSERT_EQ(copier->Copy(line->Unknown(), &copy), S_OK);
  const host::ElementBase* made = host::ElementOf(copy);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->document(), &application_->document());
  EXPECT_EQ(made->owner(), application_->document().Unknown());
  EXPECT_EQ(made->style().color, RGB(1, 2, 3));
  EXPECT_EQ(made->SaveGeometry(), line->SaveGeometry());
  EXPECT_NE(copy, line->Unknown());
  copy->Release();
}

// The copier keeps the document's elements by owner from one copy to the
// next: a group copied again, after copies of its own or a change of its
// members, is copied with the members it has at that copy, in their order.
TEST_F(ObjectCopierTest, AGroupsCopyHoldsCopiesOfWhatItOwnsAtEachCopy) {
  auto first = FileLine(1);
  auto second = FileLine(2);
  auto group = host::GroupElement::Create();
  ASSERT_EQ(application_->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(group->AddMember(first->Unknown(), nullptr), S_OK);
  ASSERT_EQ(group->AddMember(second->Unknown(), nullptr), S_OK);
  auto copier = host::ObjectCopier::Create();
  // The lengths of the copied group's members, each checked to be a filed copy owned by it.
  const auto copiedLengths = [&](IUnknown* source) {
    std::vector<double> lengths;
    ComPtr<IUnknown> copy;
    EXPECT_EQ(copier->Copy(source, copy.Out()), S_OK);
    const auto* copied = dynamic_cast<const host::GroupElement*>(host::ElementOf(copy.Get()));
    if (copied == nullptr) return lengths;
    copied->ForEachMember([&](IUnknown* member) {
      const host::ElementBase* element = host::ElementOf(member);
      EXPECT_EQ(element->owner(), copy.Get());
      EXPECT_EQ(element->document(), &application_->document());
      EXPECT_NE(member, first->Unknown());
      lengths.push_back(element->SaveGeometry()["end"][0].get<double>());
    });
    return lengths;
  };
  using Lengths = std::vector<double>;
  EXPECT_EQ(copiedLengths(group->Unknown()), (Lengths{1, 2}));
  EXPECT_EQ(copiedLengths(group->Unknown()), (Lengths{1, 2}));
  auto third = FileLine(3);
  ASSERT_EQ(group->AddMember(third->Unknown(), nullptr), S_OK);
  EXPECT_EQ(copiedLengths(group->Unknown()), (Lengths{1, 2, 3}));
  ASSERT_EQ(group->RemoveMember(first->Unknown()), S_OK);
  EXPECT_EQ(copiedLengths(group->Unknown()), (Lengths{2, 3}));
  // A copy the copier made has members it filed itself.
  ComPtr<IUnknown> copy;
  ASSERT_EQ(copier->Copy(group->Unknown(), copy.Out()), S_OK);
  EXPECT_EQ(copiedLengths(copy.Get()), (Lengths{2, 3}));
}

TEST_F(ObjectCopierTest, AConnectedCopierCopiesOnlyItsSet) {
  auto inside = FileLine(1);
  auto outside = FileLine(2);
  auto copier = host::ObjectCopier::Create();
  ASSERT_EQ(ConnectAssocObjects(SetOf({ComPtr<IUnknown>::Share(inside->Unknown())}).Get(), copier->Unknown(), 0),
            S_OK);
  IUnknown* copy = nullptr;
  EXPECT_EQ(copier->Copy(outside->Unknown(), &copy), E_INVALIDARG);
  EXPECT_EQ(copy, nullptr);
  ASSERT_EQ(copier->Copy(inside->Unknown(), &copy), S_OK);
  copy->Release();
}

TEST_F(ObjectCopierTest, ConnectingChecksItsArguments) {
  auto copier = host::ObjectCopier::Create();
  const ComPtr<IUnknown> set = SetOf({});
  EXPECT_EQ(ConnectAssocObjects(nullptr, copier->Unknown(), 0), E_POINTER);
  EXPECT_EQ(ConnectAssocObjects(set.Get(), nullptr, 0), E_POINTER);
  EXPECT_EQ(ConnectAssocObjects(set.Get(), copier->Unknown(), 1), E_INVALIDARG);
  EXPECT_EQ(ConnectAssocObjects(copier->Unknown(), copier->Unknown(), 0), E_INVALIDARG);  // not a set
  auto line = FileLine(1);
  EXPECT_EQ(ConnectAssocObjects(set.Get(), line->Unknown(), 0), E_NOINTERFACE);  // nothing to connect
}

TEST_F(ObjectCopierTest, MappingAndCopyingRefuseWhatCannotBeCopied) {
  auto copier = host::ObjectCopier::Create();
  auto unfiled = host::LineElement::Create();
  IUnknown* copy = nullptr;
  EXPECT_EQ(copier->Copy(unfiled->Unknown(), &copy), E_INVALIDARG);
  EXPECT_EQ(copier->Copy(nullptr, &copy), E_POINTER);
  EXPECT_EQ(copier->Map(nullptr, unfiled->Unknown(), 0), E_POINTER);
  EXPECT_EQ(copier->Map(unfiled->Unknown(), unfiled->Unknown(), 2), E_INVALIDARG);
}

}  // namespace
