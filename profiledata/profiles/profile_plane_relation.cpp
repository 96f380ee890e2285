// The plane is the relation's input read through IZProfilePlane; the
// profile is its output, written through the profile's placement.
#include "profiledata/profiles/profile_plane_relation.h"

#include "host/elements/iz_relation_value.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_environment_classes.h"
#include "host/zassoc/relation.h"

namespace profiledata {
namespace {

// Finds, and makes, the relation that ties a profile to its plane. FindProfilePlane walks the
// profile's relations and hands each to PlaneOf, which walks the arguments until IsPlaneInput
// accepts one; the first match wins. The flags must equal the input flag exactly, and the IID must
// be the one RelateProfileToPlane files the plane under, so the two sides have to change together.
bool IsPlaneInput(const RelationArgument& argument) {
  return argument.flags == kRelationInputFlag && argument.iid == IZProfilePlane::iid;
}

// The plane input of one relation; S_FALSE when it has none.
HRESULT PlaneOf(IZRelationArguments* relation, PlaneInput* found) {
  host::ComPtr<IZRelationArgumentEnum> arguments;
  if (const HRESULT listed = relation->EnumArguments(arguments.Out()); FAILED(listed)) return listed;
  RelationArgument argument{};
  while (arguments->Next(1, &argument, nullptr) == S_OK) {
    // Takes over the count that came with the argument, so arguments that do not match are
    // released on each pass.
    auto object = host::ComPtr<IUnknown>::Adopt(argument.object);
    if (IsPlaneInput(argument)) {
      found->relation = host::ComPtr<IZRelationArguments>::Share(relation);
      found->plane = std::move(object);
      found->record = argument;
      return S_OK;
    }
  }
  return S_FALSE;
}

}  // namespace

HRESULT FindProfilePlane(IUnknown* profile, PlaneInput* found) {
  const auto value = host::QueryPtr<IZRelationValue>(profile);
  if (!value) return S_FALSE;
  host::ComPtr<IEnumUnknown> relations;
  // A profile whose relations cannot be listed is treated as one with no plane, not as an error.
  if (FAILED(value->EnumRelations(relations.Out())) || !relations) return S_FALSE;
  host::ComPtr<IUnknown> relation;
  while (relations->Next(1, relation.Out(), nullptr) == S_OK) {
    const auto arguments = host::QueryPtr<IZRelationArguments>(relation.Get());
    if (!arguments) continue;
    // Both a match and a failure end the walk; only S_FALSE moves on to the next relation.
    if (const HRESULT result = PlaneOf(arguments.Get(), found); result != S_FALSE) return result;
  }
  return S_FALSE;
}

HRESULT RelateProfileToPlane(IUnknown* profile, IUnknown* plane) {
  const host::ComPtr<IUnknown> planeObject = host::IdentityOf(plane);
  if (!planeObject) return E_INVALIDARG;
  // The profile is passed twice: first with its class and recompute routine, and at the end as the
  // output.
  return CreateAssocRelation(nullptr, 0, profile, &host::CLSID_ProfileElement, host::kProfileRecomputeRoutine, "%<r%>r%n",
                             planeObject.Get(), &IZProfilePlane::iid, profile, &host::kProfileOutputIID, 0);
}

}  // namespace profiledata
