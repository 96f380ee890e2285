// The relation that places a profile on its plane: made when a profile is
// drawn on a plane, found to answer the profile's plane, and given another
// plane when the profile moves to it.
#pragma once

#include "host/comkit/com_object.h"
#include "host/zassoc/iz_relation_arguments.h"

namespace profiledata {

// The plane input of one of the profile's relations.
struct PlaneInput {
  host::ComPtr<IZRelationArguments> relation;
  host::ComPtr<IUnknown> plane;
  RelationArgument record{};  // its object is plane's, not counted apart
};

// S_OK with the input when a relation of the profile reads a plane, S_FALSE
// when none does; a relation whose arguments cannot be listed ends the walk
// with that failure.
HRESULT FindProfilePlane(IUnknown* profile, PlaneInput* found);
// A new relation from the plane (as IZProfilePlane) to the profile.
HRESULT RelateProfileToPlane(IUnknown* profile, IUnknown* plane);

}  // namespace profiledata
