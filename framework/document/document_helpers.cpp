// Filing, document group, text boxes, curve arrays, nearest points and
// repainting.
#include "framework/document/document_helpers.h"

#include "framework/command/interface_holder.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_text_box2d.h"
#include "host/helper/extension_object.h"
#include "host/persist/persist.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_documents.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/iz_views.h"
#include "platform/com/task_memory.h"
#include "platform/win32/window.h"

namespace {

// The container of the context's document, or of the active document.
HRESULT ContainerOf(IUnknown* context, IZContainer** container, bool* fromDocument) {
  *fromDocument = false;
  // Without a context the active document is used. No application answers E_POINTER, and a
  // successful call that yields no document answers E_FAIL. The flag stays false on this path,
  // which lets AddObjectToDocument ask the container for its default owner.
  if (context == nullptr) {
    InterfaceHolder<IZApplication> application;
    if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) || !application) return E_POINTER;
    InterfaceHolder<IUnknown> document;
    const HRESULT result = application->GetActiveDocument(document.Out());
    if (FAILED(result) || !document) return FAILED(result) ? result : E_FAIL;
    return QueryInterfaceOf(document.Get(), container);
  }
  InterfaceHolder<IUnknown> document;
  // Tried first, so that an element leads to the document it is filed in. Otherwise the context
  // must itself offer IZContainer, and the flag stays false.
  if (SUCCEEDED(GetObjectDocument(context, document.Out())) && document) {
    *fromDocument = true;
    return QueryInterfaceOf(document.Get(), container);
  }
  return QueryInterfaceOf(context, container);
}

