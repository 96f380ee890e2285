// The profile automation library as the host loads it: its factories, the
// aggregation rules of its objects, server locks and when it may be unloaded.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "platform/com/dispatch.h"
#include "platform/win32/module.h"
#include "profiledata/holes/hole_circle_interfaces.h"
#include "profiledata/profiles/profile_interfaces.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT (*)();

// An element that aggregates a part: it answers IZHoleCircleObject through
// the part's inner unknown and is the identity of everything it hands out.
class Aggregator final : public host::ComObject<IUnknown> {
 public:
  static host::ComPtr<Aggregator> Create() { return host::ComPtr<Aggregator>::Adopt(new Aggregator); }
  // Until a part is attached, the base class answers each request. Afterwards the part answers
  // everything but IUnknown.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // IUnknown must stay with this object: forwarding it would give callers the part's identity in
    // place of the outer one.
    if (riid != IUnknown::iid && inner_) return inner_->QueryInterface(riid, object);
    return ComObject::QueryInterface(riid, object);
  }
  // The part's own unknown, filled by CreateInstance in the aggregation test. Holding it keeps the
  // part alive as long as its outer object.
  host::ComPtr<IUnknown> inner_;

 private:
  Aggregator() = default;
};

// Calls the library through its two exported functions, without going through the class registry,
// so the factory results are seen just as the library returns them.
class ProfileDataLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibrary((host::LibraryFolder() + "/profiledata.so").c_str());
    ASSERT_NE(module_, nullptr) << platform::LastModuleError();
    // GetProcAddress gives an untyped address, so the function aliases above must match the
    // exported signatures exactly.
    getClassObject_ = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject_ && canUnloadNow_);
  }
  // The test body's pointers are already gone when this runs, so no object of the library is
  // released after its code is unloaded.
  void TearDown() override { FreeLibrary(module_); }

  host::ComPtr<IClassFactory> Factory(REFCLSID clsid) {
    host::ComPtr<IClassFactory> factory;
    EXPECT_EQ(getClassObject_(clsid, IClassFactory::iid, reinterpret_cast<void**>(factory.Out())), S_OK);
    return factory;
  }

  HMODULE module_ = nullptr;
  GetClassObjectFunction getClassObject_ = nullptr;
  CanUnloadNowFunction canUnloadNow_ = nullptr;
};

TEST_F(ProfileDataLibrary, ClassObjectsAreAskedForByClassAndFactoryInterface) {
  // Starts as a non-null pointer, its own address, so the null check below proves that a failed
  // request clears it.
  void* object = &object;
  // A class object is a factory and does not answer the interface of the objects it makes. The
  // next request names a class that this library does not serve, which is a different error.
  EXPECT_EQ(getClassObject_(catalogue::CLSID_HoleCircleObject, IZHoleCircleObject::iid, &object), E_NOINTERFACE);
  EXPECT_EQ(getClassObject_(catalogue::CLSID_PartConverter, IClassFactory::iid, &object), E_FAIL);
  EXPECT_EQ(object, nullptr);
  // Each factory is asked for as a plain IUnknown first and must then lead to IClassFactory, but
  // not to the dispatch interface of its products.
  for (const CLSID* clsid :
       {&catalogue::CLSID_ProfileObject, &catalogue::CLSID_ProfileSet, &catalogue::CLSID_ProfilesCollection,
        &catalogue::CLSID_ProfileSetCollection, &catalogue::CLSID_HoleCircleObject,
        &catalogue::CLSID_HoleCircleCollection, &catalogue::CLSID_HoleCircleExtension}) {
    host::ComPtr<IUnknown> factory;
    ASSERT_EQ(getClassObject_(*clsid, IUnknown::iid, reinterpret_cast<void**>(factory.Out())), S_OK);
    EXPECT_TRUE(host::QueryPtr<IClassFactory>(factory.Get()));
    EXPECT_FALSE(host::QueryPtr<IDispatch>(factory.Get()));
  }
}

// Pairs a class with the interface that its part adds to the outer object.
struct PartClass {
  const CLSID* clsid;
  IID custom;
};

