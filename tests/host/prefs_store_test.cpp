// The host's preference objects: stores of sections, typed values kept with
// their type, the application's three stores and the document's set.
#include <gtest/gtest.h>

#include <functional>

#include <cmath>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/docsupport/member_roadmap.h"
#include "host/prefs/iz_preference_set.h"
#include "host/prefs/preference_store.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_group.h"

namespace {

using host::ComPtr;

// A VARIANT that clears itself.
struct Value {
  // Zero initialisation gives VT_EMPTY, so a Value that was not filled can still be cleared by the
  // destructor without freeing anything.
  VARIANT v{};
  Value() = default;
  // The new BSTR belongs to v from here on and goes away with it, so callers may lend bstrVal out
  // but must not free it.
  explicit Value(const char* text) {
    v.vt = VT_BSTR;
    v.bstrVal = platform::BstrFromUtf8(text);
  }
  // A copied Value would hold the same BSTR as the first one, and both destructors would free it.
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value() { VariantClear(&v); }
};

// Makes a position key. A VT_I4 owns no memory, so a plain VARIANT is enough and nothing has to be
// cleared.
VARIANT Index(LONG position) {
  VARIANT key{};
  key.vt = VT_I4;
  key.lVal = position;
  return key;
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object) {
  return host::QueryPtr<Interface>(object);
}

TEST(PrefsStoreTest, ASectionIsAddedOnceAndFoundByName) {
  auto store = host::PreferenceStore::Create();
  const Value name("Options-Color");
  IUnknown* added = nullptr;
  ASSERT_EQ(store->Add(name.v.bstrVal, &added), S_OK);
  ASSERT_NE(added, nullptr);
  // Starts at null, so the check after the refused Add shows that no section was handed out along
  // with the error.
  IUnknown* again = nullptr;
  EXPECT_EQ(store->Add(name.v.bstrVal, &again), E_FAIL) << "the section exists";
  EXPECT_EQ(again, nullptr);
  IUnknown* found = nullptr;
  ASSERT_EQ(store->Item(name.v, &found), S_OK);
  // The same pointer must come back, not an equal copy. Add and Item each hand over a reference,
  // hence the two releases that follow.
  EXPECT_EQ(found, added);
  found->Release();
  added->Release();

  const Value missing("Precision");
  // found still holds the pointer released above, so the null check after this call proves that a
  // failed Item clears its out parameter.
  EXPECT_EQ(store->Item(missing.v, &found), E_INVALIDARG);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(store->Item(Index(1), &found), E_INVALIDARG) << "sections are found by name only";
  const Value empty("");
  EXPECT_EQ(store->Add(empty.v.bstrVal, &added), E_INVALIDARG);
  EXPECT_EQ(store->Add(nullptr, &added), E_INVALIDARG);
}

TEST(PrefsStoreTest, ValuesKeepTheTypeTheyWereStoredWith) {
  auto section = host::PreferenceSection::Create();
  struct Case {
    const char* key;
    VARTYPE type;
  };
  // One case for each type that can be stored. The six keys differ, which is why the count at the
  // end is 6.
  const Case cases[] = {{"Flag", VT_BOOL}, {"Short", VT_I2}, {"Long", VT_I4},
                        {"Single", VT_R4}, {"Double", VT_R8}, {"Text", VT_BSTR}};
  for (const Case& each : cases) {
    Value stored;
    // The tag is set first because it decides which union member is valid, both for the section
    // and for the destructor.
    stored.v.vt = each.type;
    switch (each.type) {
      case VT_BOOL: stored.v.boolVal = VARIANT_TRUE; break;
      case VT_I2: stored.v.iVal = -7; break;
      case VT_I4: stored.v.lVal = 70000; break;
      case VT_R4: stored.v.fltVal = 1.5f; break;
      case VT_R8: stored.v.dblVal = 0.0254; break;
      default: stored.v.bstrVal = platform::BstrFromUtf8("0,1,1,EndPoint"); break;
    }
    const Value key(each.key);
    ASSERT_EQ(section->SetValue(key.v, stored.v), S_OK) << each.key;
    Value read;
    ASSERT_EQ(section->Item(key.v, &read.v), S_OK) << each.key;
    ASSERT_EQ(read.v.vt, each.type) << each.key;
    if (each.type == VT_BSTR) {
      // Both Values free their string at the end of the round, so a shared pointer would be freed
      // twice.
      EXPECT_NE(read.v.bstrVal, stored.v.bstrVal) << "the caller gets its own copy";
      EXPECT_EQ(platform::BstrToUtf8(read.v.bstrVal), "0,1,1,EndPoint");
    } else {
      // Compares the whole eight bytes of the union, whatever the type. Both VARIANTs start
      // zeroed, so a short of -7 reads as 65529 on a little-endian machine on both sides, provided
      // the copy leaves the unused bytes at zero.
      EXPECT_EQ(read.v.llVal, stored.v.llVal) << each.key;
    }
  }
  LONG count = 0;
  ASSERT_EQ(section->GetCount(&count), S_OK);
  EXPECT_EQ(count, 6);
}

TEST(PrefsStoreTest, AWriteReplacesTheValueWhateverItsType) {
  auto section = host::PreferenceSection::Create();
  const Value key("ToleranceZone");
  Value shortValue;
  shortValue.v.vt = VT_I2;
  shortValue.v.iVal = 5;
  ASSERT_EQ(section->SetValue(key.v, shortValue.v), S_OK);
  const Value text("five");
  // Same key, but a string where a short was. The entry takes the new type and the count stays at
  // 1, so nothing is converted and no second entry appears.
  ASSERT_EQ(section->SetValue(key.v, text.v), S_OK);
  Value read;
  ASSERT_EQ(section->Item(key.v, &read.v), S_OK);
  EXPECT_EQ(read.v.vt, VT_BSTR);
  LONG count = 0;
  section->GetCount(&count);
  EXPECT_EQ(count, 1);
}

TEST(PrefsStoreTest, ValuesAreWalkedByPositionFromOne) {
  auto section = host::PreferenceSection::Create();
  for (const char* key : {"EndPoint", "MidPoint", "Center"}) {
    const Value name(key);
    // Each value repeats its key, so a read by position tells which entry was reached.
    const Value text(key);
    ASSERT_EQ(section->SetValue(name.v, text.v), S_OK);
  }
  Value read;
  ASSERT_EQ(section->Item(Index(1), &read.v), S_OK);
  EXPECT_EQ(platform::BstrToUtf8(read.v.bstrVal), "EndPoint") << "in the order first written";
  VariantClear(&read.v);  // an out value is taken as empty
  ASSERT_EQ(section->Item(Index(3), &read.v), S_OK);
  EXPECT_EQ(platform::BstrToUtf8(read.v.bstrVal), "Center");
  VariantClear(&read.v);
  // With three values stored, these are the position just before the first, the one just after the
  // last, and a negative one.
  for (LONG outside : {0, 4, -1}) {
    EXPECT_EQ(section->Item(Index(outside), &read.v), E_INVALIDARG) << outside;
    EXPECT_EQ(read.v.vt, VT_EMPTY) << "a failed read answers an empty value";
  }
  // A position is good for reading an existing entry, but it cannot name the entry to write.
  EXPECT_EQ(section->SetValue(Index(1), read.v), E_INVALIDARG) << "values are written by name";
}

TEST(PrefsStoreTest, OnlyPreferenceTypesAreStored) {
  auto section = host::PreferenceSection::Create();
  const Value key("Key");
  auto object = host::PreferenceSection::Create();
  VARIANT unknown{};
  unknown.vt = VT_UNKNOWN;
  // Unknown() lends the pointer without adding a reference, and object keeps it alive. A plain
  // VARIANT is used because a Value would release a reference it does not own.
  unknown.punkVal = object->Unknown();
  EXPECT_EQ(section->SetValue(key.v, unknown), DISP_E_BADVARTYPE);
  VARIANT date{};
  date.vt = VT_DATE;
  EXPECT_EQ(section->SetValue(key.v, date), DISP_E_BADVARTYPE);
  const Value noKey("");
  EXPECT_EQ(section->SetValue(noKey.v, key.v), E_INVALIDARG);
  // Starting at -1 makes sure that the 0 is written by GetCount and is not left over from the
  // initialiser. It also shows that none of the refused writes left an entry.
  LONG count = -1;
  section->GetCount(&count);
  EXPECT_EQ(count, 0);
}

class PrefsApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
  }
  void TearDown() override {
    // Injected failures are cleared before the shutdown, so that neither the shutdown nor the next
    // test meets one.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }
  ComPtr<host::Application> application_;
};

