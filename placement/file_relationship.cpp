// Filing a made relationship: applied in the document's group like the
// inferred relationships a collector commits.
#include "placement/file_relationship.h"

#include "host/comkit/com_object.h"
#include "host/smart/smart_relations.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_view.h"

HRESULT FileRelationshipInViewDocument(IUnknown* view, IUnknown* relationship) {
  if (relationship == nullptr) return S_OK;
  auto zview = host::QueryPtr<IZView>(view);
  if (!zview) return E_INVALIDARG;
  host::ComPtr<IUnknown> document;
  const HRESULT result = zview->GetDocument(document.Out());
  if (FAILED(result)) return result;
  auto group = host::QueryPtr<IZGroup>(document.Get());
  if (!group) return E_NOINTERFACE;
  return ApplySmartRelation(group.Get(), relationship);
}
