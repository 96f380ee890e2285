// The walk over the document's models, each asked for its part data.
#include "partio/reader/active_parts.h"

#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/partdoc/ih_models.h"
#include "host/partdoc/ih_part_doc_auto_extension.h"
#include "host/partdoc/iz_mget_part_data.h"
#include "host/partdoc/iz_mmpart_owner.h"
#include "host/partdoc/part_data_list_class_id.h"
#include "platform/win32/debug_output.h"

namespace partio {
namespace {

// Walks from a document to its model collection and from each model to its part data, which is
// added to a newly created list. The steps before the list exists answer this code when they fail.
// It is a success code by its sign, so FAILED does not catch it and callers must also test the
// list for null.
constexpr HRESULT kNoParts = 1;

// Adds the part data of model `index` (1-based) to list.
HRESULT AddPartData(IHModels& models, LONG index, IZPartDataList& list) {
  // The collection is indexed by a VARIANT; VT_I4 says that lVal holds the index.
  VARIANT which;
  which.vt = VT_I4;
  which.lVal = index;
  host::ComPtr<IUnknown> item;
  if (FAILED(models.Item(which, item.Out())) || !item) {
    OutputDebugStringA("Failed in get the Item in ZMGetActiveMParts\n");
    return E_FAIL;
  }
  const auto owner = host::QueryPtr<IZMMpartOwner>(item.Get());
  if (!owner) {
    OutputDebugStringA("Failed in QI for IZMMpartOwner in ZMGetActiveMParts\n");
    return E_FAIL;
  }
  const auto partData = host::QueryPtr<IZMGetPartData>(owner.Get());
  if (!partData) {
    OutputDebugStringA("Failed in QI for IID_IZMGetPartData in ZMGetActiveMParts\n");
    return E_FAIL;
  }
  host::ComPtr<IUnknown> data;
  if (FAILED(partData->GetPartData(data.Out()))) return E_FAIL;
  // Success codes are folded into S_OK and failures into E_FAIL, so the caller's loop sees just
  // these two.
  return FAILED(list.Add(data.Get())) ? E_FAIL : S_OK;
}

}  // namespace

HRESULT ZMGetActiveMParts(IUnknown* document, IZPartDataList** list) {
  *list = nullptr;
  // The out pointer has been cleared by now, so list itself must not be null, while a null
  // document is allowed.
  if (document == nullptr) return kNoParts;
  const auto extension = host::QueryPtr<_IHPartDocAutoExtension>(document);
  if (!extension) {
    OutputDebugStringA("ZMGetActiveMParts : Failed in QI for PartDocAutoExtension.\n");
    return kNoParts;
  }
  host::ComPtr<IUnknown> collection;
  if (FAILED(extension->GetModels(collection.Out())) || !collection) {
    OutputDebugStringA("ZMGetActiveMParts : Failed in get_models.\n");
    return kNoParts;
  }
  const auto models = host::QueryPtr<IHModels>(collection.Get());
  if (!models) {
    OutputDebugStringA("ZMGetActiveMParts : QI for models collection helper.\n");
    return kNoParts;
  }
  LONG count = 0;
  if (FAILED(models->GetCount(&count))) {
    OutputDebugStringA("ZMGetActiveMParts : failed in get_Count.\n");
    return kNoParts;
  }
  // An empty document is answered before the list is created, so no empty list is handed out for
  // it.
  if (count == 0) return kNoParts;
  HRESULT result = ZCoCreateInstance(host::CLSID_PartDataList, nullptr, CLSCTX_INPROC_SERVER, IZPartDataList::iid,
                                     reinterpret_cast<void**>(list));
  if (FAILED(result)) return result;
  if (*list == nullptr) return kNoParts;
  // Stops at the first part that fails; with three models and a failure at index 2, the third is
  // not asked. The list then stays set with what was added before, and the caller must release it
  // even though the result is E_FAIL.
  for (LONG index = 1; index <= count && SUCCEEDED(result); ++index) result = AddPartData(*models.Get(), index, **list);
  return result;
}

}  // namespace partio
