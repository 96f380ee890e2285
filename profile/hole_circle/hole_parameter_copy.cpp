// Each property is read and written through its own pair of methods.
#include "profile/hole_circle/hole_parameter_copy.h"

namespace {

using P = IZHoleParameters;
using CopyStep = HRESULT (*)(P* from, P* to);

// Carries hole parameters between two holders by running a fixed table of small copy functions,
// one per property. The template makes such a function from a getter and setter pair, with Value
// chosen to match both. When a getter fails, its setter is not called, so the zeroed local never
// overwrites the target.
template <class Value, HRESULT (P::*Get)(Value*), HRESULT (P::*Set)(Value)>
HRESULT CopyProperty(P* from, P* to) {
  Value value{};
  const HRESULT result = (from->*Get)(&value);
  return FAILED(result) ? result : (to->*Set)(value);
}

// The thread has its own step because its setter takes a pointer to the record, which the by-value
// setter in CopyProperty does not fit.
HRESULT CopyThread(P* from, P* to) {
  ThreadSpec thread{};
  const HRESULT result = from->GetThread(&thread);
  return FAILED(result) ? result : to->SetThread(&thread);
}

constexpr CopyStep kSteps[] = {
    &CopyProperty<LONG, &P::GetKind, &P::SetKind>,
    &CopyProperty<LONG, &P::GetExtent, &P::SetExtent>,
    &CopyProperty<LONG, &P::GetThreaded, &P::SetThreaded>,
    &CopyProperty<LONG, &P::GetThreadExtent, &P::SetThreadExtent>,
    &CopyProperty<double, &P::GetHoleSize, &P::SetHoleSize>,
    &CopyProperty<double, &P::GetSinkDiameter, &P::SetSinkDiameter>,
    &CopyProperty<double, &P::GetDepth, &P::SetDepth>,
    &CopyProperty<double, &P::GetBoreDepth, &P::SetBoreDepth>,
    &CopyProperty<double, &P::GetBoreDiameter, &P::SetBoreDiameter>,
    &CopyProperty<double, &P::GetSinkAngle, &P::SetSinkAngle>,
    &CopyProperty<double, &P::GetThreadDepth, &P::SetThreadDepth>,
    &CopyThread,
    &CopyProperty<LONG, &P::GetBottomKind, &P::SetBottomKind>,
    &CopyProperty<double, &P::GetBottomAngle, &P::SetBottomAngle>,
    &CopyProperty<double, &P::GetDrillDepth, &P::SetDrillDepth>,
    &CopyProperty<LONG, &P::GetReversed, &P::SetReversed>,
};

}  // namespace

HRESULT CopyHoleParameters(IZHoleParameters* from, IZHoleParameters* to) {
  if (from == nullptr || to == nullptr) return E_POINTER;
  for (const CopyStep step : kSteps) {
    // Only failure codes stop the loop. A step answering another success code such as S_FALSE
    // counts as done, and the caller still gets S_OK.
    if (const HRESULT result = step(from, to); FAILED(result)) return result;
  }
  return S_OK;
}
