// The collection's members are the owner's hole circle elements; new ones
// get the sizes a script cannot yet choose.
#include "profiledata/holes/hole_circle_collection.h"

#include <new>

#include "framework/document/assoc_helpers.h"
#include "profile/hole_circle/create_hole_circle2d.h"

namespace profiledata {

// Makes the hole-circle collection and adds new hole circles to its owner. Make only constructs;
// Initialize must follow to attach the dispatch part.
AutomationObject* HoleCircleCollection::Make(IUnknown* owner) {
  return new (std::nothrow) HoleCircleCollection(owner);
}

HRESULT HoleCircleCollection::Initialize() {
  return AttachDispatch(kHoleCirclesDispatch, static_cast<IZHoleCircles*>(this));
}

HRESULT HoleCircleCollection::Add(double x, double y, IDispatch** added) {
  if (added == nullptr) return E_POINTER;
  *added = nullptr;
  const HoleCircleData data{x, y, 0.01, 0.02, 0.03};
  host::ComPtr<IUnknown> element;
  HRESULT result = CreateHoleCircle2d(owner(), &data, nullptr, element.Out());
  if (FAILED(result)) return result;
  // The caller's pointer is set only once the element has answered IDispatch and its addition has
  // been announced, so every failure leaves *added null. Detach then passes the reference on to
  // the caller.
  host::ComPtr<IDispatch> dispatch;
  if (result = QueryInterfaceOf(element.Get(), dispatch.Out()); FAILED(result)) return result;
  if (result = NotifyAssocObjectAdded(element.Get(), 1); FAILED(result)) return result;
  *added = dispatch.Detach();
  return S_OK;
}

}  // namespace profiledata