// Every view window of one document, invalidated whole and repainted.
HRESULT RefreshDocumentWindows(IUnknown* item) {
  InterfaceHolder<IZDocument> document;
  HRESULT result = QueryInterfaceOf(item, document.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> viewsObject;
  result = document->GetViews(viewsObject.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZViews> views;
  result = QueryInterfaceOf(viewsObject.Get(), views.Out());
  if (FAILED(result)) return result;
  LONG count = 0;
  result = views->GetCount(&count);
  // The host's views are numbered from 0.
  for (LONG i = 0; SUCCEEDED(result) && i < count; ++i) {
    // Declared inside the loop so that each view's references are dropped before the next view is
    // fetched.
    InterfaceHolder<IUnknown> viewObject;
    InterfaceHolder<IZView> view;
    HWND window = nullptr;
    result = views->Item(i, viewObject.Out());
    if (SUCCEEDED(result)) result = QueryInterfaceOf(viewObject.Get(), view.Out());
    if (SUCCEEDED(result)) result = view->GetWindow(&window);
    if (SUCCEEDED(result)) {
      // The null rectangle marks the whole client area and TRUE has the background erased.
      // UpdateWindow then paints at once instead of waiting for the message loop to deliver
      // WM_PAINT.
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
    }
  }
  return result;
}

}  // namespace

HRESULT AddObjectToDocument(IUnknown* context, IUnknown* object, void* reserved, IUnknown* owner,
                            const GUID* automationClass) {
  if (object == nullptr) return E_FAIL;
  // Tested before the container is looked up, so an object already filed succeeds whatever the
  // context is, and the given owner is ignored.
  if (IsObjectFiled(object) == 1) return S_OK;
  InterfaceHolder<IZContainer> container;
  bool fromDocument = false;
  HRESULT result = ContainerOf(context, container.Out(), &fromDocument);
  if (FAILED(result)) return result;
  InterfaceHolder<IUnknown> chosen;
  if (owner != nullptr) {
    // The holder releases what it holds, so the caller's owner needs a reference of its own here.
    owner->AddRef();
    *chosen.Out() = owner;
  } else if (!fromDocument) {
    // The result is not checked on purpose of the fallback: when no default owner comes back,
    // chosen stays empty and GetDefaultContainer is asked next. A context that led to its document
    // skips this step and goes straight there.
    container->GetDefaultOwner(chosen.Out());
  }
  if (!chosen) {
    result = GetDefaultContainer(context, chosen.Out());
    if (FAILED(result)) return result;
  }
  // GetDefaultContainer can succeed without giving an owner; the object is then filed under
  // kRootGroupOwner.
  IUnknown* filedOwner = chosen ? chosen.Get() : kRootGroupOwner;
  return container->AddObject(object, reserved, filedOwner, automationClass);
}

HRESULT GetDocumentGroup(IUnknown* context, IUnknown** group) {
  if (group == nullptr) return E_POINTER;
  *group = nullptr;
  InterfaceHolder<IUnknown> document;
  // A context without a document may be a container itself, so its own root group is tried before
  // giving up. A null context that gets here answers E_POINTER.
  if (FAILED(GetObjectDocument(context, document.Out()))) {
    InterfaceHolder<IZContainer> container;
    const HRESULT result = context != nullptr ? QueryInterfaceOf(context, container.Out()) : E_POINTER;
    if (FAILED(result)) return result;
    return GetRootGroup(container.Get(), IZGroup::iid, reinterpret_cast<void**>(group));
  }
  return GetRootGroup(document.Get(), IZGroup::iid, reinterpret_cast<void**>(group));
}

HRESULT FreeCurveArray(int count, TypedCurve2d* array) {
  if (count <= 0 || array == nullptr) return S_OK;
  for (int i = 0; i < count; ++i) {
    // The curves go before the array, because the pointers to them are stored in it. Entries
    // without a curve are passed over.
    if (array[i].curve != nullptr) FreeTypedCurve2dPointer(&array[i]);
  }
  FreeTaskMemory(array);
  return S_OK;
}

HRESULT FreeTaskMemory(void* block) {
  if (block != nullptr) CoTaskMemFree(block);
  return S_OK;
}

HRESULT GetNearestPointOnElement(IUnknown* element, const Point2d* point, Point2d* out) {
  if (element == nullptr || point == nullptr || out == nullptr) return E_POINTER;
  InterfaceHolder<IZKeyPoint> keyPoint;
  HRESULT result = QueryInterfaceOf(element, keyPoint.Out());
  if (FAILED(result)) return result;
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  result = keyPoint->GetTypedCurves(&count, &curves, 1, 0);
  if (FAILED(result)) return result;
  // Larger than any distance expected in practice, so the first usable curve sets the best. The
  // comparison below is strict, so among equals the earlier curve wins: distances 5, 3, 3 give the
  // point of the second curve.
  double best = 1e30;
  for (LONG i = 0; i < count && SUCCEEDED(result); ++i) {
    Point2d candidate{};
    // A point record has no parameter to project onto; its data is the candidate itself.
    if (curves[i].kind == kCurveKindPoint) {
      candidate = *static_cast<const Point2d*>(curves[i].curve);
    } else {
      TypedCurve2d typed{};
      if (GetTypedCurve2dOfRecord(curves[i].kind, curves[i].curve, &typed) != 0) continue;  // not a curve kind
      double parameter = 0;
      // Projects the point to a parameter on the curve, then evaluates the curve there to get the
      // candidate. If either step fails the whole call fails, though *out may already hold the
      // candidate of an earlier curve.
      if (GetParameterOnTypedCurve2d(&typed, *point, &parameter) != 0 ||
          EvaluateTypedCurve2d(&typed, parameter, &candidate) != 0) {
        result = E_FAIL;
        // Leaves the loop rather than the function, so that the curve array is still freed below.
        break;
      }
    }
    const double distance = GetDistancePoint2d(*point, candidate);
    if (distance < best) {
      best = distance;
      *out = candidate;
    }
  }
  FreeCurveArray(static_cast<int>(count), curves);
  return result;
}

HRESULT CreateTextBox(IUnknown* document, const Point3d* corner, const Point3d* opposite, IUnknown** textBox) {
  if (document == nullptr || corner == nullptr || opposite == nullptr || textBox == nullptr) return E_POINTER;
  *textBox = nullptr;
  InterfaceHolder<IUnknown> extension;
  // The text factory is reached as an extension of the document. Extension and factory are held
  // only for this call, while the new text box's reference goes to the caller.
  HRESULT result = GetExtensionObject(kTextFactoryExtensionId, document, extension.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZTextFactory> factory;
  result = QueryInterfaceOf(extension.Get(), factory.Out());
  if (FAILED(result)) return result;
  return factory->CreateTextBox(*corner, *opposite, textBox);
}

HRESULT RefreshAllDocumentWindows() {
  InterfaceHolder<IUnknown> dispatch;
  // Having no application to ask counts as nothing to repaint. Failures from GetDocuments onwards
  // are answered to the caller.
  if (FAILED(GetAppObject(IID_IDispatch, dispatch.OutVoid())) || !dispatch) return S_OK;
  InterfaceHolder<IZApplication> application;
  if (FAILED(QueryInterfaceOf(dispatch.Get(), application.Out()))) return S_OK;
  InterfaceHolder<IUnknown> documentsObject;
  HRESULT result = application->GetDocuments(documentsObject.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZDocuments> documents;
  result = QueryInterfaceOf(documentsObject.Get(), documents.Out());
  if (FAILED(result)) return result;
  LONG count = 0;
  result = documents->GetCount(&count);
  // Documents are numbered from 1, unlike the views of a document: a count of 3 asks for items 1,
  // 2 and 3. The first failure ends the loop, leaving later documents without a repaint.
  for (LONG i = 1; SUCCEEDED(result) && i <= count; ++i) {
    VARIANT index{};
    index.vt = VT_I4;
    index.lVal = i;
    InterfaceHolder<IUnknown> document;
    result = documents->Item(index, document.Out());
    if (SUCCEEDED(result)) result = RefreshDocumentWindows(document.Get());
  }
  return result;
}
