// Boundaries: the copy of their loops, the element itself and the relation
// to the elements that bound it, which the host's boundary recompute reads.
#include "framework/create/create_boundary.h"

#include <climits>
#include <cstddef>
#include <numeric>
#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "framework/document/style_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_curve_geometry2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/iz_rectangle2d.h"
#include "host/elements/iz_relation_value.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/relation_format.h"

namespace {

// The line a failure to create the boundary is reported with.
constexpr int kBoundaryCreationLine = 1637;
// Passed to the relation as text, so a changed spelling still builds.
constexpr const char* kBoundaryRecomputeRoutine = "ZBoundary2dRecompute";

// The order matters: an element answering several is read through the first.
constexpr const IID* kBoundaryInputInterfaces[] = {
    &IZLineGeometry2d::iid,    &IZArcGeometry2d::iid,       &IZCurveGeometry2dX::iid, &IZCircleGeometry2d::iid,
    &IZEllipseGeometry2d::iid, &IZRectangleGeometry2d::iid, &IZCurveGeometry2dY::iid, &IZBSplineGeometry2d::iid,
};

// The boundary's own copy of the caller's loops, freed when it goes: the
// element takes copies of them in turn.
class ConvertedLoops {
 public:
  ConvertedLoops() = default;
  // A copy would free the same lists a second time.
  ConvertedLoops(const ConvertedLoops&) = delete;
  ConvertedLoops& operator=(const ConvertedLoops&) = delete;
  ~ConvertedLoops() {
    for (int i = 0; i < count_; ++i) FreeTypedCurve2dList(&loops_[i]);
    FreeGeom2dMemory(loops_);
  }

  HRESULT Convert(const BoundaryLoops& source) {
    loops_ = static_cast<TypedCurve2dList*>(
        AllocGeom2dMemory(static_cast<std::size_t>(source.count) * sizeof(TypedCurve2dList)));
    if (loops_ == nullptr) return E_OUTOFMEMORY;
    // The member itself is the loop counter, so it counts only finished copies: if the third of
    // five fails it stands at 2, and the destructor frees loops 0 and 1 and then the array.
    // Convert is for one call per object, as it overwrites loops_.
    for (; count_ < source.count; ++count_) {
      if (DuplicateTypedCurve2dList(&source.loops[count_]->curves, &loops_[count_]) != 0) return E_FAIL;
    }
    return S_OK;
  }
  const TypedCurve2dList* loops() const { return loops_; }

 private:
  TypedCurve2dList* loops_ = nullptr;
  int count_ = 0;  // loops converted, and so to be freed
};

// Loop by loop, in order: each loop's size, its elements and their flags.
HRESULT RelateToLoops(IUnknown* boundary, const BoundaryLoops& loops) {
  std::vector<IUnknown*> elements;
  std::vector<int> loopSizes;
  std::vector<ULONG> flags;
  for (int j = 0; j < loops.count; ++j) {
    const BoundaryLoop& loop = *loops.loops[j];
    const int size = loop.curves.count;
    // An empty loop may come without arrays; it still gets its entry in loopSizes, so later loops
    // keep their numbers.
    if (size > 0 && (loop.elements == nullptr || loop.flags == nullptr)) return E_INVALIDARG;
    loopSizes.push_back(size);
    elements.insert(elements.end(), loop.elements, loop.elements + size);
    flags.insert(flags.end(), loop.flags, loop.flags + size);
  }
  return CreateBoundaryRelation(boundary, elements, loopSizes, flags);
}

// At least one loop is needed, but a loop may hold no curves. This runs before Convert, which
// turns the count into an unsigned size.
bool AreValidLoops(const BoundaryLoops& loops) {
  if (loops.count < 1 || loops.loops == nullptr) return false;
  for (int j = 0; j < loops.count; ++j) {
    if (loops.loops[j] == nullptr || loops.loops[j]->curves.count < 0) return false;
  }
  return true;
}

}  // namespace

// Builds from a private copy of the curves but relates to the caller's loops, which carry the
// elements and flags. *boundary is emptied first and filled only after the geometry, document,
// owner and style steps. Relating comes after that, so a failure there reaches the caller as an
// error with a boundary in hand, whose reference it must release.
HRESULT HCreateBoundary2d(IUnknown* owner, BoundaryLoops loops, const Point2d* fillPoint, IUnknown* style,
                          IUnknown** boundary, int relate) {
  if (boundary != nullptr) *boundary = nullptr;
  if (fillPoint == nullptr) return E_POINTER;
  if (!AreValidLoops(loops)) return E_INVALIDARG;
  ConvertedLoops converted;
  HRESULT result = converted.Convert(loops);
  if (FAILED(result)) return result;

  InterfaceHolder<IUnknown> element;
  result = ZCoCreateInstance(host::CLSID_BoundaryElement, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid,
                             element.OutVoid(), 1);
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_BoundaryElement, 1, result, "CREATE", kBoundaryCreationLine);
    return result;
  }
  InterfaceHolder<IZBoundary2d> shape;
  result = QueryInterfaceOf(element.Get(), shape.Out());
  if (FAILED(result)) return result;
  const Boundary2dGeometry geometry{converted.loops(), loops.count, fillPoint->x, fillPoint->y};
  shape->SetGeometry(&geometry);  // a refused geometry leaves the boundary as the host made it
  AddObjectToDocument(nullptr, element.Get(), nullptr, nullptr, &host::CLSID_BoundaryAutomation);
  if (owner != nullptr) {
    InterfaceHolder<IZOwnedObject> owned;
    result = QueryInterfaceOf(element.Get(), owned.Out());
    if (SUCCEEDED(result)) result = owned->SetOwner(owner);
    if (FAILED(result)) return result;
  }
  result = S_OK;
  if (style != nullptr) {
    result = ApplyStyleToElement(element.Get(), style);
    if (FAILED(result)) return result;
  }
  if (boundary != nullptr) {
    // This reference is the caller's; the holder gives up its own on return.
    element->AddRef();
    *boundary = element.Get();
  }
  if (relate != 0) {
    result = NotifyAssocObjectAdded(element.Get(), 1);
    // A boundary the engine does not know cannot carry a relation.
    if (SUCCEEDED(result)) result = RelateToLoops(element.Get(), loops);
  }
  return result;
}

