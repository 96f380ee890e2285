// The members of an empty profile's content are collected before any moves,
// so moving them cannot upset the walk over them.
#include "profile/end_profile/profile_merge.h"

#include <vector>

#include "host/comkit/com_object.h"
#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_member_names.h"
#include "profile/common/feature_profiles.h"

namespace {

// Members that mark the profile's placement, not its shape.
bool IsReferenceMember(const ZMemberRoadmap& name) {
  return name == ZMemberRoadmap(u"ReferenceAxis") || name == ZMemberRoadmap(u"ReferenceEdge");
}

// Circles count with ellipses: the host's circles answer their own interface.
bool IsGeometry(IUnknown* member) {
  // A member that answers none of these four interfaces does not count, so a profile holding
  // nothing else is treated as empty.
  return host::QueryPtr<IZLineGeometry2d>(member) || host::QueryPtr<IZEllipseGeometry2d>(member) ||
         host::QueryPtr<IZCircleGeometry2d>(member) || host::QueryPtr<IZArcGeometry2d>(member);
}

HRESULT ContentGroup(IUnknown* profile, host::ComPtr<IZGroup>* content) {
  return GetProfile2d(profile, IZGroup::iid, reinterpret_cast<void**>(content->Out()));
}

// Appends a counted reference to each member, so the list stays valid after the group lets go of
// them.
HRESULT CollectMembers(IZGroup* group, std::vector<host::ComPtr<IUnknown>>* members) {
  host::ComPtr<IEnumUnknown> walk;
  const HRESULT result = group->EnumMembers(walk.Out());
  if (FAILED(result)) return result;
  for (;;) {
    host::ComPtr<IUnknown> member;
    ULONG fetched = 0;
    // The walk takes one member at a time and ends at the first answer that is not S_OK with
    // exactly one fetched.
    if (walk->Next(1, member.Out(), &fetched) != S_OK || fetched != 1) return S_OK;
    members->push_back(std::move(member));
  }
}

// S_OK with the member's name; a failure for an unnamed member.
HRESULT MemberName(IZGroup* group, IUnknown* member, ZMemberRoadmap* name) {
  const auto names = host::QueryPtr<IZMemberNames>(group);
  return names ? names->GetMemberName(member, name) : E_NOINTERFACE;
}

// Moves the members one by one and removes the emptied profile only after the last has moved.
// There is no rollback: on a failure the members already moved stay in the target and the profile
// remains.
HRESULT MoveContent(IUnknown* emptyProfile, IZGroup* target) {
  host::ComPtr<IZGroup> source;
  HRESULT result = ContentGroup(emptyProfile, &source);
  if (FAILED(result)) return result;
  std::vector<host::ComPtr<IUnknown>> members;
  if (result = CollectMembers(source.Get(), &members); FAILED(result)) return result;
  for (const host::ComPtr<IUnknown>& member : members) {
    ZMemberRoadmap name(u"");
    // The name is asked of the source, so it has to be read before RemoveMember. An unnamed member
    // is still moved, with a null name.
    const bool named = SUCCEEDED(MemberName(source.Get(), member.Get(), &name));
    // Added first: the target holds the member before the source lets go.
    if (result = target->AddMember(member.Get(), named ? &name : nullptr); FAILED(result)) return result;
    if (result = source->RemoveMember(member.Get()); FAILED(result)) return result;
  }
  return RemoveAssocObject(emptyProfile);
}

}  // namespace

// The answer is 1 until geometry is found, and it is also 1 when the call fails, so the result
// must be tested before *empty is used.
HRESULT IsProfileEmpty(IUnknown* profile, int* empty) {
  if (empty == nullptr) return E_POINTER;
  *empty = 1;
  host::ComPtr<IZGroup> content;
  HRESULT result = ContentGroup(profile, &content);
  if (FAILED(result)) return result;
  std::vector<host::ComPtr<IUnknown>> members;
  if (result = CollectMembers(content.Get(), &members); FAILED(result)) return result;
  for (const host::ComPtr<IUnknown>& member : members) {
    ZMemberRoadmap name(u"");
    // A member whose name cannot be read is not taken for a reference, so an unnamed line still
    // makes the profile non-empty.
    const bool reference = SUCCEEDED(MemberName(content.Get(), member.Get(), &name)) && IsReferenceMember(name);
    if (!reference && IsGeometry(member.Get())) {
      *empty = 0;
      break;
    }
  }
  return S_OK;
}

// Works in two passes: the first sorts the profiles into empty and drawn without changing
// anything, the second moves and removes. With three profiles of which only the second is drawn,
// the second is the target, then 3 is folded into it, then 1.
HRESULT MergeEmptyProfiles(IZProfiles* profiles) {
  LONG count = 0;
  HRESULT result = profiles->Count(&count);
  if (FAILED(result)) return result;
  // A single profile has nothing to merge with, so it is not examined: S_OK here does not mean
  // that it holds geometry.
  if (count <= 1) return S_OK;
  std::vector<bool> isEmpty(static_cast<std::size_t>(count));
  host::ComPtr<IUnknown> targetProfile;
  for (LONG index = 1; index <= count; ++index) {
    host::ComPtr<IUnknown> profile;
    if (result = GetProfileAt(profiles, index, &profile); FAILED(result)) return result;
    int empty = 1;
    if (result = IsProfileEmpty(profile.Get(), &empty); FAILED(result)) return result;
    // Collection indices start at 1 and the flags at 0, hence the shift by one.
    isEmpty[static_cast<std::size_t>(index - 1)] = empty != 0;
    if (empty == 0 && !targetProfile) targetProfile = profile;
  }
  // Decided before any member moves, so the profiles are untouched. EndProfile::Activate turns
  // this code into a text for the user.
  if (!targetProfile) return E_FAIL;
  // The target is held by its content, not by its index: removing an empty profile in front of it
  // changes its number but not this pointer.
  host::ComPtr<IZGroup> target;
  if (result = ContentGroup(targetProfile.Get(), &target); FAILED(result)) return result;
  bool removed = false;
  // From the last down, so the indices still to come stay valid.
  for (LONG index = count; index >= 1; --index) {
    if (!isEmpty[static_cast<std::size_t>(index - 1)]) continue;
    host::ComPtr<IUnknown> profile;
    if (result = GetProfileAt(profiles, index, &profile); FAILED(result)) return result;
    if (result = MoveContent(profile.Get(), target.Get()); FAILED(result)) return result;
    removed = true;
  }
  // One recompute covers all removals, and none is done when no profile was empty.
  return removed ? RecomputeAssociations() : S_OK;
}
