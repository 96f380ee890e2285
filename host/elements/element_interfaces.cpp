// The interface methods every element kind shares.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "host/basekit/failure_injection.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/element_kinds.h"
#include "host/elements/element_object.h"
#include "host/styles/line_style.h"
#include "host/zengine/document.h"
#include "host/zengine/object_owner.h"
#include "platform/com/bstr.h"
#include "platform/com/task_memory.h"

namespace host {

// Answers the COM calls that need no knowledge of the element's kind: arguments are checked first,
// then the work goes to the operations the kind supplies through ElementBase. Nothing is kept here
// between calls; geometry, style, owner and document are read from the element passed in. A copy
// is made by MakeLikeSource and then shifted by the same ApplyTransform that Move and Transform
// use. Changes of dash pattern go through ChangeLook, which gives an element with a line style
// another one instead of writing into the style it has.
HRESULT ElementInterfaces::GetRange(const ElementBase& element, Range3d* range) {
  if (range == nullptr) return E_POINTER;
  *range = SetRange3dFromRange2d(element.Range());
  return S_OK;
}

HRESULT ElementInterfaces::Delete(ElementBase& element) {
  // An element filed in no document has nothing to be removed from. S_FALSE still passes
  // SUCCEEDED, so a caller that cares must compare it.
  if (element.document() == nullptr) return S_FALSE;
  return element.document()->RemoveElement(element.Identity());
}

HRESULT ElementInterfaces::Move(ElementBase& element, double fromX, double fromY, double toX, double toY) {
  const Vector2d offset{toX - fromX, toY - fromY};
  // Testing the differences covers the four inputs as well as overflow: from -1e308 to 1e308 is
  // finite at both ends, yet the offset is infinite.
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return E_INVALIDARG;
  element.ApplyTransform(CreateTranslationMatrix2d(offset));
  return S_OK;
}

HRESULT ElementInterfaces::GetRange2d(const ElementBase& element, double* lowX, double* lowY, double* highX,
                                      double* highY) {
  // All four are required, and they are checked before any is written, so a refused call leaves
  // the caller's values as they were.
  if (lowX == nullptr || lowY == nullptr || highX == nullptr || highY == nullptr) return E_POINTER;
  const Range2d range = element.Range();
  *lowX = range.low.x;
  *lowY = range.low.y;
  *highX = range.high.x;
  *highY = range.high.y;
  return S_OK;
}

namespace {

// A VT_ERROR argument (left out) is 0; anything else must convert to a number.
bool OffsetOf(const VARIANT& given, double* offset) {
  if (given.vt == VT_ERROR) {
    *offset = 0.0;
    return true;
  }
  // Converted into a variant of its own, so the caller's argument keeps its type and value.
  VARIANT number;
  VariantInit(&number);
  // The order matters: dblVal holds a number only once the conversion has succeeded.
  const bool converted = SUCCEEDED(VariantChangeType(&number, &given, 0, VT_R8)) && std::isfinite(number.dblVal);
  *offset = converted ? number.dblVal : 0.0;
  VariantClear(&number);
  return converted;
}

}  // namespace

HRESULT ElementInterfaces::CopyTransformed(const ElementBase& element, VARIANT dx, VARIANT dy, IUnknown** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  Vector2d offset{};
  // With dx left out and dy given as 5, the copy is shifted by (0, 5).
  if (!OffsetOf(dx, &offset.x) || !OffsetOf(dy, &offset.y)) return E_INVALIDARG;
  ComPtr<IUnknown> made;
  if (const HRESULT result = MakeLikeSource(element, &made); FAILED(result)) return result;
  // Not tested for null: MakeLikeSource fails when the new object is no element of the host.
  ElementBase* copied = ElementOf(made.Get());
  // MakeLikeSource carries over geometry and style only, so the owner is set here. This sets the
  // pointer alone, whereas SetOwner goes through SetObjectOwner.
  copied->SetOwnerPointer(element.owner());
  copied->ApplyTransform(CreateTranslationMatrix2d(offset));
  *copy = made.Detach();
  return S_OK;
}

HRESULT ElementInterfaces::GetDisplayText(const ElementBase& element, LONG capacity, OLECHAR* text) {
  if (text == nullptr || capacity <= 0) return E_INVALIDARG;
  std::string shown = element.KindName();
  // The inner cast is needed because toupper is undefined for negative char values other than EOF.
  shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
  if (element.id() != 0) shown += " " + std::to_string(element.id());
  const std::u16string wide = platform::Utf8ToUtf16(shown);
  const std::size_t length = std::min<std::size_t>(wide.size(), static_cast<std::size_t>(capacity) - 1);
  std::copy_n(wide.begin(), length, text);
  text[length] = u'\0';
  return S_OK;
}

HRESULT ElementInterfaces::Transform(ElementBase& element, const Matrix2d* matrix) {
  if (matrix == nullptr) return E_POINTER;
  // A matrix that flattens the plane, such as a scale by 0, is refused before the element is
  // touched, since no later transform could restore the shape.
  if (!IsMatrix2dInvertible(*matrix)) return E_INVALIDARG;
  element.ApplyTransform(*matrix);
  return S_OK;
}

HRESULT ElementInterfaces::GetOwner(const ElementBase& element, IUnknown** owner) {
  if (owner == nullptr) return E_POINTER;
  *owner = element.owner();
  // No owner is not an error: the caller gets null with S_FALSE. Otherwise the reference added
  // below is the caller's to release.
  if (*owner == nullptr) return S_FALSE;
  (*owner)->AddRef();
  return S_OK;
}

HRESULT ElementInterfaces::SetOwner(ElementBase& element, IUnknown* owner) {
  // Comes before any change, so an injected failure leaves the owner as it was.
  if (const HRESULT injected = InjectedFailure("IZOwnedObject::SetOwner"); FAILED(injected)) return injected;
  return SetObjectOwner(element.Identity(), owner);
}

HRESULT ElementInterfaces::GetKeyPointCount(const ElementBase& element, LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(element.KeyPointCount());
  return S_OK;
}

HRESULT ElementInterfaces::GetKeyPoint(const ElementBase& element, LONG index, Point3d* point, double* value1,
                                       double* value2, LONG* type) {
  if (point == nullptr || type == nullptr) return E_POINTER;
  // The element's own ids take precedence; the dynamic source is asked only for those the element
  // does not answer.
  if (const std::optional<KeyPoint> at = element.KeyPointAt(static_cast<int>(index))) {
    const KeyPoint& found = *at;
    *point = Point3d{found.point.x, found.point.y, 0.0};
    *type = found.type;
    // Both values are optional outputs, unlike the point and the type.
    if (value1 != nullptr) *value1 = found.parameter;
    if (value2 != nullptr) *value2 = 0.0;
    return S_OK;
  }
  // Ids the element does not own belong to whoever computes them.
  if (IZDynamicPoint* source = element.dynamicPointSource()) {
    LONG flags = 0;
    // The source writes the point and type straight into the caller's variables. Its flags have no
    // counterpart in this call and are dropped.
    const HRESULT result = source->GetPoint(index, point, &flags, type);
    if (value1 != nullptr) *value1 = 0.0;
    if (value2 != nullptr) *value2 = 0.0;
    return result;
  }
  return E_INVALIDARG;
}

HRESULT ElementInterfaces::SetKeyPoint(ElementBase& element, LONG index, const Point3d* point) {
  if (point == nullptr) return E_POINTER;
  if (!std::isfinite(point->x) || !std::isfinite(point->y)) return E_INVALIDARG;
  // Own key points lie in the plane, so z is dropped for them; the dynamic source gets the whole
  // point.
  if (index >= 0 && index < element.KeyPointCount()) {
    return element.MoveKeyPoint(static_cast<int>(index), Point2d{point->x, point->y});
  }
  if (IZDynamicPoint* source = element.dynamicPointSource()) return source->SetPoint(index, point);
  return E_INVALIDARG;
}

HRESULT ElementInterfaces::GetTypedCurves(const ElementBase& element, LONG* count, TypedCurve2d** curves) {
  if (count == nullptr || curves == nullptr) return E_POINTER;
  *count = 0;
  *curves = nullptr;
  std::vector<OwnedCurve> owned = element.Curves();
  // An element without curves succeeds with a count of 0 and a null array, so there is nothing to
  // free.
  if (owned.empty()) return S_OK;
  auto* array = static_cast<TypedCurve2d*>(CoTaskMemAlloc(owned.size() * sizeof(TypedCurve2d)));
  if (array == nullptr) return E_OUTOFMEMORY;
  // Ownership passes only after the array exists; if its allocation fails, the curves are still
  // held by the vector. Afterwards the caller has both the array and the curves to free.
  for (std::size_t i = 0; i < owned.size(); ++i) array[i] = owned[i].Release();
  *count = static_cast<LONG>(owned.size());
  *curves = array;
  return S_OK;
}

HRESULT ElementInterfaces::SetStyleName(ElementBase& element, BSTR name) {
  const std::string text = platform::BstrToUtf8(name);
  if (text.empty()) return E_INVALIDARG;
  // Without a document there is no style table to look in, so only the name is recorded and
  // colour, width and dashes stay.
  if (element.document() == nullptr) {
    element.style().name = text;
    return S_OK;
  }
  LineStyle* named = element.document()->styleManager().table().Find(text);
  // An unknown name is refused; no style is created for it.
  if (named == nullptr) return E_INVALIDARG;
  element.UseStyle(named);
  return S_OK;
}

HRESULT ElementInterfaces::GetStyleName(const ElementBase& element, BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = platform::BstrFromUtf8(element.style().name);
  return *name != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT ElementInterfaces::ChangeLook(ElementBase& element, const ElementStyle& wanted) {
  if (LineStyle* style = element.lineStyle()) {
    // The local pointer holds the derived style until the element has taken it up.
    const ComPtr<LineStyle> giving = style->Giving(wanted);
    element.UseStyle(giving.Get());
  } else {
    element.style() = wanted;
  }
  return S_OK;
}

HRESULT ElementInterfaces::GetDashLengths(const ElementBase& element, LONG capacity, double* lengths) {
  const std::vector<double>& dashes = element.style().dashLengths;
  if (lengths == nullptr && capacity > 0) return E_POINTER;
  // A short buffer is refused, not filled in part: 3 lengths with a capacity of 2 fail.
  // GetDashCount tells the size needed. With no lengths, a null buffer and a capacity of 0
  // succeed.
  if (capacity < static_cast<LONG>(dashes.size())) return E_INVALIDARG;
  std::copy(dashes.begin(), dashes.end(), lengths);
  return S_OK;
}

HRESULT ElementInterfaces::SetDashLengths(ElementBase& element, LONG count, const double* lengths) {
  // Edited as a copy, so a refused pattern leaves the element unchanged. The lengths are checked
  // against the dash type already set, so the type has to be set first.
  ElementStyle wanted = element.style();
  if (!IsDashPattern(count, lengths, wanted.dashType)) return E_INVALIDARG;
  wanted.dashLengths.assign(lengths, lengths + count);
  return ChangeLook(element, wanted);
}

HRESULT ElementInterfaces::GetStyleManager(const ElementBase& element, IUnknown** manager) {
  if (manager == nullptr) return E_POINTER;
  *manager = nullptr;
  if (element.document() == nullptr) return E_FAIL;
  *manager = ComPtr<StyleManager>::Share(&element.document()->styleManager()).Detach()->Unknown();
  return S_OK;
}

}  // namespace host
