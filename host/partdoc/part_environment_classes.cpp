// The recompute carries the plane's placement onto the profile.
#include "host/partdoc/part_environment_classes.h"

#include "host/partdoc/hole_options_command.h"
#include "host/partdoc/profile_element.h"
#include "host/partdoc/profile_set_element.h"
#include "host/zassoc/routines.h"

namespace host {
namespace {

// Lists the part environment's classes with a maker for each, and supplies the recompute routine
// that copies a plane's placement to a profile. Make gives the classes' differing Create results
// one common signature, so a single table can hold them.
template <class Object>
ComPtr<IUnknown> Make() {
  auto object = Object::Create();
  return ComPtr<IUnknown>::Share(object->Unknown());
}

// Two identifiers, CLSID_ProfileSetElement and CLSID_ProfileSetCreate, lead to the same
// ProfileSetElement.
constexpr ElementKind kClasses[] = {
    {"profile", CLSID_ProfileElement, &Make<ProfileElement>},
    {"profile-set", CLSID_ProfileSetElement, &Make<ProfileSetElement>},
    {"profile-set-create", CLSID_ProfileSetCreate, &Make<ProfileSetElement>},
    {"hole-options-command", HoleOptionsCommand::kClassId, &Make<HoleOptionsCommand>},
};

HRESULT PlaceProfile(const AssocRelationArguments& arguments) {
  // The relation must have the plane as its first input and the profile as its first output;
  // further entries are ignored.
  if (arguments.inputs.empty() || arguments.outputs.empty()) return E_INVALIDARG;
  const auto plane = QueryPtr<IZProfilePlane>(arguments.inputs.front().object);
  const auto profile = QueryPtr<IZProfilePlacement>(arguments.outputs.front().object);
  if (!plane || !profile) return E_NOINTERFACE;
  Plane3d placement{};
  // A failed read returns before SetPlacement, so the profile keeps its earlier placement.
  if (const HRESULT read = plane->GetPlane(&placement); FAILED(read)) return read;
  return profile->SetPlacement(&placement);
}

}  // namespace

std::span<const ElementKind> PartEnvironmentClasses() { return kClasses; }

void RegisterProfileRecompute() { RegisterRecomputeRoutine(kProfileRecomputeRoutine, &PlaceProfile); }

}  // namespace host
