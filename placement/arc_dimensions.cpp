// The radius and sweep dimensions of a placed arc's typed values.
#include "placement/arc_dimensions.h"

#include "framework/create/create_dimension.h"

// Replaces a locked value's engine relation with a dimension on the arc, radius first. The
// relation is removed before its dimension is created, and a failed radius leaves the sweep
// relation untouched.
HRESULT DimensionKeyedArcValues(ZSMHelper2d& helper, IUnknown* document, IUnknown* arc, KeyedArcValue radius,
                                KeyedArcValue sweep) {
  HRESULT result = S_OK;
  if (radius.locked) {
    helper.RemoveRelation(radius.relation);
    result = CreateArcRadiusDimension(document, arc, 0, 0, nullptr, nullptr, nullptr);
  }
  if (SUCCEEDED(result) && sweep.locked) {
    helper.RemoveRelation(sweep.relation);
    result = CreateArcSweepDimension(document, arc, 0, 0, nullptr, nullptr, nullptr);
  }
  return result;
}