HRESULT CreateBoundaryRelation(IUnknown* boundary, std::span<IUnknown* const> elements,
                               std::span<const int> loopSizes, std::span<const ULONG> flags) {
  if (boundary == nullptr) return E_POINTER;
  // The element count is passed on as an int, hence the upper limit.
  if (elements.size() > INT_MAX || flags.size() != elements.size()) return E_INVALIDARG;
  for (const int size : loopSizes) {
    if (size < 0) return E_INVALIDARG;
  }
  // Summed as size_t, so large sizes do not overflow an int; negative ones had to be refused
  // first, as they would wrap.
  if (std::accumulate(loopSizes.begin(), loopSizes.end(), std::size_t{0}) != elements.size()) return E_INVALIDARG;

  InterfaceHolder<IZRelationValue> value;
  HRESULT result = QueryInterfaceOf(boundary, value.Out());
  if (FAILED(result)) return result;

  std::vector<AssocInputRecord> inputs;
  std::vector<BYTE> flagBytes;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i] == nullptr) return E_FAIL;
    AssocInputRecord input{elements[i], {}, 0};
    result = GetBoundaryInputInterface(&input.iid, elements[i]);
    if (FAILED(result)) return result;
    inputs.push_back(input);
    // Only the low eight bits of a flag are kept: 0x101 becomes 1.
    flagBytes.push_back(static_cast<BYTE>(flags[i] & 0xFFu));
  }
  std::vector<ULONG> loopNumbers;
  // Gives each element the index of its loop: sizes 4 and 3 make 0,0,0,0,1,1,1, and sizes 2, 0 and
  // 1 make 0,0,2, the empty loop using up its number.
  for (std::size_t j = 0; j < loopSizes.size(); ++j) {
    loopNumbers.insert(loopNumbers.end(), static_cast<std::size_t>(loopSizes[j]), static_cast<ULONG>(j));
  }

  // Entry i of inputs, loopNumbers and flagBytes describes elements[i], so one count serves the
  // three arrays. The arguments of the call below must keep the order its format string sets out.
  // The holder drops its reference to the new relation on return.
  const int count = static_cast<int>(elements.size());
  InterfaceHolder<IUnknown> relation;
  return CreateAssocRelation(relation.Out(), 0, value.Get(), &IZBoundary2d::iid, kBoundaryRecomputeRoutine,
                             "%>r%#<r%#ul%#c%n", boundary, &IZBoundary2d::iid, count, inputs.data(), count,
                             loopNumbers.data(), count, flagBytes.data(), 0);
}

// Asks the element for each interface in turn and drops the answer at once, as only the id is
// wanted. On failure *out holds the last id tried, so it counts only with a success.
HRESULT GetBoundaryInputInterface(IID* out, IUnknown* element) {
  if (out == nullptr || element == nullptr) return E_POINTER;
  HRESULT result = E_NOINTERFACE;
  for (const IID* iid : kBoundaryInputInterfaces) {
    *out = *iid;
    InterfaceHolder<IUnknown> answered;
    result = element->QueryInterface(*iid, answered.OutVoid());
    if (SUCCEEDED(result)) break;
  }
  return result;
}

// The new point is set first and then tested by the recompute, so the old one is read beforehand;
// if it cannot be read, nothing is changed. After a rollback the recompute's error is returned, or
// that of the restoring call if it fails too. E_NOTIMPL is also returned, though the new point
// then stays.
HRESULT SetBoundary2dFillPoint(IUnknown* boundary, const Point2d* point) {
  if (boundary == nullptr || point == nullptr) return E_POINTER;
  InterfaceHolder<IZBoundaryFillPoint> fill;
  HRESULT result = QueryInterfaceOf(boundary, fill.Out());
  if (FAILED(result)) return result;
  Point2d old{};
  result = fill->GetFillPoint(&old.x, &old.y);
  if (FAILED(result)) return result;
  result = fill->SetFillPoint(point->x, point->y);
  if (FAILED(result)) return result;
  result = fill->Recompute();
  // A boundary that cannot check the point keeps it.
  if (FAILED(result) && result != E_NOTIMPL) {
    const HRESULT restored = fill->SetFillPoint(old.x, old.y);
    if (FAILED(restored)) return restored;
  }
  return result;
}
