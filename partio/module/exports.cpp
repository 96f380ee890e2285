// The library's two exports: class factories and the unload question.
#include <new>

#include "catalogue/class_ids.h"
#include "partio/converter/part_converter.h"
#include "partio/module/class_factory.h"
#include "partio/module/module_counts.h"
#include "partio/reader/part_reader.h"
#include "partio/writer/part_writer.h"
#include "platform/com/export.h"

namespace {

// Maps each class id to the function that makes its objects, so one factory type serves the whole
// library. DllGetClassObject looks the id up and wraps the maker in a new factory; DllCanUnloadNow
// answers from the module counts, which that factory raises while it lives. A further class needs
// only an entry in the table.
struct ClassEntry {
  const CLSID* clsid;
  partio::ObjectMaker make;
};

constexpr ClassEntry kClasses[] = {
    {&catalogue::CLSID_PartConverter, &partio::PartConverter::Make},
    {&catalogue::CLSID_PartReader, &partio::PartReader::Make},
    {&catalogue::CLSID_PartWriter, &partio::PartWriter::Make},
};

}  // namespace

COMPONENT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  if (riid != IUnknown::iid && riid != IClassFactory::iid) return E_NOINTERFACE;
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (const ClassEntry& entry : kClasses) {
    if (*entry.clsid != clsid) continue;
    auto* factory = new (std::nothrow) partio::PartExchangeClassFactory(entry.make);
    if (factory == nullptr) return E_OUTOFMEMORY;
    // A factory starts with no references; this one belongs to the caller, whose Release destroys
    // the factory.
    factory->AddRef();
    *object = static_cast<IClassFactory*>(factory);
    return S_OK;
  }
  return E_FAIL;
}

COMPONENT_EXPORT HRESULT DllCanUnloadNow() { return partio::Counts().InUse() ? S_FALSE : S_OK; }
