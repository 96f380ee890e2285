// The walk over the select set's elements.
#include "framework/modify/selected_elements.h"

#include "framework/command/interface_holder.h"
#include "platform/com/enum_unknown.h"

HRESULT ForEachSelected(IZSelectSet* selectSet, const std::function<HRESULT(IUnknown*)>& apply) {
  if (selectSet == nullptr) return S_OK;
  InterfaceHolder<IUnknown> enumeration;
  HRESULT result = selectSet->Enumerate(enumeration.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IEnumUnknown> elements;
  result = QueryInterfaceOf(enumeration.Get(), elements.Out());
  if (FAILED(result)) return result;
  for (;;) {
    InterfaceHolder<IUnknown> element;
    ULONG fetched = 0;
    result = elements->Next(1, element.Out(), &fetched);
    if (FAILED(result)) return result;
    if (result != S_OK || fetched == 0) return S_OK;
    result = apply(element.Get());
    if (FAILED(result)) return result;
  }
}
