// ElementObject: the COM side of every element kind. It answers the
// interfaces all elements share, in terms of the kind's ElementBase
// operations, so that a kind writes only its own interfaces.
#pragma once

#include "host/comkit/com_object.h"
#include "host/comkit/iz_persist.h"
#include "host/elements/element_base.h"
#include "host/elements/element_drawing.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_element_style.h"
#include "host/elements/iz_graphic_object.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/iz_styled_element.h"
#include "host/elements/iz_transformable.h"
#include "host/zengine/filed_object.h"
#include "platform/com/variant.h"

namespace host {

// Shared interface methods, written once for all kinds.
class ElementInterfaces {
 public:
  static HRESULT GetRange(const ElementBase& element, Range3d* range);
  static HRESULT Delete(ElementBase& element);
  static HRESULT Move(ElementBase& element, double fromX, double fromY, double toX, double toY);
  static HRESULT GetRange2d(const ElementBase& element, double* lowX, double* lowY, double* highX, double* highY);
  static HRESULT CopyMoved(const ElementBase& element, double dx, double dy, IUnknown** copy);
  // Takes variants so that either offset may be left out, which counts as 0.
  static HRESULT CopyTransformed(const ElementBase& element, VARIANT dx, VARIANT dy, IUnknown** copy);
  // The capacity includes the terminating null; longer text is cut, not refused.
  static HRESULT GetDisplayText(const ElementBase& element, LONG capacity, OLECHAR* text);
  static HRESULT Transform(ElementBase& element, const Matrix2d* matrix);
  static HRESULT GetOwner(const ElementBase& element, IUnknown** owner);
  static HRESULT SetOwner(ElementBase& element, IUnknown* owner);
  static HRESULT GetKeyPointCount(const ElementBase& element, LONG* count);
  // Both values may be null when the caller does not want them; point and type may not.
  static HRESULT GetKeyPoint(const ElementBase& element, LONG index, Point3d* point, double* value1, double* value2,
                             LONG* type);
  static HRESULT SetKeyPoint(ElementBase& element, LONG index, const Point3d* point);
  // On success the caller owns the array, allocated with CoTaskMemAlloc, and the curves in it.
  static HRESULT GetTypedCurves(const ElementBase& element, LONG* count, TypedCurve2d** curves);
  // In a document the name must be one its style table has; outside a document any name that is
  // not empty is taken.
  static HRESULT SetStyleName(ElementBase& element, BSTR name);
  static HRESULT GetStyleName(const ElementBase& element, BSTR* name);
  // The look wanted, through a style derived from the element's own style
  // when it has one.
  static HRESULT ChangeLook(ElementBase& element, const ElementStyle& wanted);
  static HRESULT GetDashLengths(const ElementBase& element, LONG capacity, double* lengths);
  // The pattern must suit the element's current dash type.
  static HRESULT SetDashLengths(ElementBase& element, LONG count, const double* lengths);
  static HRESULT GetStyleManager(const ElementBase& element, IUnknown** manager);
};

// IZElementStyle with its line width under names of its own: kinds whose
// geometry has a width answer both, each through its own methods.
struct ElementStyleNames : IZElementStyle {
  // Final, so a kind that also inherits a SetWidth from a geometry interface cannot override this
  // one by accident; it overrides SetLineWidth for the line and keeps the other name for its
  // shape.
  HRESULT SetWidth(double width) final { return SetLineWidth(width); }
  HRESULT GetWidth(double* width) final { return GetLineWidth(width); }
  virtual HRESULT SetLineWidth(double width) = 0;
  virtual HRESULT GetLineWidth(double* width) = 0;

 protected:
  // Protected and not virtual: an element is never deleted through this base, as its lifetime
  // follows its reference count.
  ~ElementStyleNames() = default;
};

// IZElement2d with its display text under a name of its own: kinds with a
// display text of another interface (dimensions) keep both apart.
struct Element2dNames : IZElement2d {
  // The leading variant is not used and is dropped here, so implementations see only the buffer
  // and its capacity.
  HRESULT GetDisplayText(VARIANT, LONG capacity, OLECHAR* text) final { return ElementDisplayText(capacity, text); }
  virtual HRESULT ElementDisplayText(LONG capacity, OLECHAR* text) = 0;

 protected:
  ~Element2dNames() = default;
};

// A kind derives from this and names its additional interfaces as template arguments. The methods
// mostly forward to ElementInterfaces with the object as its ElementBase, so the shared logic is
// not repeated in each instantiation. Validation that concerns a single style value stays here,
// and the changed style then goes through ChangeLook.
template <class... KindInterfaces>
class ElementObject : public ComObject<IZHostElement, IZGraphicObject, Element2dNames, IZTransformable, IZOwnedObject,
                                       IZPersist, IZKeyPoints, IZKeyPoint, ElementStyleNames, IZStyledElement,
                                       IZFiledObject, IZHostStyleUser, KindInterfaces...>,
                      public ElementBase {
 public:
  // Automation clients take an element as IDispatch: its identity answers.
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Answered before the general lookup, with the same pointer Unknown gives. A null object
    // pointer falls through to the base, which handles it with the rest.
    if (object != nullptr && riid == IID_IDispatch) {
      *object = this->Unknown();
      // The pointer handed out carries its own reference, as QueryInterface requires.
      this->AddRef();
      return S_OK;
    }
    // The qualified name calls the base's version; unqualified, this override would call itself
    // without end.
    return ElementObject::ComObject::QueryInterface(riid, object);
  }
  // Lets code that holds only an ElementBase reach the COM object, as Delete and SetOwner do when
  // they pass the element on.
  IUnknown* Identity() override { return this->Unknown(); }
  // This and the two below hand out other views of the same object without adding a reference, so
  // the pointers last only as long as the element does.
  ElementBase* Element() override { return this; }
  DocumentFiling* Filing() override { return this; }
  StyleUser* User() override { return this; }

