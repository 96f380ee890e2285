// Reading and replacing the document's axis of symmetry.
#include "relationships/symmetry_axis.h"

#include <string_view>

#include "host/docsupport/member_roadmap.h"
#include "host/elements/iz_line2d.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_group.h"

namespace {

// Finds and replaces a line stored under a fixed name in the document's root group. Both
// operations look the group up afresh and keep no state between calls, so the document is the one
// place that knows the axis.
const ZMemberRoadmap kAxisPath{std::u16string_view(u"SymmetricAxis")};

host::ComPtr<IZGroup> RootGroupOf(IUnknown* document) {
  host::ComPtr<IZGroup> group;
  // The result is not looked at: a failed lookup shows as a null group, which both callers test.
  GetRootGroup(document, IZGroup::iid, reinterpret_cast<void**>(group.Out()));
  return group;
}

}  // namespace

host::ComPtr<IUnknown> FindSymmetryAxis(IUnknown* document) {
  const host::ComPtr<IZGroup> group = RootGroupOf(document);
  host::ComPtr<IZLineGeometry2d> line;
  if (!group || FAILED(group->GetMember(&kAxisPath, IZLineGeometry2d::iid, reinterpret_cast<void**>(line.Out())))) {
    return {};
  }
  // Returns the identity so that callers can compare it by pointer with the identities of picked
  // elements.
  return host::IdentityOf(line.Get());
}

HRESULT SetSymmetryAxis(IUnknown* document, IUnknown* line) {
  const host::ComPtr<IZGroup> group = RootGroupOf(document);
  if (!group) return E_NOINTERFACE;
  // Whatever holds the name goes, a line or not.
  host::ComPtr<IUnknown> old;
  group->GetMember(&kAxisPath, IUnknown::iid, reinterpret_cast<void**>(old.Out()));
  // An empty old means the name was free. Otherwise this reference keeps the removed member alive
  // until the new one is in.
  if (old) {
    if (const HRESULT removed = group->RemoveMember(old.Get()); FAILED(removed)) return removed;
  }
  const HRESULT added = group->AddMember(line, &kAxisPath);
  // The restore's own result is dropped; the caller gets the reason the new line was refused.
  if (FAILED(added) && old) group->AddMember(old.Get(), &kAxisPath);
  return added;
}
