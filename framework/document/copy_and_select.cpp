// Copying elements in place and selecting the copies: the copy commands'
// shared step, apart from the other document routines because it alone
// drives the host's copier and the select set.
#include "framework/command/interface_holder.h"
#include "framework/document/document_helpers.h"
#include "host/comkit/create_instance.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_object_copier.h"
#include "host/persist/persist.h"
#include "host/zassoc/connect.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"

namespace {

// An absent offset (VT_ERROR, as automation passes a missing argument) is 0.
HRESULT OffsetOf(const VARIANT& value, double* offset) {
  *offset = 0.0;
  if (value.vt == VT_ERROR) return S_OK;
  VARIANT converted{};
  const HRESULT result = VariantChangeType(&converted, &value, 0, VT_R8);
  if (FAILED(result)) return result;
  *offset = converted.dblVal;
  return S_OK;
}

// The copier, with the first element's document and group each mapped to
// themselves, so that the copies land beside their originals.
HRESULT CreateMappedCopier(IUnknown* first, IZObjectCopier** copier) {
  InterfaceHolder<IUnknown> filedIn;
  HRESULT result = GetObjectDocument(first, filedIn.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZDocument> document;
  result = QueryInterfaceOf(filedIn.Get(), document.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> group;
  result = GetDocumentGroup(first, group.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZObjectCopier> made;
  result = ZCoCreateInstance(host::CLSID_ObjectCopier, nullptr, CLSCTX_INPROC_SERVER, IZObjectCopier::iid,
                             made.OutVoid(), 1);
  if (FAILED(result)) return result;
  result = made->Map(document.Get(), document.Get(), 0);
  if (SUCCEEDED(result)) result = made->Map(group.Get(), group.Get(), 0);
  if (FAILED(result)) return result;
  *copier = made.Get();
  (*copier)->AddRef();
  return S_OK;
}

HRESULT ActiveSelectSet(IZSelectSet** selectSet) {
  InterfaceHolder<IZApplication> application;
  HRESULT result = GetAppObject(IZApplication::iid, application.OutVoid());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> active;
  result = application->GetActiveSelectSet(active.Out());
  if (FAILED(result)) return result;
  if (!active) return E_FAIL;
  return QueryInterfaceOf(active.Get(), selectSet);
}

}  // namespace

HRESULT CopyAndSelectElements(IUnknown* elements, VARIANT dx, VARIANT dy) {
  if (elements == nullptr) return E_POINTER;
  double offsetX = 0.0;
  double offsetY = 0.0;
  HRESULT result = OffsetOf(dx, &offsetX);
  if (SUCCEEDED(result)) result = OffsetOf(dy, &offsetY);
  if (FAILED(result)) return result;
  InterfaceHolder<IEnumUnknown> enumerator;
  result = QueryInterfaceOf(elements, enumerator.Out());
  if (FAILED(result)) return result;

  InterfaceHolder<IUnknown> first;
  if (enumerator->Next(1, first.Out(), nullptr) != S_OK || !first) return S_OK;  // nothing to copy
  InterfaceHolder<IZObjectCopier> copier;
  result = CreateMappedCopier(first.Get(), copier.Out());
  if (FAILED(result)) return result;
  enumerator->Reset();
  result = ConnectAssocObjects(enumerator.Get(), copier.Get(), 0);
  if (FAILED(result)) return result;
  InterfaceHolder<IZSelectSet> selectSet;
  result = ActiveSelectSet(selectSet.Out());
  if (FAILED(result)) return result;
  result = selectSet->RemoveAll();
  if (FAILED(result)) return result;

  // A negative zero compares equal to zero: no move either way.
  const bool moved = offsetX != 0.0 || offsetY != 0.0;
  enumerator->Reset();
  InterfaceHolder<IUnknown> element;
  while (SUCCEEDED(result) && enumerator->Next(1, element.Out(), nullptr) == S_OK) {
    InterfaceHolder<IUnknown> copy;
    result = copier->Copy(element.Get(), copy.Out());
    if (SUCCEEDED(result)) result = selectSet->Add(copy.Get());
    if (SUCCEEDED(result) && moved) {
      InterfaceHolder<IZElement2d> shape;
      result = QueryInterfaceOf(copy.Get(), shape.Out());
      if (SUCCEEDED(result)) result = shape->Move(0.0, 0.0, offsetX, offsetY);
    }
  }
  return result;
}
