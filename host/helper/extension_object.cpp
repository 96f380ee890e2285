// The table of document extensions and the look-up of an object's document.
#include "host/helper/extension_object.h"

#include "catalogue/class_ids.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/create_instance.h"
#include "host/dimensions/dimension_factory.h"
#include "host/elements/element_base.h"
#include "host/elements/fillet_factory.h"
#include "host/elements/text_factory.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_table.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"

namespace {

// The document's named line styles, as its style-table extension.
host::ComPtr<IUnknown> StyleTableOf(host::Document& document) {
  return host::ComPtr<IUnknown>::Share(document.styleManager().table().Unknown());
}

// The document's hole circles: the profile automation library's collection,
// owned by the document.
host::ComPtr<IUnknown> HoleCirclesOf(host::Document& document) {
  host::ComPtr<IUnknown> collection;
  ZCoCreateInstance(catalogue::CLSID_HoleCircleCollection, document.Unknown(), CLSCTX_INPROC_SERVER, IID_IUnknown,
                    reinterpret_cast<void**>(collection.Out()));
  return collection;
}

struct Extension {
  const CLSID& clsid;
  host::ComPtr<IUnknown> (*create)(host::Document& document);
};

const Extension kExtensions[] = {
    {kTextFactoryExtensionId, &host::TextFactory::CreateFor},
    {kStyleTableExtension, &StyleTableOf},
    {kDimensionFactoryExtensionId, &host::DimensionFactory::CreateFor},
    {kFilletFactoryExtensionId, &host::FilletFactory::CreateFor},
    {kChamferFactoryExtensionId, &host::FilletFactory::CreateFor},
    {catalogue::CLSID_HoleCircleCollection, &HoleCirclesOf},
};

// The document itself, or the one the element is filed in.
host::Document* DocumentOf(IUnknown* object) {
  if (host::ElementBase* element = host::ElementOf(object)) return element->document();
  return host::DocumentIfIdentity(object);
}

}  // namespace

HRESULT GetExtensionObject(REFCLSID extension, IUnknown* object, IUnknown** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (object == nullptr) return E_POINTER;
  if (const HRESULT injected = host::InjectedFailure("GetExtensionObject " + GuidToString(extension));
      FAILED(injected)) {
    return injected;
  }
  host::Document* document = DocumentOf(object);
  if (document == nullptr) return E_FAIL;
  for (const Extension& each : kExtensions) {
    if (each.clsid == extension) {
      *out = each.create(*document).Detach();
      return *out != nullptr ? S_OK : E_FAIL;
    }
  }
  return REGDB_E_CLASSNOTREG;
}
