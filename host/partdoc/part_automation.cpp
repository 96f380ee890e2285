// The part environment's dispatch interfaces, registered as the host's own.
#include "host/partdoc/part_automation.h"

#include "host/dispatchkit/member_binding.h"
#include "host/dispatchkit/type_info_registry.h"
#include "host/partdoc/iz_profile_plane.h"
#include "host/partdoc/iz_ref_axis.h"

namespace host {
namespace {

using dispatchkit::GetMember;
using dispatchkit::ResultMethodMember;

// DISPID_VALUE makes Item the default member, so a script can write list(1). DISPID_NEWENUM is the
// id a script's For Each asks for.
constexpr dispatchkit::DispatchMember kCollectionMembers[] = {
    ResultMethodMember<&IZPartCollection::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZPartCollection::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZPartCollection::Count>(u"Count", 1),
};
constexpr dispatchkit::DispatchMember kFeatureMembers[] = {
    GetMember<&IZFeatureAutomation::ProfileSets>(u"ProfileSets", 1),
    GetMember<&IZFeatureAutomation::GetType>(u"Type", 2),
    GetMember<&IZFeatureAutomation::GetCaption>(u"Caption", 3),
    GetMember<&IZFeatureAutomation::GetDone>(u"Done", 4),
};
constexpr dispatchkit::DispatchMember kPartDocumentMembers[] = {
    GetMember<&IZPartDocumentAutomation::RefPlanes>(u"RefPlanes", 1),
    // A method as well: the profile commands call it as one.
    ResultMethodMember<&IZPartDocumentAutomation::RefAxes>(u"RefAxes", 2),
    GetMember<&IZPartDocumentAutomation::Features>(u"Features", 3),
};
constexpr dispatchkit::DispatchMember kPlaneMembers[] = {
    GetMember<&IZProfilePlane::GetName>(u"Name", 1),
};
// The ids repeat those of kCollectionMembers, but the bindings name IZRefAxes methods, so the two
// tables can't be shared.
constexpr dispatchkit::DispatchMember kRefAxesMembers[] = {
    ResultMethodMember<&IZRefAxes::Item>(u"Item", DISPID_VALUE),
    GetMember<&IZRefAxes::_NewEnum>(u"_NewEnum", DISPID_NEWENUM),
    GetMember<&IZRefAxes::Count>(u"Count", 1),
    ResultMethodMember<&IZRefAxes::RAThrough2dLine>(u"RAThrough2dLine", 2),
};
// Each row ties a dispatch IID to the members found by name under it. An object attached under an
// IID must pass the interface its table binds: PartCollection passes its IZPartCollection with
// kPartCollectionDispatch. A reference axis has a dispatch interface with no named members, hence
// the empty table.
constexpr dispatchkit::DispatchInterface kInterfaces[] = {
    {&kPartCollectionDispatch, kCollectionMembers},
    {&kFeatureDispatch, kFeatureMembers},
    {&kPartDocumentDispatch, kPartDocumentMembers},
    {&kProfilePlaneDispatch, kPlaneMembers},
    {&kRefAxesDispatch, kRefAxesMembers},
    {&kRefAxisDispatch, {}},
};
// Registered by address, so it has static storage and outlasts the registration.
constexpr dispatchkit::TypeInfoModule kPartTypeLibrary{kInterfaces};

// Ties the registration to an object's lifetime: the destructor withdraws the same address that
// the constructor registered.
struct PartTypeLibrary {
  PartTypeLibrary() { RegisterTypeInfoModule(&kPartTypeLibrary, 1, 0, nullptr); }
  ~PartTypeLibrary() { UnregisterTypeInfoModule(&kPartTypeLibrary); }
};

}  // namespace

// The local static registers on the first call and later calls do nothing, so
// PartCollection::Create can call this for every collection. Its destructor unregisters at normal
// program exit.
void RegisterPartAutomation() { static const PartTypeLibrary registered; }

}  // namespace host
