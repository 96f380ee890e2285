// Creation failures of the host's classes go to its fatal-error reporter;
// every other failure is answered and leaves what was made to the caller.
#include "profiledata/profiles/create_profile_on_plane.h"

#include "host/basekit/fatal_error.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/docsupport/member_roadmap.h"
#include "host/partdoc/iz_profile_plane.h"
#include "host/partdoc/part_class_ids.h"
#include "host/persist/persist.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_view_environment.h"
#include "host/zengine/iz_view_objects.h"
#include "host/zengine/iz_views.h"
#include "profiledata/profiles/profile_plane_relation.h"

namespace profiledata {
namespace {

// Builds a complete profile in one fixed sequence. The profile element is made and filed in the
// owner's document, then its 2D drawing is made, filed and attached to it; after that come the
// optional plane relation, the membership in the owner, the display in the views and a final
// recompute. A failing step returns at once and undoes nothing, so the caller may receive a partly
// built profile. CreateHostObject serves both creations and takes the caller's line number so that
// the fatal-error report tells them apart.
HRESULT CreateHostObject(REFCLSID clsid, int line, IUnknown** made) {
  const HRESULT result = ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                           reinterpret_cast<void**>(made));
  if (FAILED(result)) RCfatalerr(clsid, 1, result, "PROFPLAN", line);
  return result;
}

// The profile is drawn in every view of its document.
HRESULT ShowInViews(IUnknown* document, IUnknown* profile) {
  const auto documentViews = host::QueryPtr<IZDocument>(document);
  if (!documentViews) return E_NOINTERFACE;
  host::ComPtr<IUnknown> viewsObject;
  HRESULT result = documentViews->GetViews(viewsObject.Out());
  if (FAILED(result)) return result;
  // The call can succeed and still give no object, which is answered apart from an object of the
  // wrong kind.
  if (!viewsObject) return E_POINTER;
  const auto views = host::QueryPtr<IZViews>(viewsObject.Get());
  if (!views) return E_NOINTERFACE;
  LONG count = 0;
  if (result = views->GetCount(&count); FAILED(result)) return result;
  // Indexes start at zero, so a count of 3 visits 0, 1 and 2. A failure midway leaves the profile
  // in the views already visited.
  for (LONG index = 0; index < count; ++index) {
    host::ComPtr<IUnknown> view;
    if (result = views->Item(index, view.Out()); FAILED(result)) return result;
    // The interface is only tested for, not used: a view without it ends the walk before anything
    // is added to that view.
    if (!host::QueryPtr<IZViewEnvironment>(view.Get())) return E_NOINTERFACE;
    const auto objects = host::QueryPtr<IZViewObjects>(view.Get());
    if (!objects) return E_NOINTERFACE;
    if (result = objects->AddObject(profile); FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT CreateProfileOnPlane(IUnknown* ownerGroup, IUnknown* plane, IUnknown** profile, IUnknown** content) {
  // Both results are cleared before the arguments are checked, so they read null even after
  // E_INVALIDARG. Only content may be left out.
  if (profile != nullptr) *profile = nullptr;
  if (content != nullptr) *content = nullptr;
  if (ownerGroup == nullptr || profile == nullptr) return E_INVALIDARG;
  const auto owner = host::QueryPtr<IZGroup>(ownerGroup);
  if (!owner) return E_NOINTERFACE;
  HRESULT result = CreateHostObject(host::CLSID_ProfileElement, __LINE__, profile);
  if (FAILED(result)) return result;
  host::ComPtr<IUnknown> document;
  if (result = GetObjectDocument(ownerGroup, document.Out()); FAILED(result)) return result;
  const auto container = host::QueryPtr<IZContainer>(document.Get());
  if (!container) return E_NOINTERFACE;
  if (result = container->AddObject(*profile, nullptr, kRootGroupOwner, nullptr); FAILED(result)) return result;

  host::ComPtr<IUnknown> drawing;
  if (result = CreateHostObject(host::CLSID_Profile2d, __LINE__, drawing.Out()); FAILED(result)) return result;
  // The copy adds a count, which Detach passes to the caller, while drawing keeps its own count
  // for the calls that follow.
  if (content != nullptr) *content = host::ComPtr<IUnknown>(drawing).Detach();
  if (result = container->AddObject(drawing.Get(), nullptr, kRootGroupOwner, nullptr); FAILED(result)) return result;
  const auto profileGroup = host::QueryPtr<IZGroup>(*profile);
  if (!profileGroup) return E_NOINTERFACE;
  const ZMemberRoadmap contentPath(u"Profile2d");
  if (result = profileGroup->AddMember(drawing.Get(), &contentPath); FAILED(result)) return result;

  // Without a plane no relation is made, and the remaining steps are the same.
  if (plane != nullptr) {
    if (result = RelateProfileToPlane(*profile, plane); FAILED(result)) return result;
  }
  if (result = AddAssocObject(*profile); FAILED(result)) return result;
  if (result = MarkAssocObjectModified(ownerGroup, &IZGroup::iid); FAILED(result)) return result;
  if (result = owner->AddMember(*profile, nullptr); FAILED(result)) return result;
  if (result = ShowInViews(document.Get(), *profile); FAILED(result)) return result;
  // The recompute comes last because the relation, the membership and the modified mark on the
  // owner must be in place for it to act on. Its result becomes the result of the whole creation.
  return RecomputeAssociations();
}

}  // namespace profiledata
