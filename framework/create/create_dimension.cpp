// Dimensions through the document's dimension factory: the factory found,
// the caller's overrides put in and taken out again around the one call
// that makes the dimension, and the two flags set on what it made.
#include "framework/create/create_dimension.h"

#include "framework/command/interface_holder.h"
#include "host/helper/extension_object.h"
#include "platform/com/variant.h"

namespace {

// What the factory held before the call, put back whatever happened.
struct SavedOverrides {
  // A flag of its own, because a null saved pointer is also an answer: the factory held no
  // override before the call. Applied with a null pointer means clear, applied with a pointer
  // means set it again, and not applied means leave the factory alone.
  bool appliedA = false;
  InterfaceHolder<IZDimensionOverride> a;
  bool appliedB = false;
  InterfaceHolder<IUnknown> b;
};

// Undoes only what ApplyDimensionOverrides marked as applied. With A applied over an empty
// factory, appliedA is true and a is null, so ClearOverride runs; with an earlier override saved,
// SetOverride gets that one back.
HRESULT RestoreOverrides(IZDimensionFactory* factory, SavedOverrides& saved) {
  HRESULT result = S_OK;
  if (saved.appliedA) result = saved.a ? factory->SetOverride(saved.a.Get()) : factory->ClearOverride();
  if (SUCCEEDED(result) && saved.appliedB) {
    result = saved.b ? factory->SetDispatchOverride(saved.b.Get()) : factory->ClearDispatchOverride();
  }
  return result;
}

// Runs while the caller's overrides are still in the factory, since CreateThroughFactory restores
// them afterwards. The first failing step ends it, so the second flag is never set on a dimension
// that refused the driving flag.
HRESULT SetFlags(IUnknown* made, int firstFlag, int secondFlag) {
  InterfaceHolder<IZDimension> dimension;
  HRESULT result = made->QueryInterface(IZDimension::iid, dimension.OutVoid());
  if (SUCCEEDED(result)) result = dimension->SetDriving(firstFlag);
  if (SUCCEEDED(result)) result = dimension->SetSecondFlag(secondFlag);
  return result;
}

// The steps every routine shares around `create`, the factory operation.
template <class Create>
HRESULT CreateThroughFactory(IUnknown* document, int firstFlag, int secondFlag, IUnknown* overrideA,
                             IUnknown* overrideB, IUnknown** dimension, Create create) {
  // Cleared before the first step that can fail, so a caller that looks at it after any failure
  // finds null and not a stale pointer.
  if (dimension != nullptr) *dimension = nullptr;
  InterfaceHolder<IUnknown> extension;
  HRESULT result = GetExtensionObject(kDimensionFactoryExtensionId, document, extension.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZDimensionFactory> factory;
  result = extension->QueryInterface(IZDimensionFactory::iid, factory.OutVoid());
  if (FAILED(result)) return result;
  // Both flags start false, so RestoreOverrides does nothing when neither override was put in.
  SavedOverrides saved;
  // A failure here must not return at once: A may already be in the factory when B fails. If A is
  // accepted and B answers no IDispatch, appliedA is true and appliedB false, the creation is
  // skipped, and the restore below still takes A out before the failure is returned.
  result = ApplyDimensionOverrides(factory.Get(), overrideA, overrideB, &saved.appliedA, saved.a.Out(),
                                   &saved.appliedB, saved.b.Out());
  InterfaceHolder<IUnknown> made;
  // Creation and flags are chained on result instead of returning, so that every path from here on
  // passes through the restore.
  if (SUCCEEDED(result)) result = create(factory.Get(), made.Out());
  if (SUCCEEDED(result)) result = SetFlags(made.Get(), firstFlag, secondFlag);
  // Kept apart from result, so that a successful restore cannot hide a failed creation.
  const HRESULT restored = RestoreOverrides(factory.Get(), saved);
  // The creation's own failure comes first; a failed restore is reported only when all else went
  // well. In both cases *dimension stays null.
  if (FAILED(result)) return result;
  if (FAILED(restored)) return restored;
  // The caller gets a reference of its own, beside the one the local holder has.
  if (dimension != nullptr) {
    *dimension = made.Get();
    (*dimension)->AddRef();
  }
  return S_OK;
}

// The factory operation of each one-element kind.
struct OneElementKind {
  int kind;
  // A pointer to a member function, so every operation in the table must have exactly this
  // signature. The two-element and three-element operations take picks and flags as well and
  // cannot be rows here.
  HRESULT (IZDimensionFactory::*operation)(IUnknown* element, IUnknown** dimension);
};

// Several kinds share one operation: line length (1) and arc length (7) both call
// CreateLinearDimension. The kind itself is not passed on, so the factory has only the element to
// tell such cases apart. Kinds without a row, such as 5 or the two-element kinds 21 and 22, end as
// E_INVALIDARG in CreateElementDimension.
constexpr OneElementKind kOneElementKinds[] = {
    {kDimLineLength, &IZDimensionFactory::CreateLinearDimension},
    {kDimLineAngle, &IZDimensionFactory::CreateAngularDimension},
    {kDimArcRadius, &IZDimensionFactory::CreateRadialDimension},
    {kDimArcDiameter, &IZDimensionFactory::CreateDiameterDimension},
    {kDimArcSweep, &IZDimensionFactory::CreateAngularDimension},
    {kDimArcLength, &IZDimensionFactory::CreateLinearDimension},
    {kDimCircleRadius, &IZDimensionFactory::CreateRadialDimension},
    {kDimCircleDiameter, &IZDimensionFactory::CreateDiameterDimension},
    {kDimBsplineRadius, &IZDimensionFactory::CreateRadialDimension},
    {kDimEllipseRadius, &IZDimensionFactory::CreateRadialDimension},
    {kDimEllipseSecondRadius, &IZDimensionFactory::CreateSecondRadialDimension},
};

}  // namespace

// Both flags are cleared before any work, so the caller can hand them to the restore whatever the
// result. Each half follows the same order: query the wanted interface, save what the factory
// holds, set the new one, and raise the flag last.
HRESULT ApplyDimensionOverrides(IZDimensionFactory* factory, IUnknown* overrideA, IUnknown* overrideB, bool* appliedA,
                                IZDimensionOverride** savedA, bool* appliedB, IUnknown** savedB) {
  *appliedA = false;
  *appliedB = false;
  if (overrideA != nullptr) {
    InterfaceHolder<IZDimensionOverride> wanted;
    HRESULT result = overrideA->QueryInterface(IZDimensionOverride::iid, wanted.OutVoid());
    // The save has to come before SetOverride, which replaces what the factory holds. If the set
    // then fails, savedA may be filled while appliedA is still false, and RestoreOverrides goes by
    // the flag.
    if (SUCCEEDED(result)) result = factory->GetOverride(savedA);
    if (SUCCEEDED(result)) result = factory->SetOverride(wanted.Get());
    if (FAILED(result)) return result;
    *appliedA = true;
  }
  // Reached only when A was absent or went in. A failure in this half leaves appliedA as it is,
  // which is how the caller knows that A must still come out.
  if (overrideB != nullptr) {
    InterfaceHolder<IUnknown> wanted;
    // The pointer is the one answered for IDispatch, although the holder types it as IUnknown;
    // SetDispatchOverride gets that same pointer.
    HRESULT result = overrideB->QueryInterface(IID_IDispatch, wanted.OutVoid());
    if (SUCCEEDED(result)) result = factory->GetDispatchOverride(savedB);
    if (SUCCEEDED(result)) result = factory->SetDispatchOverride(wanted.Get());
    if (FAILED(result)) return result;
    *appliedB = true;
  }
  return S_OK;
}

HRESULT CreateElementDimension(int kind, IUnknown* document, IUnknown* element, int firstFlag, int secondFlag,
                               IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension) {
  // Cleared here as well as in CreateThroughFactory, because the null check below returns before
  // that routine is reached.
  if (dimension != nullptr) *dimension = nullptr;
  if (element == nullptr) return E_POINTER;
  // The kind is looked up only inside the operation, after the factory was found and the overrides
  // applied. An unknown kind therefore still passes through the restore, and a factory that cannot
  // be found is reported before a bad kind.
  return CreateThroughFactory(document, firstFlag, secondFlag, overrideA, overrideB, dimension,
                              [&](IZDimensionFactory* factory, IUnknown** made) {
                                for (const OneElementKind& entry : kOneElementKinds) {
                                  if (entry.kind == kind) return (factory->*entry.operation)(element, made);
                                }
                                return E_INVALIDARG;
                              });
}

// Each one-element routine is the worker with its kind.
#define ONE_ELEMENT_DIMENSION(Routine, kind)                                                                  \
  HRESULT Routine(IUnknown* document, IUnknown* element, int firstFlag, int secondFlag, IUnknown* overrideA, \
                  IUnknown* overrideB, IUnknown** dimension) {                                               \
    return CreateElementDimension(kind, document, element, firstFlag, secondFlag, overrideA, overrideB,     \
                                  dimension);                                                                 \
  }

// These routines check nothing themselves; clearing the result and refusing a null element happen
// in CreateElementDimension. A new one-element kind needs its enumerator, a row in
// kOneElementKinds, a line here and a declaration in the header; without the row it compiles but
// returns E_INVALIDARG.
ONE_ELEMENT_DIMENSION(CreateLineLengthDimension, kDimLineLength)
ONE_ELEMENT_DIMENSION(CreateLineAngleDimension, kDimLineAngle)
ONE_ELEMENT_DIMENSION(CreateArcRadiusDimension, kDimArcRadius)
ONE_ELEMENT_DIMENSION(CreateArcDiameterDimension, kDimArcDiameter)
ONE_ELEMENT_DIMENSION(CreateArcSweepDimension, kDimArcSweep)
ONE_ELEMENT_DIMENSION(CreateArcLengthDimension, kDimArcLength)
ONE_ELEMENT_DIMENSION(CreateCircleRadiusDimension, kDimCircleRadius)
ONE_ELEMENT_DIMENSION(CreateCircleDiameterDimension, kDimCircleDiameter)
ONE_ELEMENT_DIMENSION(CreateBsplineRadiusDimension, kDimBsplineRadius)
ONE_ELEMENT_DIMENSION(CreateEllipseRadiusDimension, kDimEllipseRadius)
ONE_ELEMENT_DIMENSION(CreateEllipseSecondRadiusDimension, kDimEllipseSecondRadius)

#undef ONE_ELEMENT_DIMENSION

HRESULT CreateTwoElementDimension(int, int kind, IUnknown* document, IUnknown* first, const DimPick* firstPick,
                                  int firstElementFlag, IUnknown* second, const DimPick* secondPick,
                                  int secondElementFlag, int firstFlag, int secondFlag, IUnknown* overrideA,
                                  IUnknown* overrideB, IUnknown** dimension) {
  if (dimension != nullptr) *dimension = nullptr;
  // The picks are dereferenced inside the operation, so they have to be checked before it can run.
  if (first == nullptr || second == nullptr || firstPick == nullptr || secondPick == nullptr) return E_POINTER;
  return CreateThroughFactory(document, firstFlag, secondFlag, overrideA, overrideB, dimension,
                              [&](IZDimensionFactory* factory, IUnknown** made) {
                                // As with the one-element kinds, a wrong kind is found only here,
                                // with the overrides already in the factory, and
                                // CreateThroughFactory takes them out again.
                                switch (kind) {
                                  case kDimDistance:
                                    return factory->CreateDistanceBetween(first, *firstPick, firstElementFlag, second,
                                                                          *secondPick, secondElementFlag, made);
                                  case kDimAngle:
                                    return factory->CreateAngleBetween(first, *firstPick, firstElementFlag, second,
                                                                       *secondPick, secondElementFlag, made);
                                  default:
                                    return E_INVALIDARG;
                                }
                              });
}

HRESULT CreateDistanceDimension(IUnknown* document, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                                IUnknown* second, const DimPick* secondPick, int secondElementFlag, int firstFlag,
                                int secondFlag, IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension) {
  // The leading 0 goes to the worker's unnamed first parameter, which it does not read.
  return CreateTwoElementDimension(0, kDimDistance, document, first, firstPick, firstElementFlag, second, secondPick,
                                   secondElementFlag, firstFlag, secondFlag, overrideA, overrideB, dimension);
}

HRESULT CreateAngleDimension(IUnknown* document, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                             IUnknown* second, const DimPick* secondPick, int secondElementFlag, int firstFlag,
                             int secondFlag, IUnknown* overrideA, IUnknown* overrideB, IUnknown** dimension) {
  return CreateTwoElementDimension(0, kDimAngle, document, first, firstPick, firstElementFlag, second, secondPick,
                                   secondElementFlag, firstFlag, secondFlag, overrideA, overrideB, dimension);
}

HRESULT CreateThreeElementAngleDimension(IUnknown* document, IUnknown* vertex, const DimPick* vertexPick,
                                         int vertexFlag, IUnknown* first, const DimPick* firstPick, int firstElementFlag,
                                         IUnknown* second, const DimPick* secondPick, int secondElementFlag,
                                         int firstFlag, int secondFlag, IUnknown* overrideA, IUnknown* overrideB,
                                         IUnknown** dimension) {
  if (dimension != nullptr) *dimension = nullptr;
  if (vertex == nullptr || first == nullptr || second == nullptr || vertexPick == nullptr || firstPick == nullptr ||
      secondPick == nullptr) {
    return E_POINTER;
  }
  // Goes straight to the shared steps, as the two-element worker has no room for a third element
  // and its pick.
  return CreateThroughFactory(document, firstFlag, secondFlag, overrideA, overrideB, dimension,
                              [&](IZDimensionFactory* factory, IUnknown** made) {
                                // The vertex goes first, then the two sides in the caller's order.
                                // All three groups have the same types, so an exchange of two of
                                // them would compile unnoticed.
                                return factory->CreateThreeElementAngle(vertex, *vertexPick, vertexFlag, first,
                                                                        *firstPick, firstElementFlag, second,
                                                                        *secondPick, secondElementFlag, made);
                              });
}
