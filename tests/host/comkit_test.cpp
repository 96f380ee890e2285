// Object creation by class identifier: classes the host serves itself, the
// registry's library names, and failures told to the creation call.
#include "host/comkit/create_instance.h"

#include <gtest/gtest.h>

#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "platform/win32/registry.h"

namespace {

// Asks ZCoCreateInstance for objects and checks where the answer comes from. The fixture registers
// one class factory in the process under this identifier and revokes it after each test. The
// factory counts what it makes, so a test can tell whether a call got as far as the factory. The
// other two identifiers stand for a class with no entry at all and one whose registry entry is
// written by the test itself.
constexpr CLSID kServed = MakeGuid("{0F3C2B1A-5D4E-4F60-8A7B-9C0D1E2F3A4B}");
constexpr CLSID kUnregistered = MakeGuid("{1A2B3C4D-5E6F-4081-92A3-B4C5D6E7F809}");
constexpr CLSID kPathInRegistry = MakeGuid("{2B3C4D5E-6F70-4192-A3B4-C5D6E7F8091A}");

class Thing final : public host::ComObject<IUnknown> {
 public:
  Thing() = default;
};

class ThingFactory final : public host::ComObject<IClassFactory> {
 public:
  ThingFactory() = default;
  // Adopt takes over the first reference and QueryInterface adds the caller's. When thing goes out
  // of scope the caller's is the only one left, and if the query failed the object is freed here.
  // The count rises before the query, so it tells objects made, not requests answered.
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    auto thing = host::ComPtr<Thing>::Adopt(new Thing);
    ++created;
    return thing->QueryInterface(riid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
  int created = 0;
};

class ComkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoRegisterClassObject(kServed, factory_->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie_), S_OK);
  }
  void TearDown() override {
    EXPECT_EQ(CoRevokeClassObject(cookie_), S_OK);
    EXPECT_EQ(CoRevokeClassObject(cookie_), E_INVALIDARG) << "a cookie is revoked once";
    // A failure that was told but never met would otherwise answer a creation in a later test.
    host::ClearInjectedFailures();
  }
  // The fixture keeps its own reference beside the registration, so created can be read at any
  // time during a test.
  host::ComPtr<ThingFactory> factory_ = host::ComPtr<ThingFactory>::Adopt(new ThingFactory);
  DWORD cookie_ = 0;
};

TEST_F(ComkitTest, ServedClassesAreCreatedWithoutTheRegistry) {
  IUnknown* object = nullptr;
  ASSERT_EQ(ZCoCreateInstance(kServed, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, reinterpret_cast<void**>(&object)),
            S_OK);
  EXPECT_EQ(factory_->created, 1);
  object->Release();
}

TEST_F(ComkitTest, AToldFailureAnswersOnceThenCreationWorksAgain) {
  // The failure is matched by the call's name, a space and the class identifier as GuidToString
  // writes it.
  host::FailCall("ZCoCreateInstance " + GuidToString(kServed), E_OUTOFMEMORY);
  // Starts as a pointer that is not null, so the check below proves that a failed call clears it.
  IUnknown* object = reinterpret_cast<IUnknown*>(0x1);
  EXPECT_EQ(ZCoCreateInstance(kServed, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, reinterpret_cast<void**>(&object)),
            E_OUTOFMEMORY);
  EXPECT_EQ(object, nullptr);
  // The failure is answered before the factory is asked.
  EXPECT_EQ(factory_->created, 0);
  ASSERT_EQ(ZCoCreateInstance(kServed, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, reinterpret_cast<void**>(&object)),
            S_OK);
  object->Release();
}

TEST_F(ComkitTest, UnregisteredClassesAndLibraryPathsAreRefused) {
  HKEY key = nullptr;
  const std::string path = "CLSID\\" + GuidToString(kPathInRegistry) + "\\InprocServer32";
  ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char library[] = "../elsewhere/evil.so";
  // The empty name writes the key's default value, and sizeof counts the terminator, as REG_SZ
  // data should.
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(library), sizeof library);
  RegCloseKey(key);
  IUnknown* object = nullptr;
  // The second class has an entry, but its value is a path and not a bare library name; the answer
  // is the same as for a class without any entry.
  for (const CLSID& clsid : {kUnregistered, kPathInRegistry}) {
    EXPECT_EQ(ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
  }
}

}  // namespace