  HRESULT Draw(GraphicContext* context) override { return DrawElementInContext(*this, context); }
  // The second argument is ignored; the range is that of the element's own geometry.
  HRESULT GetRange(Range3d* range, void*) override { return ElementInterfaces::GetRange(*this, range); }
  HRESULT Delete() override { return ElementInterfaces::Delete(*this); }
  HRESULT Move(double fromX, double fromY, double toX, double toY) override {
    return ElementInterfaces::Move(*this, fromX, fromY, toX, toY);
  }
  HRESULT GetRange2d(double* lowX, double* lowY, double* highX, double* highY) override {
    return ElementInterfaces::GetRange2d(*this, lowX, lowY, highX, highY);
  }
  HRESULT CopyMoved(double dx, double dy, IUnknown** copy) override {
    return ElementInterfaces::CopyMoved(*this, dx, dy, copy);
  }
  HRESULT CopyTransformed(VARIANT dx, VARIANT dy, IUnknown** copy) override {
    return ElementInterfaces::CopyTransformed(*this, dx, dy, copy);
  }
  HRESULT ElementDisplayText(LONG capacity, OLECHAR* text) override {
    return ElementInterfaces::GetDisplayText(*this, capacity, text);
  }
  HRESULT Transform(const Matrix2d* matrix) override { return ElementInterfaces::Transform(*this, matrix); }
  HRESULT GetOwner(IUnknown** owner) override { return ElementInterfaces::GetOwner(*this, owner); }
  HRESULT SetOwner(IUnknown* owner) override { return ElementInterfaces::SetOwner(*this, owner); }
  // The identifier comes from the kind, so this one method serves them all.
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = ClassId();
    return S_OK;
  }
  HRESULT GetCount(LONG* count) override { return ElementInterfaces::GetKeyPointCount(*this, count); }
  HRESULT GetKeyPoint(LONG index, Point3d* point, double* value1, double* value2, LONG* type) override {
    return ElementInterfaces::GetKeyPoint(*this, index, point, value1, value2, type);
  }
  HRESULT SetKeyPoint(LONG index, const Point3d* point) override {
    return ElementInterfaces::SetKeyPoint(*this, index, point);
  }
  HRESULT SetDynamicPointSource(IZDynamicPoint* source) override {
    // The qualification is needed: the interface method has the same name and hides the base's, so
    // a plain call would recurse.
    ElementBase::SetDynamicPointSource(source);
    return S_OK;
  }
  // The two trailing arguments are ignored: all curves are returned whatever they hold.
  HRESULT GetTypedCurves(LONG* count, TypedCurve2d** curves, LONG, LONG) override {
    return ElementInterfaces::GetTypedCurves(*this, count, curves);
  }
  HRESULT SetStyleName(BSTR name) override { return ElementInterfaces::SetStyleName(*this, name); }
  HRESULT GetStyleName(BSTR* name) override { return ElementInterfaces::GetStyleName(*this, name); }
  HRESULT SetColor(COLORREF color) override {
    // A COLORREF keeps red, green and blue in its low three bytes. 0xFFFFFF passes; 0x01000000,
    // with the top byte set, is refused.
    if (color > 0xFFFFFF) return E_INVALIDARG;
    // A copy is changed and handed to ChangeLook whole, so the other style values are kept and an
    // element with a line style moves to a style with the new look.
    ElementStyle wanted = style();
    wanted.color = color;
    return ElementInterfaces::ChangeLook(*this, wanted);
  }
  HRESULT GetColor(COLORREF* color) override {
    if (color == nullptr) return E_POINTER;
    *color = style().color;
    return S_OK;
  }
  HRESULT SetLineWidth(double width) override {
    // Written as a negation so that NaN, for which every comparison is false, is refused too. Both
    // 0 and 1000 are accepted.
    if (!(width >= 0.0) || width > 1000.0) return E_INVALIDARG;
    ElementStyle wanted = style();
    wanted.width = width;
    return ElementInterfaces::ChangeLook(*this, wanted);
  }
  HRESULT GetLineWidth(double* width) override {
    if (width == nullptr) return E_POINTER;
    *width = style().width;
    return S_OK;
  }
  HRESULT SetDashType(SHORT type) override {
    // Only negative types are refused here; zero and above are stored as given.
    if (type < 0) return E_INVALIDARG;
    ElementStyle wanted = style();
    wanted.dashType = type;
    wanted.dashLengths.clear();  // the new type's own pattern
    return ElementInterfaces::ChangeLook(*this, wanted);
  }
  HRESULT GetDashType(SHORT* type) override {
    if (type == nullptr) return E_POINTER;
    *type = style().dashType;
    return S_OK;
  }
  // Gives the capacity GetDashLengths needs. It is 0 after SetDashType, which clears the lengths,
  // until a pattern is set.
  HRESULT GetDashCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(style().dashLengths.size());
    return S_OK;
  }
  HRESULT GetDashLengths(LONG capacity, double* lengths) override {
    return ElementInterfaces::GetDashLengths(*this, capacity, lengths);
  }
  HRESULT SetDashLengths(LONG count, const double* lengths) override {
    return ElementInterfaces::SetDashLengths(*this, count, lengths);
  }
  HRESULT GetStyleManager(IUnknown** manager) override { return ElementInterfaces::GetStyleManager(*this, manager); }

 protected:
  // Protected, so this class serves only as the base of a kind.
  ElementObject() = default;
};

}  // namespace host