TEST_F(ProfileDataLibrary, AnAggregatedPartAnswersForItsOuterObject) {
  const PartClass parts[] = {{&catalogue::CLSID_HoleCircleObject, IZHoleCircleObject::iid},
                             {&catalogue::CLSID_ProfileObject, IZProfileObject::iid},
                             {&catalogue::CLSID_ProfileSet, IZProfileSet::iid}};
  for (const PartClass& each : parts) {
    auto outer = Aggregator::Create();
    auto factory = Factory(*each.clsid);
    void* object = nullptr;
    // When there is an outer object, only IUnknown may be asked for at creation. With another
    // interface the outer object would never get hold of the part's inner unknown, so the call
    // fails and leaves a null pointer.
    EXPECT_EQ(factory->CreateInstance(outer->Unknown(), each.custom, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(
        factory->CreateInstance(outer->Unknown(), IUnknown::iid, reinterpret_cast<void**>(outer->inner_.Out())),
        S_OK);
    host::ComPtr<IUnknown> part;
    // The request goes from the outer object to the inner unknown and comes back as a pointer into
    // the part. Asking that pointer for IUnknown must lead to the outer object again.
    ASSERT_EQ(outer->QueryInterface(each.custom, reinterpret_cast<void**>(part.Out())), S_OK);
    EXPECT_EQ(host::IdentityOf(part.Get()).Get(), outer->Unknown());
    const auto dispatch = host::QueryPtr<IDispatch>(part.Get());
    ASSERT_TRUE(dispatch);
    EXPECT_EQ(host::IdentityOf(dispatch.Get()).Get(), outer->Unknown());
    // The inner unknown is the one pointer that answers for the part itself. If it also led to the
    // outer object, the outer object's forwarding would have no end.
    EXPECT_NE(host::IdentityOf(outer->inner_.Get()).Get(), outer->Unknown());
  }
}

// Created on its own, the extension offers its custom interface, and a script cannot call it by
// member name.
TEST_F(ProfileDataLibrary, TheExtensionHasNoDispatchPart) {
  host::ComPtr<IUnknown> extension;
  ASSERT_EQ(Factory(catalogue::CLSID_HoleCircleExtension)
                ->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(extension.Out())),
            S_OK);
  EXPECT_TRUE(host::QueryPtr<IZHoleCirclesExtension>(extension.Get()));
  EXPECT_FALSE(host::QueryPtr<IDispatch>(extension.Get()));
}

TEST_F(ProfileDataLibrary, AnUnlockWithoutALockIsRefused) {
  auto factory = Factory(catalogue::CLSID_HoleCircleCollection);
  // The refused unlock must not leave the count at -1. If it did, the lock below would bring it
  // back to 0 and the unlock after that would be refused as well.
  EXPECT_EQ(factory->LockServer(FALSE), E_UNEXPECTED);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), E_UNEXPECTED);
}

TEST_F(ProfileDataLibrary, StaysLoadedWhileAFactoryAnObjectOrALockIsAlive) {
  EXPECT_EQ(canUnloadNow_(), S_OK);
  auto factory = Factory(catalogue::CLSID_HoleCircleCollection);
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  host::ComPtr<IUnknown> collection;
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(collection.Out())), S_OK);
  // From here the collection alone holds the library, so an object counts even after its factory
  // is gone.
  factory.Reset();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  collection.Reset();
  EXPECT_EQ(canUnloadNow_(), S_OK);

  // A locked factory keeps itself alive without its holder.
  factory = Factory(catalogue::CLSID_HoleCircleCollection);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  // Detach gives up the pointer without releasing it, and the Release that follows drops the
  // holder's reference. Only the lock keeps the factory alive now, which is what makes the raw
  // pointer usable.
  IClassFactory* locked = factory.Detach();
  locked->Release();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  // This takes away the last thing that holds the factory, so the pointer must not be used after
  // this call.
  EXPECT_EQ(locked->LockServer(FALSE), S_OK);
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

}  // namespace