TEST_F(PrefsApplicationTest, TheApplicationHandsOutThreeStoresOfItsOwn) {
  IZApplication* application = application_.Get();
  // The getters stand in the same order as preferences().stores, so one index serves both. They
  // capture a plain pointer, which application_ keeps valid for the whole test.
  const std::function<HRESULT(IUnknown**)> getters[] = {
      [application](IUnknown** store) { return application->GetFirstPreferenceStore(store); },
      [application](IUnknown** store) { return application->GetSecondPreferenceStore(store); },
      [application](IUnknown** store) { return application->GetThirdPreferenceStore(store); },
  };
  for (std::size_t i = 0; i < 3; ++i) {
    IUnknown* store = nullptr;
    ASSERT_EQ(getters[i](&store), S_OK) << i;
    // Compares identities, so a getter that made a new store or answered its neighbour's would
    // fail. The getter's reference is released at the end of the round.
    EXPECT_EQ(store, application_->preferences().stores[i]->Unknown()) << i;
    EXPECT_TRUE(Query<IZPreferenceStore>(store)) << i;
    store->Release();
  }
  // This getter worked in the loop above, so the error now comes from the injected failure alone,
  // and the out pointer has to stay null.
  host::FailCall("IZApplication::GetSecondPreferenceStore", E_OUTOFMEMORY);
  IUnknown* store = nullptr;
  EXPECT_EQ(application->GetSecondPreferenceStore(&store), E_OUTOFMEMORY);
  EXPECT_EQ(store, nullptr);
}

