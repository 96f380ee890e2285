// The select tool and what other programs embed in the document: a press
// closes the object open for editing, Esc leaves in-place activation, and a
// double click on a group opens the active view on that group alone.
#include <gtest/gtest.h>

#include <vector>

#include "host/docsupport/member_roadmap.h"
#include "host/elements/group_element.h"
#include "host/zengine/iz_site_objects.h"
#include "platform/com/ole_object.h"
#include "tests/editing/select_tool_fixture.h"

namespace {

class EmbeddedObject final : public host::ComObject<IZSiteObject, IOleObject> {
 public:
  static host::ComPtr<EmbeddedObject> Create() { return host::ComPtr<EmbeddedObject>::Adopt(new EmbeddedObject); }
  // QueryInterface adds a reference, which the caller has to release.
  HRESULT GetOleObject(REFIID riid, void** object) override { return QueryInterface(riid, object); }
  HRESULT Activate(IUnknown*, LONG) override { return S_OK; }
  HRESULT Close(DWORD saveOption) override {
    closes.push_back(saveOption);
    return S_OK;
  }
  std::vector<DWORD> closes;
};

class SiteObjects final : public host::ComObject<IZSiteObjects> {
 public:
  static host::ComPtr<SiteObjects> Create() { return host::ComPtr<SiteObjects>::Adopt(new SiteObjects); }
  HRESULT SetActiveItem(IUnknown* item) override {
    active = host::ComPtr<IUnknown>::Share(item);
    return S_OK;
  }
  // Detaches a temporary copy of the pointer, so the caller receives its own reference and the
  // member keeps its one. With nothing active the result is null and S_FALSE.
  HRESULT GetActiveItem(IUnknown** item) override {
    *item = host::ComPtr<IUnknown>(active).Detach();
    return *item != nullptr ? S_OK : S_FALSE;
  }
  host::ComPtr<IUnknown> active;
};

class InPlaceDocumentPart final : public host::ComObject<IOleInPlaceObject> {
 public:
  static host::ComPtr<InPlaceDocumentPart> Create() {
    return host::ComPtr<InPlaceDocumentPart>::Adopt(new InPlaceDocumentPart);
  }
  HRESULT InPlaceDeactivate() override {
    ++deactivations;
    return S_OK;
  }
  int deactivations = 0;
};

using SelectToolEmbeddedTest = SelectToolTest;

TEST_F(SelectToolEmbeddedTest, APressClosesTheEmbeddedObjectOpenForEditing) {
  FileLine({10, 10}, {50, 10});
  auto sites = SiteObjects::Create();
  auto embedded = EmbeddedObject::Create();
  const ZMemberRoadmap path(u"SiteObjects");
  ASSERT_EQ(application_->document().AddMember(sites->Unknown(), &path), S_OK);
  sites->SetActiveItem(embedded->Unknown());
  // The button stays down here, so the checks below see the effect of the press alone, before any
  // release.
  ASSERT_EQ(Run("move 30 10\ndown 30 10\n"), "");
  // Comparing the whole vector checks both the save option and that there was exactly one close.
  EXPECT_EQ(embedded->closes, std::vector<DWORD>{OLECLOSE_SAVEIFDIRTY});
  EXPECT_FALSE(sites->active) << "no object is open any more";
  EXPECT_EQ(tool_->state(), kToolReady) << "the press ended at once";
  // The first release ends the press that closed the object. The click after it finds nothing open
  // and selects the line as usual.
  ASSERT_EQ(Run("up 30 10\nmove 30 10\nclick 30 10\n"), "");
  EXPECT_EQ(embedded->closes.size(), 1u) << "a press with nothing open closes nothing";
  EXPECT_EQ(Selected(), 1);
  application_->document().RemoveMember(sites->Unknown());
}

TEST_F(SelectToolEmbeddedTest, EscapeLeavesInPlaceActivationOfTheDocument) {
  auto part = InPlaceDocumentPart::Create();
  // Esc is expected to reach the in-place object through the document's automation object, so the
  // part is installed there.
  application_->document().SetAutomation(host::ComPtr<IUnknown>::Share(part->Unknown()));
  ASSERT_EQ(Run("key ESC\n"), "");
  EXPECT_EQ(part->deactivations, 1);
  ASSERT_EQ(Run("key RETURN\n"), "");
  EXPECT_EQ(part->deactivations, 1) << "only Esc";
}

TEST_F(SelectToolEmbeddedTest, ADoubleClickOnAGroupOpensTheActiveViewOnThatGroupAlone) {
  IUnknown* member = FileLine({10, 10}, {50, 10});
  IUnknown* other = FileLine({10, 40}, {50, 40});
  auto group = host::GroupElement::Create();
  ASSERT_EQ(application_->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(group->AddMember(member, nullptr), S_OK);
  auto& objects = static_cast<IZViewObjects&>(application_->view());
  // Puts the other line among the view's objects beforehand, so finding the group alone below
  // shows that the list was replaced and not added to.
  ASSERT_EQ(objects.AddObject(other), S_OK);
  // Button 1094 switches to top-level picking. The tool starts in member picking, where the
  // pointer over the line would mean the line and not its group.
  ASSERT_EQ(Run("press 1094\nmove 30 10\ndblclick 30 10\n"), "");
  std::vector<IUnknown*> shown;
  host::ComPtr<IEnumUnknown> walk;
  ASSERT_EQ(objects.EnumObjects(walk.Out()), S_OK);
  // Each pointer is released once it is stored; the vector serves only to compare identities, and
  // the document still holds the objects.
  for (IUnknown* next = nullptr; walk->Next(1, &next, nullptr) == S_OK; next->Release()) shown.push_back(next);
  EXPECT_EQ(shown, std::vector<IUnknown*>{group->Unknown()});
  EXPECT_EQ(application_->view().openGroup(), group->Unknown());
  EXPECT_EQ(trace_.TextsOf("document"), std::vector<std::string>{"a group is opened for editing"});
}

// The counterpart for an element that is no group: the line ends up selected, no group is opened
// and nothing is traced for the document.
TEST_F(SelectToolEmbeddedTest, ADoubleClickOnALinePressesAgain) {
  FileLine({10, 10}, {50, 10});
  ASSERT_EQ(Run("move 30 10\ndblclick 30 10\n"), "");
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(application_->view().openGroup(), nullptr);
  EXPECT_TRUE(trace_.TextsOf("document").empty());
}

}  // namespace
