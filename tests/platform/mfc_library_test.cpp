// A real library on the class library, loaded and unloaded: what its static
// initialisation constructs lands in its own module state, its start-up makes
// its factories available, and its objects keep it from unloading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/mfc/module_state.h"
#include "platform/mfc/ole_factory.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/module.h"

namespace {

// Both tests load the fixture library with LoadLibrary, reach into it through functions it
// exports, and unload it with FreeLibrary. The first compares the library's module state with the
// executable's; the second creates an object through the library's class factory and watches the
// unload answer change. The exported functions and the state live in the library, so they have to
// be used before the unload.
constexpr CLSID kFixtureObjectClass = MakeGuid("{5E2F9B80-61C4-4A37-8D21-0000000000F1}");

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadFunction = HRESULT (*)();
using StateFunction = AFX_MODULE_STATE* (*)();

// The cast cannot be checked, so Function must match the real signature of the export. An absent
// name comes back as a null pointer.
template <class Function>
Function Export(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(module, name));
}

TEST(ClassLibraryModule, StaticInitialisationRegistersWithTheLibrarysOwnState) {
  AFX_MODULE_STATE* executable = AfxGetModuleState();
  const HMODULE module = LoadLibrary(CLASS_LIBRARY_FIXTURE_PATH);
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  AFX_MODULE_STATE* library = Export<StateFunction>(module, "FixtureModuleState")();
  ASSERT_NE(library, nullptr);

  EXPECT_NE(library, executable);
  EXPECT_EQ(AfxGetModuleState(), executable) << "the library's state is current only while it loads";
  EXPECT_EQ(library->m_hCurrentInstanceHandle, module);
  ASSERT_NE(library->m_pCurrentWinApp, nullptr);
  EXPECT_STREQ(library->m_pCurrentWinApp->m_pszAppName, "class_library_fixture");
  // Stops the test on a wrong size, because front() on an empty list is undefined.
  ASSERT_EQ(library->m_factoryList.size(), 1u);
  EXPECT_TRUE(library->m_factoryList.front()->IsRegistered()) << "start-up registered the factory";
  EXPECT_TRUE(std::any_of(library->m_classList.begin(), library->m_classList.end(),
                          [](const CRuntimeClass* c) { return std::strcmp(c->m_lpszClassName, "FixtureObject") == 0; }));
  EXPECT_EQ(CRuntimeClass::FromName("FixtureObject"), nullptr) << "not a class of the executable";
  void* object = nullptr;
  // Called directly, this asks the executable, whose state is current here; the class is known to
  // the library's factory list alone.
  EXPECT_EQ(AfxDllGetClassObject(kFixtureObjectClass, IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE);

  EXPECT_TRUE(FreeLibrary(module));
}

TEST(ClassLibraryModule, LiveObjectsKeepTheLibraryLoaded) {
  const HMODULE module = LoadLibrary(CLASS_LIBRARY_FIXTURE_PATH);
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  const auto getClassObject = Export<GetClassObjectFunction>(module, "DllGetClassObject");
  const auto canUnload = Export<CanUnloadFunction>(module, "DllCanUnloadNow");

  IClassFactory* factory = nullptr;
  ASSERT_EQ(getClassObject(kFixtureObjectClass, IClassFactory::iid, reinterpret_cast<void**>(&factory)), S_OK);
  IUnknown* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&object)), S_OK);
  // The factory goes first, so that the object is the one thing left that can make the library
  // answer S_FALSE.
  factory->Release();
  EXPECT_EQ(canUnload(), S_FALSE);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK) << "the executable's own count is untouched";
  object->Release();
  EXPECT_EQ(canUnload(), S_OK);

  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