TEST_F(PrefsApplicationTest, TheDocumentsPreferenceSetIsItsMemberAnsweringIDispatch) {
  ComPtr<IZGroup> group;
  ASSERT_EQ(GetRootGroup(application_->document().Unknown(), IZGroup::iid, reinterpret_cast<void**>(group.Out())), S_OK);
  const ZMemberRoadmap name(u"PreferenceSet");
  ComPtr<IUnknown> member;
  // Asks for IDispatch but keeps the result as IUnknown. That is valid because IDispatch derives
  // from IUnknown, so the pointer can be used as either.
  ASSERT_EQ(group->GetMember(&name, IID_IDispatch, reinterpret_cast<void**>(member.Out())), S_OK);
  auto set = Query<IZPreferenceSet>(member.Get());
  ASSERT_TRUE(set);
  const Value key("RecognizeArc");
  VARIANT off{};
  off.vt = VT_BOOL;
  off.boolVal = VARIANT_FALSE;
  ASSERT_EQ(set->SetValue(key.v, off), S_OK);
  Value read;
  // Written through the set's interface and read from the document's own values, which shows that
  // both work on the same storage.
  ASSERT_EQ(application_->document().preferenceSet().values().Item(key.v, &read.v), S_OK);
  EXPECT_EQ(read.v.vt, VT_BOOL);

  auto other = host::PreferenceSection::Create();
  EXPECT_EQ(group->AddMember(other->Unknown(), &name), E_INVALIDARG) << "the name is taken";
  application_->document().Close();
  // read still holds a boolean, which owns no memory, so it can be overwritten without a clear.
  // The set was fetched before Close and must still answer with the value.
  ASSERT_EQ(set->Item(key.v, &read.v), S_OK) << "new content keeps the document's options";
}

}  // namespace
