// The part exchange library as the host loads it: its factories, the
// creation rules of its three classes, and when it may be unloaded.
#include <gtest/gtest.h>

#include "catalogue/class_ids.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/iz_converter.h"
#include "host/partdoc/iz_translator_reader.h"
#include "host/partdoc/iz_translator_writer.h"
#include "platform/win32/module.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT (*)();

// The tests load partio.so, fetch its two exported entry points by name and reach everything else
// through them, as a COM host would. DllGetClassObject gives factories, factories give objects,
// and DllCanUnloadNow tells whether any of these or a server lock is still alive. The tests
// therefore release all they obtain and check the counts that Release returns. That order matters,
// because TearDown unmaps the library's code and no object of it may be called after that.
class PartioLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibrary((host::LibraryFolder() + "/partio.so").c_str());
    ASSERT_NE(module_, nullptr) << platform::LastModuleError();
    // The casts are not checked by the compiler, so the aliases above must match the signatures of
    // the exports exactly.
    getClassObject_ = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module_, "DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module_, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject_ && canUnloadNow_);
  }
  void TearDown() override { FreeLibrary(module_); }

  // The caller owns the one reference that comes back and has to release it, since a held factory
  // keeps DllCanUnloadNow at S_FALSE.
  IClassFactory* Factory(REFCLSID clsid) {
    IClassFactory* factory = nullptr;
    EXPECT_EQ(getClassObject_(clsid, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
    return factory;
  }

  HMODULE module_ = nullptr;
  GetClassObjectFunction getClassObject_ = nullptr;
  CanUnloadNowFunction canUnloadNow_ = nullptr;
};

TEST_F(PartioLibrary, ClassObjectsAreAskedForByClassAndFactoryInterface) {
  // The pointer starts as its own address, a value that is not null, so the null check below
  // proves that the refused calls cleared it.
  void* object = &object;
  EXPECT_EQ(getClassObject_(catalogue::CLSID_PartConverter, IZConverter::iid, &object), E_NOINTERFACE);
  // A class that this library does not serve is refused with E_FAIL, whereas a known class asked
  // for the wrong interface gives E_NOINTERFACE.
  EXPECT_EQ(getClassObject_(catalogue::CLSID_SheetViewMenuToggle, IClassFactory::iid, &object), E_FAIL);
  EXPECT_EQ(object, nullptr);
  for (const CLSID* clsid : {&catalogue::CLSID_PartConverter, &catalogue::CLSID_PartReader,
                             &catalogue::CLSID_PartWriter}) {
    IUnknown* factory = nullptr;
    ASSERT_EQ(getClassObject_(*clsid, IUnknown::iid, reinterpret_cast<void**>(&factory)), S_OK);
    void* other = nullptr;
    EXPECT_EQ(factory->QueryInterface(IZConverter::iid, &other), E_NOINTERFACE);
    // A count of zero shows that the request handed out exactly one reference and that the refused
    // query added none.
    EXPECT_EQ(factory->Release(), 0u);
  }
}

TEST_F(PartioLibrary, OnlyTheTranslatorsCanBeAggregatedAndThenOnlyForTheirInnerUnknown) {
  // A stand-in outer object: the inner objects never call it during creation.
  IUnknown* outer = reinterpret_cast<IUnknown*>(&module_);
  for (const CLSID* clsid : {&catalogue::CLSID_PartReader, &catalogue::CLSID_PartWriter}) {
    IClassFactory* factory = Factory(*clsid);
    void* object = nullptr;
    // COM lets an aggregating creator ask only for IUnknown, because it needs the inner object's
    // own unknown to control its lifetime. Any other interface must be refused while outer is set.
    EXPECT_EQ(factory->CreateInstance(outer, IZTranslatorReader::iid, &object), E_NOINTERFACE);
    IUnknown* inner = nullptr;
    ASSERT_EQ(factory->CreateInstance(outer, IUnknown::iid, reinterpret_cast<void**>(&inner)), S_OK);
    EXPECT_EQ(canUnloadNow_(), S_FALSE);
    // The inner unknown counts for itself and does not pass Release on to the outer object. That
    // is needed here, as outer points at no real object.
    EXPECT_EQ(inner->Release(), 0u);
    factory->Release();
  }
  IClassFactory* factory = Factory(catalogue::CLSID_PartConverter);
  IZConverter* converter = nullptr;
  EXPECT_EQ(factory->CreateInstance(nullptr, IZTranslatorWriter::iid, reinterpret_cast<void**>(&converter)),
            E_NOINTERFACE);
  ASSERT_EQ(factory->CreateInstance(nullptr, IZConverter::iid, reinterpret_cast<void**>(&converter)), S_OK);
  IUnknown* identity = nullptr;
  ASSERT_EQ(converter->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
  // The query added a second reference to the converter, so giving it back leaves one, and the
  // next Release brings the count to zero.
  EXPECT_EQ(identity->Release(), 1u);
  EXPECT_EQ(converter->Release(), 0u);
  factory->Release();
  // This also shows that the refused creations above left nothing counted as alive in the library.
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

TEST_F(PartioLibrary, StaysLoadedWhileAFactoryAnObjectOrALockIsAlive) {
  EXPECT_EQ(canUnloadNow_(), S_OK);
  IClassFactory* factory = Factory(catalogue::CLSID_PartWriter);
  // The factory's code must stay mapped while the host holds it.
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  IZTranslatorWriter* writer = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IZTranslatorWriter::iid, reinterpret_cast<void**>(&writer)), S_OK);
  // The lock is taken while the factory is still held, so that it can outlast both the factory and
  // the writer.
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  factory->Release();
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  writer->Release();
  // With the factory and the writer gone, the lock alone keeps the library loaded.
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  factory = Factory(catalogue::CLSID_PartWriter);
  // The lock is undone through a new factory, which works because locks are counted for the whole
  // library and not for each factory.
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  factory->Release();
  EXPECT_EQ(canUnloadNow_(), S_OK);
}

}  // namespace
