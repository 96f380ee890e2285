// The steps every creation routine shares, for one row of the creation table:
// the element's class, the class it is filed under, its geometry interface
// and the line that failures are reported with.
#pragma once

#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "framework/document/style_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/elements/iz_owned_object.h"
#include "host/persist/persist.h"

struct CreationRow {
  const CLSID& elementClass;
  const CLSID& automationClass;
  int line;  // reported to the fatal-error reporter
};

template <class GeometryInterface, class Geometry>
HRESULT CreateElementOfRow(const CreationRow& row, IUnknown* owner, const Geometry* geometry, IUnknown* style,
                           IUnknown** out, int notify) {
  if (out != nullptr) *out = nullptr;
  InterfaceHolder<IUnknown> element;
  HRESULT result =
      ZCoCreateInstance(row.elementClass, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, element.OutVoid(), 1);
  if (FAILED(result)) {
    RCfatalerr(row.elementClass, 1, result, "CREATE", row.line);
    return result;
  }
  InterfaceHolder<GeometryInterface> shape;
  result = QueryInterfaceOf(element.Get(), shape.Out());
  if (FAILED(result)) return result;
  shape->SetGeometry(geometry);  // a refused geometry leaves the element as the host made it
  // Filed where its owner is (a profile's own drawing keeps its elements);
  // an owner filed nowhere leaves it to the active document.
  IUnknown* filedWith = owner != nullptr && IsObjectFiled(owner) == 1 ? owner : nullptr;
  AddObjectToDocument(filedWith, element.Get(), nullptr, nullptr, &row.automationClass);
  if (owner != nullptr) {
    InterfaceHolder<IZOwnedObject> owned;
    result = QueryInterfaceOf(element.Get(), owned.Out());
    if (SUCCEEDED(result)) result = owned->SetOwner(owner);
    if (FAILED(result)) return result;
  }
  result = style != nullptr ? ApplyStyleToElement(element.Get(), style)
                            : ApplyDefaultStyleToElement(element.Get(), nullptr, 0, 0);
  if (FAILED(result)) return result;
  if (out != nullptr) {
    element->AddRef();
    *out = element.Get();
  }
  return notify != 0 ? NotifyAssocObjectAdded(element.Get(), 1) : S_OK;
}
