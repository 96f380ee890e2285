// The library's two exports, and its start-up: the dispatch interfaces are
// registered while the library's static data is initialised and withdrawn
// when it is unloaded, as a library's attach and detach notifications do.
#include <new>

#include "catalogue/class_ids.h"
#include "host/dispatchkit/type_info_registry.h"
#include "platform/com/export.h"
#include "profiledata/holes/hole_circle_collection.h"
#include "profiledata/holes/hole_circle_extension.h"
#include "profiledata/holes/hole_circle_object.h"
#include "profiledata/module/class_factory.h"
#include "profiledata/module/module_counts.h"
#include "profiledata/module/type_library.h"
#include "profiledata/profiles/profile_object.h"
#include "profiledata/profiles/profile_set.h"
#include "profiledata/profiles/profile_set_collection.h"
#include "profiledata/profiles/profiles_collection.h"

namespace {

// Maps each class id to the function that makes its objects and serves the table through
// DllGetClassObject. A match yields a new factory holding that function, and the objects are made
// later, when the factory's CreateInstance calls it. DllCanUnloadNow answers from the shared
// module counts, which factories, objects and server locks all feed.
struct ClassEntry {
  const CLSID* clsid;
  profiledata::ObjectMaker make;
};

// In the order the host's catalogue lists them.
constexpr ClassEntry kClasses[] = {
    {&catalogue::CLSID_ProfileObject, &profiledata::ProfileObject::Make},
    {&catalogue::CLSID_ProfileSet, &profiledata::ProfileSet::Make},
    {&catalogue::CLSID_ProfilesCollection, &profiledata::ProfilesCollection::Make},
    {&catalogue::CLSID_ProfileSetCollection, &profiledata::ProfileSetCollection::Make},
    {&catalogue::CLSID_HoleCircleObject, &profiledata::HoleCircleObject::Make},
    {&catalogue::CLSID_HoleCircleCollection, &profiledata::HoleCircleCollection::Make},
    {&catalogue::CLSID_HoleCircleExtension, &profiledata::HoleCircleExtension::Make},
};

// Ties the registration to a static object's lifetime, so construction and destruction pair the
// two calls on the same type library.
struct TypeInfoRegistration {
  TypeInfoRegistration() { RegisterTypeInfoModule(&profiledata::TypeLibrary(), 1, 0, nullptr); }
  ~TypeInfoRegistration() { UnregisterTypeInfoModule(&profiledata::TypeLibrary()); }
};

const TypeInfoRegistration registration;

}  // namespace

COMPONENT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  // Only the two interfaces the factory itself answers are let through, so the pointer stored
  // below fits either without a query.
  if (riid != IUnknown::iid && riid != IClassFactory::iid) return E_NOINTERFACE;
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const ClassEntry& entry : kClasses) {
    if (*entry.clsid != clsid) continue;
    auto* factory = new (std::nothrow) profiledata::ProfileDataClassFactory(entry.make);
    if (factory == nullptr) return E_OUTOFMEMORY;
    // A factory starts with no references; this first one belongs to the caller, whose final
    // Release deletes it.
    factory->AddRef();
    *object = static_cast<IClassFactory*>(factory);
    return S_OK;
  }
  // Reached only when no table entry has the class id.
  return E_FAIL;
}

// S_FALSE keeps the library loaded; S_OK tells COM that it may be unloaded.
COMPONENT_EXPORT HRESULT DllCanUnloadNow() { return profiledata::Counts().InUse() ? S_FALSE : S_OK; }
