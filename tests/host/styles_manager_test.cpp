// The document's style manager and table: the default style of a new
// document, finding and naming styles, the active style, making named and
// derived styles, and the style extension of a document.
#include <gtest/gtest.h>

#include <cstring>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/line_element.h"
#include "host/helper/extension_object.h"
#include "host/styles/iz_style_manager.h"
#include "host/styles/iz_style_table.h"
#include "host/styles/pattern_value.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "host/zengine/iz_group.h"
#include "platform/win32/errors.h"

namespace {

using host::ComPtr;
using host::LineStyle;

// These tests reach the document's style manager in two ways: Manager() gives the host object
// itself, for setting up states and comparing results, while ManagerMember() gets the interface by
// its member name as a client would. Styles are made in the manager's table, found there by name
// and made active through the manager. Refused calls are checked for their code and often also for
// an empty output pointer or an unchanged state.
class StylesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override {
    // Failures are injected through a free function and not through the application, so one that a
    // test left unused is dropped here before it can reach Shutdown or the next test.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }
  host::StyleManager& Manager() { return application_->document().styleManager(); }
  // The pointer is empty if the lookup fails, since EXPECT records the failure and goes on; ASSERT
  // cannot be used in a function that returns a value.
  ComPtr<IZStyleManager> ManagerMember() {
    const ZMemberRoadmap path(u"StyleManager");
    ComPtr<IZStyleManager> manager;
    EXPECT_EQ(application_->document().GetMember(&path, IZStyleManager::iid, reinterpret_cast<void**>(manager.Out())),
              S_OK);
    return manager;
  }
  LineStyle* Named(const char* name) { return Manager().table().Find(name); }

  ComPtr<host::Application> application_;
};

TEST_F(StylesManagerTest, ANewDocumentHasNormalAsItsActiveLineStyle) {
  const ComPtr<IZStyleManager> manager = ManagerMember();
  ASSERT_TRUE(manager);
  // A line style can be asked for by either of two ids, its type or its symbology class, and both
  // must lead to the same object.
  for (const GUID* type : {&kLineStyleType, &kLineSymbologyClass}) {
    ComPtr<IUnknown> active;
    ASSERT_EQ(manager->GetActiveStyle(type, active.Out()), S_OK);
    EXPECT_EQ(host::LineStyleOf(active.Get()), Named("Normal"));
  }
  ComPtr<IUnknown> none;
  EXPECT_EQ(manager->GetActiveStyle(&kPatternValueClass, none.Out()), E_INVALIDARG) << "not a style type";
  const ZMemberRoadmap path(u"StyleManager");
  // The object is a valid one to offer; it is the path, already taken by the manager, that makes
  // AddMember refuse.
  EXPECT_EQ(application_->document().AddMember(host::StyleTable::Create()->Unknown(), &path), E_INVALIDARG)
      << "the name is the manager's";
}

TEST_F(StylesManagerTest, WithoutAnActiveStyleTheManagerSaysSo) {
  // The state is set on the host object because the interface refuses a null style, as
  // OnlyThisDocumentsStylesBecomeActive shows. Having no active style gets an error code of its
  // own, apart from the E_INVALIDARG for an unknown type.
  Manager().SetActiveLineStyle(nullptr);
  ComPtr<IUnknown> active;
  EXPECT_EQ(ManagerMember()->GetActiveStyle(&kLineStyleType, active.Out()), ZE_NO_ACTIVE_STYLE);
  EXPECT_FALSE(active);
}

TEST_F(StylesManagerTest, StylesAreFoundByTheirExactName) {
  const ComPtr<IZStyleManager> manager = ManagerMember();
  ComPtr<IUnknown> found;
  EXPECT_EQ(manager->FindStyleByName(u"Normal", &kLineSymbologyClass, found.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(found.Get()), Named("Normal"));
  // Names are compared with their case. `found` held Normal until this call and must be empty
  // after it, so that an earlier result is not taken for a new one.
  EXPECT_EQ(manager->FindStyleByName(u"normal", &kLineSymbologyClass, found.Out()), E_INVALIDARG);
  EXPECT_FALSE(found);
  EXPECT_EQ(manager->FindStyleByName(nullptr, &kLineSymbologyClass, found.Out()), E_INVALIDARG);
  EXPECT_EQ(manager->FindStyleByName(u"Normal", &kPatternValueClass, found.Out()), E_INVALIDARG);
}

TEST_F(StylesManagerTest, AStyleNameIsCopiedOnlyIntoABufferThatHoldsIt) {
  const ComPtr<IZStyleManager> manager = ManagerMember();
  IUnknown* normal = Named("Normal")->Unknown();
  LONG size = 0;
  // A null buffer asks for the size needed: "Normal" has 6 letters and a terminator, so 7.
  ASSERT_EQ(manager->GetStyleName(normal, nullptr, &size), S_OK);
  EXPECT_EQ(size, 7) << "six bytes and the terminator";
  // One byte too short. The size is an in and out value: it goes in as the room of 6 and comes
  // back as the 7 needed, and the x shows that not even a part of the name was copied.
  char shortBuffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  size = sizeof shortBuffer;
  // 0x80070000 combined with a Win32 error code is the usual HRESULT form of that error.
  EXPECT_EQ(manager->GetStyleName(normal, shortBuffer, &size), MakeResult(0x80070000u | ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(size, 7);
  EXPECT_EQ(shortBuffer[0], 'x') << "nothing written";
  char buffer[261] = {};
  // The size must be set to the buffer's room again before each call, because the call before
  // overwrote it.
  size = sizeof buffer;
  ASSERT_EQ(manager->GetStyleName(normal, buffer, &size), S_OK);
  EXPECT_STREQ(buffer, "Normal");
  EXPECT_EQ(manager->GetStyleName(application_->document().Unknown(), buffer, &size), E_INVALIDARG);
}

TEST_F(StylesManagerTest, TheTableMakesNamedStylesWithFreeNames) {
  host::StyleTable& table = Manager().table();
  // Normal gets a colour other than the default first, so that the new style's blue can only come
  // from its base.
  ASSERT_EQ(Named("Normal")->SetColour(RGB(0, 0, 255)), S_OK);
  ComPtr<IUnknown> made;
  ASSERT_EQ(table.Create(u"Thick", u"Normal", made.Out()), S_OK);
  EXPECT_EQ(host::LineStyleOf(made.Get())->Look().color, RGB(0, 0, 255)) << "the look of the style it is based on";
  EXPECT_EQ(host::LineStyleOf(made.Get())->name(), "Thick");
  const std::u16string tooLong(261, u'a');
  struct Case {
    const char* meaning;
    const OLECHAR* name;
    const OLECHAR* basedOn;
  };
  // Each row has one reason to be refused: the first four have no base to look up, and Thin in the
  // last is a free name, which leaves the unknown base.
  const Case refused[] = {
      {"a name in use", u"Thick", nullptr},
      {"an empty name", u"", nullptr},
      {"a name of 261 characters", tooLong.c_str(), nullptr},
      {"a control character", u"Tab\tbed", nullptr},
      {"an unknown base", u"Thin", u"NoSuchStyle"},
  };
  for (const Case& each : refused) {
    // `made` still holds Thick before the first round, so the check for null also covers the
    // clearing of an old result.
    EXPECT_EQ(table.Create(each.name, each.basedOn, made.Out()), E_INVALIDARG) << each.meaning;
    EXPECT_FALSE(made) << each.meaning;
  }
  // Normal and Thick: none of the refused calls left an entry behind.
  EXPECT_EQ(table.styles().size(), 2u);
}

TEST_F(StylesManagerTest, TheTableListsItsStylesAsDispatchValuesInOrder) {
  ComPtr<IUnknown> made;
  ASSERT_EQ(Manager().table().Create(u"Hidden", nullptr, made.Out()), S_OK);
  ComPtr<IUnknown> extension;
  ASSERT_EQ(GetExtensionObject(kStyleTableExtension, application_->document().Unknown(), extension.Out()), S_OK);
  const auto table = host::QueryPtr<IZStyleTable>(extension.Get());
  ASSERT_TRUE(table);
  ComPtr<IEnumVARIANT> styles;
  ASSERT_EQ(table->Enumerate(styles.Out()), S_OK);
  // Three slots for two styles make Next run short, so it must answer S_FALSE and report 2
  // fetched.
  VARIANT items[3];
  // The array starts with undefined contents; each VARIANT has to be initialised before it is
  // handed over or cleared.
  for (VARIANT& item : items) VariantInit(&item);
  ULONG fetched = 0;
  EXPECT_EQ(styles->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  const char* expected[] = {"Normal", "Hidden"};
  for (ULONG i = 0; i < fetched; ++i) {
    ASSERT_EQ(items[i].vt, VT_DISPATCH);
    // IDispatch derives from IUnknown, so its pointer can be used to query for the style's own
    // interface.
    const auto style = host::QueryPtr<IZLineStyle>(reinterpret_cast<IUnknown*>(items[i].pdispVal));
    ASSERT_TRUE(style);
    BSTR name = nullptr;
    ASSERT_EQ(style->GetName(&name), S_OK);
    EXPECT_EQ(platform::BstrToUtf8(name), expected[i]);
    SysFreeString(name);
    // Clearing the item releases the reference that the enumerator put in it.
    VariantClear(&items[i]);
  }
  EXPECT_EQ(styles->Reset(), S_OK);
  // Reset went back to the first style, so skipping 3 passes the end of the 2 and answers S_FALSE.
  EXPECT_EQ(styles->Skip(3), S_FALSE);
}

TEST_F(StylesManagerTest, TheStyleTableIsReachedThroughAnyElementOfTheDocument) {
  auto line = host::LineElement::Create();
  ComPtr<IUnknown> table;
  // The table is found through the element's document, so a line that is not yet filed has none to
  // offer; the same call succeeds after AddObject.
  EXPECT_EQ(GetExtensionObject(kStyleTableExtension, line->Unknown(), table.Out()), E_FAIL) << "filed nowhere";
  ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(GetExtensionObject(kStyleTableExtension, line->Unknown(), table.Out()), S_OK);
  EXPECT_EQ(table.Get(), Manager().table().Unknown());
}

TEST_F(StylesManagerTest, TheManagerMakesDerivedStylesAndPatternValuesOnly) {
  const ComPtr<IZStyleManager> manager = ManagerMember();
  IUnknown* normal = Named("Normal")->Unknown();
  ComPtr<IUnknown> derived;
  ASSERT_EQ(manager->CreateStyleObject(&kDerivedStyleClass, nullptr, normal, derived.Out(), 0), S_OK);
  const LineStyle* style = host::LineStyleOf(derived.Get());
  ASSERT_NE(style, nullptr);
  EXPECT_FALSE(style->IsNamed());
  EXPECT_EQ(style->name(), "Normal") << "a derived style goes by its parent's name";
  ComPtr<IUnknown> onDerived;
  // Offered a derived style as parent, the manager uses that style's named parent instead, so a
  // derived style is at most one step from a named one.
  ASSERT_EQ(manager->CreateStyleObject(&kDerivedStyleClass, nullptr, derived.Get(), onDerived.Out(), 0), S_OK);
  ComPtr<IUnknown> parent;
  ASSERT_EQ(host::QueryPtr<IZSymbology>(onDerived.Get())->Get(parent.Out()), S_OK);
  EXPECT_EQ(parent.Get(), normal) << "never a chain";
  ComPtr<IUnknown> pattern;
  ASSERT_EQ(manager->CreateStyleObject(&kPatternValueClass, nullptr, nullptr, pattern.Out(), 0), S_OK);
  EXPECT_TRUE(host::QueryPtr<IZPatternValue>(pattern.Get()));
  ComPtr<IUnknown> refused;
  // The arguments are those of the successful call above but for the outer object, so aggregation
  // is the reason for the refusal.
  EXPECT_EQ(manager->CreateStyleObject(&kDerivedStyleClass, normal, normal, refused.Out(), 0), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(manager->CreateStyleObject(&kDerivedStyleClass, nullptr, nullptr, refused.Out(), 0), E_INVALIDARG);
  // Named styles are not made here; they come from the table's Create, which checks the name.
  EXPECT_EQ(manager->CreateStyleObject(&kNamedLineStyleClass, nullptr, normal, refused.Out(), 0),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_FALSE(refused);
}

TEST_F(StylesManagerTest, OnlyThisDocumentsStylesBecomeActive) {
  const ComPtr<IZStyleManager> manager = ManagerMember();
  ComPtr<IUnknown> thick;
  // Thick and not Normal is made active, so that the last check would notice a refused call that
  // fell back to the default.
  ASSERT_EQ(Manager().table().Create(u"Thick", nullptr, thick.Out()), S_OK);
  ASSERT_EQ(manager->SetActiveStyle(&kLineStyleType, thick.Get()), S_OK);
  EXPECT_EQ(Manager().activeLineStyle(), host::LineStyleOf(thick.Get()));
  // A second manager has a Normal of its own. It has the same name but is another object, so
  // membership in this table decides and not the name.
  const ComPtr<host::StyleManager> other = host::StyleManager::Create();
  EXPECT_EQ(manager->SetActiveStyle(&kLineStyleType, other->table().Find("Normal")->Unknown()), E_INVALIDARG);
  EXPECT_EQ(manager->SetActiveStyle(&kLineStyleType, nullptr), E_INVALIDARG);
  EXPECT_EQ(Manager().activeLineStyle(), host::LineStyleOf(thick.Get()));
}

TEST_F(StylesManagerTest, AnInjectedFailureIsAnswered) {
  host::FailCall("IZStyleManager::GetActiveStyle", E_OUTOFMEMORY);
  ComPtr<IUnknown> active;
  EXPECT_EQ(ManagerMember()->GetActiveStyle(&kLineStyleType, active.Out()), E_OUTOFMEMORY);
  // The injected failure is used up by one call, so the same request then succeeds.
  // ManagerMember() does not use it up, as it is tied to GetActiveStyle by name.
  EXPECT_EQ(ManagerMember()->GetActiveStyle(&kLineStyleType, active.Out()), S_OK);
}

}  // namespace
